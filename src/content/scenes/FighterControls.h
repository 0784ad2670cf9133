#pragma once
// The on-screen controls every fighter's play screen draws alike, in interface pixels: the joystick with its
// thumb and lights, the jump button and the three skill buttons with their cooldown cover. Each press goes to
// the handler the scene gives; the keys a desktop stands in with press the same buttons.
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <functional>

class JoystickController;
namespace engine {
class ClippedSprite;
class TextMesh;
} // namespace engine

namespace content {

inline constexpr engine::Vector2 kJoystickAt{-470.f, -220.f};
inline constexpr engine::Vector2 kJumpAt{560.f, -80.f};
// An arc round the attack button within a right thumb's reach, all right of the play field's middle third
// where the camera keeps the fighter and the fight.
inline constexpr std::array<engine::Vector2, 3> kSkillsAt{{{270.f, -300.f}, {340.f, -180.f}, {430.f, -95.f}}};

struct Joystick {
    engine::GameObject* base = nullptr;
    JoystickController* stick = nullptr;
    // Lit while the thumb is off centre, and at a full deflection to the left or right.
    engine::GameObject* lightThumb = nullptr;
    engine::GameObject* lightLeft = nullptr;
    engine::GameObject* lightRight = nullptr;
};
Joystick AddJoystick(engine::Transform* parent = nullptr);

// PRESS runs on touch-down (and the jump key) and goes quiet once OWNER is gone.
engine::GameObject* AddJumpButton(std::function<void()> press, const engine::Component* owner,
                                  engine::Transform* parent = nullptr);

// Skill button INDEX (0 to 2): the weapon's icon, the dark cover that shrinks while it cools down and the seconds
// still to wait; PRESS on touch-down and on the skill's key.
engine::GameObject* AddSkillButton(int index, std::function<void()> press, const engine::Component* owner,
                                   engine::Transform* parent = nullptr);

// The ammunition row under the health bar: the gun's icon, the shots left, a pip for each of up to 16 shots
// (filled into PIPS) and, under them, the charge gun's bar (empty). The caller hides it until its fighter takes
// the gun form.
struct AmmoGauge {
    engine::GameObject* root = nullptr;
    engine::TextMesh* count = nullptr;
    engine::ClippedSprite* charge = nullptr;
};
AmmoGauge AddAmmoGauge(std::array<engine::WeakRef<engine::GameObject>, 16>& pips, engine::Transform* parent);

} // namespace content
