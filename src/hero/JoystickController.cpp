/*
 * Each frame the finger's deflection goes into the shared controls, and the horizontal axis read
 * back from there moves the thumb and steers the hero or the bound relays.
 */
#include "hero/JoystickController.h"

#include "platform/core/Camera.h"
#include "platform/input/Controls.h"
#include "platform/input/Input.h"

#include <algorithm>

void JoystickController::Update() {
    engine::Controls::SetJoystick(FingerDeflection());
    const float x = engine::Controls::Horizontal();
    if (thumb) thumb->transform().SetLocalPosition({x * radius, 0.f, 0.f});
    PlayerController* hero = Player.get();
    if (!hero && !onMove) return;
    if (x != 0.f) {
        if (hero)
            hero->OnMoveJoy({x, 0.f});
        else
            onMove({x, 0.f});
        steering_ = true;
    } else if (steering_) {
        if (hero)
            hero->OnStopPlayer();
        else if (onStop)
            onStop();
        // Cleared with the stop, so the stop goes out once and not on every idle frame.
        steering_ = false;
    }
}

float JoystickController::FingerDeflection() {
    const engine::TouchPoint* held = nullptr;
    for (const engine::TouchPoint& t : engine::Input::touches()) {
        // The finger is followed by its id, so it keeps steering after it slides off the joystick.
        if (finger_ && t.fingerId == *finger_)
            held = &t;
        else if (!finger_ && t.phase == engine::TouchPhase::Began && t.picked.get() == gameObject()) {
            finger_ = t.fingerId;
            held = &t;
        }
    }
    if (!held || !held->down()) {
        finger_.reset();
        return 0.f;
    }
    const engine::Camera* ui = engine::Camera::ui();
    if (!ui || radius <= 0.f) return 0.f;
    const float dx = ui->ScreenToWorldPoint(held->position).x - transform()->position().x;
    // With a radius of 90, a finger 45 units to the right gives 0.5 and one 200 to the left gives
    // -1.
    return std::clamp(dx / radius, -1.f, 1.f);
}
