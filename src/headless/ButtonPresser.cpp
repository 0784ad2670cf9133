/*
 * Taps named buttons one after another with a simulated finger. Names wait in a queue, and Step
 * takes the front one through three phases: waiting until it can be tapped, finger down, finger
 * up. If a button cannot be tapped in time the failure is kept and the rest of the queue stays
 * untouched.
 */
#include "headless/ButtonPresser.h"

#include "menus/MenuKeys.h"
#include "platform/core/Log.h"
#include "platform/core/ScreenSpace.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitBox.h"

#include <cmath>

namespace headless {
namespace {

// Both ends of a tap use this one id, so the input sees them as the same touch.
constexpr int64_t kFinger = 41;

// A button without a hit box is taken to lie in the Ui space.
engine::Vector2 ScreenPoint(const engine::Button& button) {
    const auto* box = button.GetComponent<engine::UiHitBox>();
    const engine::Vector3 p = button.transform()->position();
    const engine::DrawSpace space = box ? box->space() : engine::DrawSpace::Ui;
    return engine::ScreenSpace::Of(space).ToScreen({p.x, p.y});
}

} // namespace

ButtonPresser& ButtonPresser::Current() {
    ButtonPresser& presser = engine::World::Current().Service<ButtonPresser>();
    if (!presser.hooked_) {
        presser.hooked_ = true;
        // Runs one order before the bot's own step, so a press the bot queues is first looked at
        // in the next frame.
        engine::World::Current().AddSystem(
            engine::FramePhase::Input, [&presser] { presser.Step(); }, engine::Input::kAdvanceOrder - 2);
    }
    return presser;
}

ButtonPresser* ButtonPresser::Running() { return engine::World::Current().FindService<ButtonPresser>(); }

void ButtonPresser::Press(const std::string& name) { queue_.push_back(name); }

engine::Button* ButtonPresser::Reachable(const std::string& name) {
    // Asked every frame by the bot: a walk over the buttons, no list of them.
    engine::Button* found = nullptr;
    // Names need not be unique: the first tappable button of that name wins, and namesakes that
    // cannot be tapped are passed over.
    engine::World::Current().ForEachObjectOfType<engine::Button>([&](engine::Component*, engine::Button* button) {
        if (!found && button->gameObject()->name() == name && MenuKeys::Tappable(*button)) found = button;
    });
    return found;
}

void ButtonPresser::Step() {
    switch (phase_) {
    case Phase::Down:
        engine::Input::Touch(kFinger, at_, engine::TouchPhase::Ended);
        phase_ = Phase::Up;
        return;
    case Phase::Up:
        // The name leaves the queue a frame after the finger went up, and the next is looked for a
        // frame later still.
        pressed_.push_back(queue_.front());
        queue_.pop_front();
        phase_ = Phase::Wait;
        return;
    case Phase::Wait:
        break;
    }
    if (queue_.empty() || failed_) return;
    const double now = engine::Time::timeAsDouble;
    // The patience of each name starts when it is first looked for, not when it was queued.
    if (waitingSince_ < 0.) waitingSince_ = now;
    engine::Button* button = Reachable(queue_.front());
    // A button seen for the first time may not have started yet (its lock not set), and one still moving (a
    // window popping in) would slip from under the finger: it is pressed once it stood still for a frame.
    if (button) {
        const engine::Vector2 at = ScreenPoint(*button);
        // Still means the same object moved less than 0.5 on both axes: 100.0 to 100.4 passes,
        // 100.0 to 100.6 does not.
        const bool still = button->gameObject() == candidate_.get() && std::fabs(at.x - candidateAt_.x) < 0.5f &&
                           std::fabs(at.y - candidateAt_.y) < 0.5f;
        candidate_ = button->gameObject();
        candidateAt_ = at;
        if (!still) button = nullptr;
    }
    if (button) {
        candidate_.reset();
        at_ = candidateAt_;
        engine::Input::Touch(kFinger, at_, engine::TouchPhase::Began);
        phase_ = Phase::Down;
        waitingSince_ = -1.;
        return;
    }
    // Reached as well when the button is there but keeps moving.
    if (now - waitingSince_ >= kPatience) {
        failed_ = true;
        failedName_ = queue_.front();
        engine::Log::Error("press: no button \"{}\" could be tapped within {} s", failedName_, kPatience);
    }
}

} // namespace headless
