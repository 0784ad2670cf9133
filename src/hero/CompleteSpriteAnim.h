#pragma once
// Removes a sprite-animated effect when its clip ends.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace engine {
class SpriteAnimator;
}

class CompleteSpriteAnim : public engine::Behaviour {
  public:
    engine::WeakRef<engine::SpriteAnimator> anim; // template

    void Start() override;
    void CompleteAnim(engine::SpriteAnimator& animator, const std::string& clip);
};
