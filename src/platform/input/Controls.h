#pragma once
// Desktop keys mapped onto the on-screen controls (README.md, "Controls", lists the keys). An action is
// held while any of its keys is; it is pressed in the frame its first key goes down and released in
// the frame its last key goes up, so holding Left and then adding A is no second press.
// Horizontal() is the joystick value the game's on-screen joystick sets, or the movement keys.
#include "platform/core/World.h"
#include "platform/input/ControlAction.h"
#include "platform/input/KeyCode.h"

#include <span>

namespace engine {

class Controls : public WorldService {
  public:
    static std::span<const KeyCode> KeysOf(ControlAction action);

    static bool IsHeld(ControlAction action);
    static bool WasPressed(ControlAction action);
    static bool WasReleased(ControlAction action);
    // -1..1: the joystick while it is off centre, else -1 / 0 / 1 from the movement keys.
    static float Horizontal();
    // Set by the on-screen joystick while it is moved, 0 when it is let go; clamped to -1..1.
    static void SetJoystick(float x);
    // While a dialog is on top of play the keys are the dialog's: the actions of the fighter (all but Pause
    // and Back) read as neither held, pressed nor released, and the movement as 0.
    static void SetFighterKeysBlocked(bool blocked);
    static bool FighterKeysBlocked();

  private:
    static Controls& Self();
    float joystick_ = 0.f;
    bool blocked_ = false;
};

} // namespace engine
