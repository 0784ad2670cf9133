#pragma once
// A simple arena player for runs without a person at the controls: it walks its fighter to the capture point,
// fights the nearest opponent there (the attack button held within reach, now and then a skill whose button is shown
// and has cooled down, the gun at an opponent in line while it has bullets, once a box gave one), takes the weapon
// boxes its side can reach (the one hanging at the point by a jump), and falls back to its base below a third of its
// health for a while. It presses what the arena's controls press; the headless runner starts it with --arena
// --autoplay, and tests of whole matches use it on every client.
#include "arena/BoxWeapon.h"
#include "platform/core/WeakRef.h"
#include "platform/core/World.h"

#include <vector>

class PlayerArena;

namespace headless {

class ArenaAutoplay : public engine::WorldService {
  public:
    static constexpr float kReach = 1.2f;   // the attack button is held within this of the opponent
    static constexpr float kGunReach = 5.f; // the gun from here, once there is one
    static constexpr float kEngage = 8.f;   // an opponent this near is fought, else the point is taken
    static constexpr float kInLine = 1.f;   // the gun fires at an opponent no further above or below
    // Weapon boxes its side can walk to are fetched, those further than kBoxReach only when no team-mate has a
    // better claim and no opponent is within kReach. A box up to kBoxHeight above the fighter is jumped for;
    // after kBoxChase seconds of chasing one it is left to the others.
    static constexpr float kBoxReach = 3.f, kBoxHeight = 2.f, kBoxChase = 10.f;
    static constexpr float kStopWithin = 0.5f, kUnderBox = 0.3f, kOnTheGround = 1.f;
    static constexpr float kRetreat = 8.f;     // seconds at the base below a third of health
    static constexpr float kSkillPeriod = 5.f; // seconds between skills while fighting
    static constexpr float kSkillReach = 3.f;  // a skill's blades and clouds reach an opponent this near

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
    // Walks toward X and stops within WITHIN of it.
    void MoveTo(float x, float within = kStopWithin);
    // The box it makes for now, or none.
    BoxWeapon* BoxToTake(const PlayerArena& me, bool fighting);
    void TakeBox(PlayerArena& me, const BoxWeapon& box);

    bool started_ = false, retreated_ = false;
    double retreatUntil_ = -1.0, nextSkill_ = 0.0;
    int skill_ = 0, skillsOf_ = 0;
    engine::WeakRef<BoxWeapon> chased_;
    double chasedSince_ = 0.0;
    std::vector<engine::WeakRef<BoxWeapon>> passed_;
};

} // namespace headless
