/*
 * Answers whether an action is held, pressed or released by combining the state of all keys bound
 * to it, so that several keys act as one button. Each query applies the dialog block first, then
 * leaves early if the keyboard as a whole has nothing to offer, then walks the action's keys. The
 * joystick value and the block flag belong to the current world's service, so a world reset
 * returns both to their defaults.
 */
#include "platform/input/Controls.h"

#include "platform/core/Log.h"
#include "platform/core/Vec.h"
#include "platform/input/Input.h"

#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

using K = KeyCode;

// Indexed by the numeric value of ControlAction, so the rows must keep the order of that enum.
const std::array<std::vector<KeyCode>, 12> kKeys = {{
    {K::LeftArrow, K::A},         // MoveLeft
    {K::RightArrow, K::D},        // MoveRight
    {K::Space, K::W, K::UpArrow}, // Jump
    {K::J},                       // Attack
    {K::K},                       // Gun
    {K::U},                       // Skill1
    {K::I},                       // Skill2
    {K::O},                       // Skill3
    {K::L},                       // Special
    {K::H},                       // Potion
    {K::Escape, K::P},            // Pause
    {K::Backspace},               // Back
}};

// Held before this frame: held and not just pressed, or just released (unless it was a tap that
// went down and up between two frames).
bool OfFighter(ControlAction action) { return action != ControlAction::Pause && action != ControlAction::Back; }

bool WasHeldBefore(const Input& in, KeyCode k) { return !in.Down(k) && (in.Held(k) || in.Up(k)); }

} // namespace

std::span<const KeyCode> Controls::KeysOf(ControlAction action) { return kKeys[static_cast<size_t>(action)]; }

Controls& Controls::Self() { return World::Current().Service<Controls>(); }

bool Controls::IsHeld(ControlAction action) {
    if (OfFighter(action) && FighterKeysBlocked()) return false;
    const Input& in = Input::Keys();
    if (!in.AnyHeld()) return false;
    for (KeyCode k : KeysOf(action))
        if (in.Held(k)) return true;
    return false;
}

bool Controls::WasPressed(ControlAction action) {
    if (OfFighter(action) && FighterKeysBlocked()) return false;
    const Input& in = Input::Keys();
    if (!in.AnyDown()) return false; // pressed needs a key down this frame
    bool pressed = false;
    for (KeyCode k : KeysOf(action)) {
        // One key that was already down vetoes the press, even if it goes up in this very frame.
        // When Left is released as A goes down, neither a press nor a release of MoveLeft is
        // reported.
        if (WasHeldBefore(in, k)) return false;
        pressed = pressed || in.Down(k);
    }
    return pressed;
}

bool Controls::WasReleased(ControlAction action) {
    if (OfFighter(action) && FighterKeysBlocked()) return false;
    const Input& in = Input::Keys();
    if (!in.AnyUp()) return false; // released needs a key up this frame
    bool released = false;
    for (KeyCode k : KeysOf(action)) {
        if (in.Held(k)) return false;
        released = released || in.Up(k);
    }
    return released;
}

void Controls::SetFighterKeysBlocked(bool blocked) { Self().blocked_ = blocked; }

bool Controls::FighterKeysBlocked() { return Self().blocked_; }

float Controls::Horizontal() {
    if (FighterKeysBlocked()) return 0.f;
    const float joystick = Self().joystick_;
    if (joystick != 0.f) return joystick;
    // Both directions held cancel out: 1 - 1 = 0.
    return (IsHeld(ControlAction::MoveRight) ? 1.f : 0.f) - (IsHeld(ControlAction::MoveLeft) ? 1.f : 0.f);
}

void Controls::SetJoystick(float x) {
    if (!std::isfinite(x)) {
        // Infinities are refused here as well, not clamped to an end; the last accepted value
        // stays in force.
        Log::Warn("controls: joystick value {} is not a number; ignored", x);
        return;
    }
    Self().joystick_ = Mathf::Clamp(x, -1.f, 1.f);
}

} // namespace engine
