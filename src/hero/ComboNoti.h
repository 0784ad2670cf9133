#pragma once
// ComboNoti (notice): the arena's kill-streak notice; see docs/GLOSSARY.md.
// The kill-streak notice of the arena: "Double_kill" to "Penta_kill" with its sound, shown for
// 1.5 s and faded out in 0.5 s.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
class Sprite;
}

class ComboNoti : public engine::Behaviour {
  public:
    engine::WeakRef<engine::Sprite> _icon; // scene

    static constexpr float kShowTime = 1.5f;
    static constexpr float kFadeTime = 0.5f;

    void SetNewCombo(int comboTimes);
    void DisableNoti();

  private:
    engine::TweenHandle fade_;
};
