#pragma once
// The attack button (type 0) or the gun button (type 1) of a play scene. Every frame that a finger is
// down on it, it hands a press to the fighter of the mode: the arena fighter, the co-op match (for its
// local fighter) or the hero. With the charge gun a gun press also needs the confirmation pick through
// the pointer on the button's layer. A finger down anywhere else releases any other gun.
// The desktop key of the button presses the same way while it is held.
#include "hero/ArenaFighterPresses.h"
#include "hero/CoopMatchPresses.h"
#include "hero/PlayerController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class UiHitBox;
struct TouchPoint;
} // namespace engine

class BtnAttackController : public engine::Behaviour {
  public:
    engine::WeakRef<PlayerController> Player;         // scene (single-player)
    engine::WeakRef<ArenaFighterPresses> playerArena; // the arena match, once its fighter exists
    engine::WeakRef<CoopMatchPresses> defensePUN;     // scene (co-op)
    int typeOFBtn = 0;                                // scene: 0 attack, 1 gun
    engine::WeakRef<engine::UiHitBox> hit;
    engine::WeakRef<engine::GameObject> _target;
    std::array<std::string, 2> nameLayer{"BtnAtk", "BtnGun"};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void BtnAttack(const engine::TouchPoint& gesture);

  private:
    void PressActiveFighter();

    int touchHandler_ = 0;
};
