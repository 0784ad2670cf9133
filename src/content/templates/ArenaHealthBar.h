#pragma once
// The health bar over an arena fighter, on every copy: its fill follows the fighter's health clip (0 full, -1
// empty) and takes the fighter's side colour.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

class PlayerArena;
namespace engine {
class ClippedSprite;
} // namespace engine

namespace content {

class ArenaHealthBar : public engine::Behaviour {
  public:
    engine::WeakRef<PlayerArena> fighter;        // template
    engine::WeakRef<engine::ClippedSprite> fill; // template

    void LateUpdate() override;

  private:
    int team_ = -1;
};

} // namespace content
