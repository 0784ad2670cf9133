#pragma once
// A simple player for whole runs without a person at the controls: it presses the same keys a desktop
// player would (walk to the nearest enemy, attack it, jump now and then, press each skill button when it is
// ready with an enemy in reach, the zodiac special once its gauge is full with an enemy near, a potion when hurt) until
// the run ends, and keeps a tally of the run. It fires the gun as each gun wants: a tap or a short burst while an enemy
// stands in the gun's reach ahead, the beams held while one is in reach, a 2 s charge of the charge gun let go with an
// enemy ahead, never with an empty magazine, and the attack button to free the hero after the machine gun. Designers
// use it to play a stage through; the headless runner starts it with --autoplay.
#include "headless/DefenseAutoplay.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "platform/core/World.h"
#include "platform/input/KeyCode.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

class PlayerController;
class UIGamePlayController;

namespace headless {

class AutoplayBot : public engine::WorldService {
  public:
    struct Tally {
        std::string result = "timeout"; // "win", "lose" or "timeout"
        int waves = 0;
        int spawned = 0;
        int killed = 0;
        int coinsGained = 0;
        int gemsGained = 0;
        int gunShots = 0;     // bullets the gun spent
        int skillsUsed = 0;   // skills the hero started
        int specialsUsed = 0; // zodiac powers released
    };

    // The bot of this world, nullptr when autoplay was not started.
    static AutoplayBot* Running();

    void Begin();
    // The bot starts in the menus instead: it presses Play, taps every tutorial hand it sees, plays the runs and
    // goes home from their result dialogs. With the tutorial still to do it stops once the tutorial is over and
    // the stage it then starts has loaded; with it done, it starts the newest open stage and stops as a stage
    // run does.
    void BeginFromMenu();
    // One frame's look at the run, before the keys are read.
    void Step();
    // The run has ended and its result dialog has done its work.
    bool done() const { return done_; }
    const Tally& tally() const { return tally_; }
    const DefenseAutoplay::Tally& defenseTally() const { return defense_.tally(); }

  private:
    void Drive();
    // Taps the tutorial hand when it shows and the last tap is long enough ago; whether it did.
    bool TapHand();
    void Follow(const UIGamePlayController& driver);
    void Fight(const PlayerController& hero);
    // Fires the gun at the nearest enemy, DISTANCE ahead or behind; false when the gun has nothing to do now.
    bool Shoot(const PlayerController& hero, float distance, bool ahead, double now);
    void CountShots(const PlayerController& hero);
    // Presses the next ready skill button once the hero is free for it.
    void UseSkills(const PlayerController& hero, double now);
    static bool Ready(const PlayerController& hero, int button);
    void CountSkills(const PlayerController& hero);
    void CountSpecials();
    void Tap(engine::KeyCode key);
    void Apply();

    Tally tally_;
    DefenseAutoplay defense_;
    bool started_ = false;
    bool done_ = false;
    bool runSeen_ = false;
    bool fromMenu_ = false;
    bool tutorialToDo_ = false;
    std::string scene_;
    int sceneFrame_ = 0; // the frame the scene came in
    double nextHandTap_ = 0.;
    bool scenePressed_ = false; // Play, the newest stage or Home was pressed in this scene
    int coinsAtStart_ = 0;
    int gemsAtStart_ = 0;
    std::vector<engine::WeakRef<engine::GameObject>> seen_; // listed enemies already counted
    int lastTurn_ = 0;
    int batches_ = 0;
    int dialogFrames_ = 0;
    double nextJump_ = 0.;
    double nextGun_ = 0.;
    double gunUntil_ = 0.;
    bool charging_ = false;
    int lastBullets_ = -1;
    double nextSpecial_ = 0.;
    bool zodiacOn_ = false;
    int skill_ = -1; // the button waiting for the hero to come free, -1 none
    int nextButton_ = 0;
    double skillUntil_ = 0.;
    std::array<bool, 3> skillsOn_{};
    double nextPotion_ = 0.;
    std::set<engine::KeyCode> want_;
    std::set<engine::KeyCode> held_;
    std::map<engine::KeyCode, int> taps_; // frames a tapped key stays down
};

// Starts the bot in this world, at a stage run or (FROMMENU) in the menus; a second call changes nothing.
void StartAutoplay(bool fromMenu = false);
// True once an autoplay run has ended and its result dialog has done its work.
bool AutoplayDone();

} // namespace headless
