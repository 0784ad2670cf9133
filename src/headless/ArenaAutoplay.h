#pragma once
// A simple arena player for runs without a person at the controls: it walks its fighter to the capture point,
// fights the nearest opponent there (the attack button held within reach, the gun from further once a box gave
// one, a skill now and then), takes a weapon box lying within 3, and falls back to its base below a third of its
// health for a while. It presses what the arena's controls press; the headless runner starts it with
// --arena --autoplay, and tests of whole matches use it on every client.
#include "platform/core/World.h"

namespace headless {

class ArenaAutoplay : public engine::WorldService {
  public:
    static constexpr float kReach = 1.2f;   // the attack button is held within this of the opponent
    static constexpr float kGunReach = 5.f; // the gun from here, once there is one
    static constexpr float kEngage = 8.f;   // an opponent this near is fought, else the point is taken
    static constexpr float kBoxReach = 3.f, kBoxHeight = 1.f;
    static constexpr float kRetreat = 8.f;     // seconds at the base below a third of health
    static constexpr float kSkillPeriod = 5.f; // seconds between skills while fighting

    // The bot of this world, nullptr when none was started.
    static ArenaAutoplay* Running();
    // Starts this world's bot (once).
    static ArenaAutoplay& Start();

    // While set the bot leaves the controls alone, its fighter stopped (a person taking over for a while).
    bool hold = false;
    // Whether it makes for the capture point; otherwise it seeks a fight at kSkirmishX, away from the point.
    bool goForPoint = true;
    static constexpr float kSkirmishX = 8.f;

  private:
    void Step();
    void MoveTo(float x);

    bool started_ = false, retreated_ = false;
    double retreatUntil_ = -1.0, nextSkill_ = 0.0;
    int skill_ = 0;
};

} // namespace headless
