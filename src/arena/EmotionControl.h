#pragma once
// One icon of the arena's emote panel: it slides out to its place in a grid of eight columns when the panel
// opens and back to the panel's edge when it closes; a tap shows the emote over the local fighter everywhere.
#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "platform/tween/TweenHandle.h"

class ArenaController;

class EmotionControl : public engine::Behaviour {
  public:
    static constexpr int kColumns = 8;
    static constexpr float kSpacing = 0.4f;
    static constexpr float kSpeed = 5.f;
    static constexpr engine::Vector3 kClosed{-1.3f, 0.f, 0.f};

    // The icon's place in the panel, from 0.
    int indexEmo = 0;
    engine::WeakRef<ArenaController> arena;

    // Where the icon sits while the panel is open (in its parent's space).
    static engine::Vector3 OpenPlace(int index);
    void ShowEmotion();
    void HideEmotion();
    // The emote id sent is one more than the icon's place.
    void MakeEmo();

  private:
    void MoveTo(engine::Vector3 to);
    engine::TweenHandle _moveEmo;
};
