#pragma once
// The on-screen joystick of the play scene. A finger that goes down on the joystick steers with its
// sideways distance from the joystick's centre; the desktop movement keys steer the same way. While
// there is a direction the hero gets it every frame (full speed whatever the deflection); when the
// direction goes, the hero is told to stop. A scene whose fighter is not the hero binds its own relays instead.
#include "hero/PlayerController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <cstdint>
#include <functional>
#include <optional>

class JoystickController : public engine::Behaviour {
  public:
    engine::WeakRef<PlayerController> Player;  // scene
    engine::WeakRef<engine::GameObject> thumb; // scene: follows the finger
    float radius = 90.f;                       // scene: interface units for a full deflection
    // scene: where the direction and the stop go while no hero is linked
    std::function<void(engine::Vector2)> onMove;
    std::function<void()> onStop;

    void Update() override;

  private:
    float FingerDeflection();

    std::optional<int64_t> finger_;
    bool steering_ = false;
};
