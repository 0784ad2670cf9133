#pragma once
// Presses named buttons the way a finger would: once a shown, enabled button of that name is there, a tap at its
// place reaches it and it has stood still for a frame, a finger goes down on it and lifts a frame later. Names are
// pressed one after the other; a name that no button answers within kPatience seconds of game time stops the queue as
// failed. The headless runner's --press, the menu autoplay and the tests press through this.
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "platform/core/World.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace headless {

class ButtonPresser : public engine::WorldService {
  public:
    static constexpr double kPatience = 10.;

    // This world's presser; made and hooked into the input phase on first use.
    static ButtonPresser& Current();
    // The presser of this world if one was made.
    static ButtonPresser* Running();

    void Press(const std::string& name);
    // Nothing queued and no finger down.
    bool idle() const { return queue_.empty() && phase_ == Phase::Wait; }
    bool failed() const { return failed_; }
    const std::string& failedName() const { return failedName_; }
    // The names pressed so far, in order.
    const std::vector<std::string>& pressed() const { return pressed_; }

    // The button of that name a tap would reach now, if any.
    static engine::Button* Reachable(const std::string& name);

  private:
    enum class Phase { Wait, Down, Up };
    void Step();

    std::deque<std::string> queue_;
    std::vector<std::string> pressed_;
    Phase phase_ = Phase::Wait;
    engine::Vector2 at_;
    engine::WeakRef<engine::GameObject> candidate_;
    engine::Vector2 candidateAt_;
    double waitingSince_ = -1.;
    bool failed_ = false;
    std::string failedName_;
    bool hooked_ = false;
};

} // namespace headless
