#pragma once
// The autoplay of a co-op run's own fighter, through the match's buttons as a player would press them: it defends
// the castle. It goes for the enemy in reach of the castle nearest to it and sees that one through (without one, the
// enemy nearest to the castle; back to the castle when there is none), strikes whatever is at hand first, shoots a
// shooter that keeps its distance while it has bullets (from between the shooter and the castle, clear of the
// castle's wall; past the shooter it fists it), lets a held gun go after a second, uses each skill as soon as its
// button is ready again, and drinks a potion once below 15 % of its health. Alone it holds one side of the castle at a
// time (ChooseAlone), stands out on that side, past the castle's wall, while its own health outweighs the castle's
// (Soaks), and keeps its bullets for the enemies that strike the castle (StrikerInGunReach).
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <string>

class DefensePUN;
class EnemyController;
class PlayerPUN;

namespace headless {

class CoopFighterBot {
  public:
    static constexpr float kStrikeReach = 1.3f;
    static constexpr float kShootReach = 6.f;
    static constexpr double kHoldFor = 1.0;
    static constexpr float kHomeReach = 0.5f;
    // The potion fills the fighter up: drunk late it gives the most, drunk too late the fighter falls first.
    static constexpr float kPotionBelow = 0.15f;
    // An enemy strikes the castle within its reach and this much more.
    static constexpr float kCastleStrikeMargin = 0.5f;
    // How far from the castle's middle the fighter shoots from: past its wall and a step beyond.
    static constexpr float kClearOfCastle = 2.f;
    // A lone fighter changes sides when the other's blows for their health outweigh its side's by this much.
    static constexpr float kChangeSideAt = 1.2f;
    // How far out from the castle's middle a lone fighter stands on its side: clear of the castle's wall.
    static constexpr float kGuardOut = 1.3f;
    // A lone fighter stands out while its health and potion outweigh the castle's health, and the levels the pool
    // can still buy, by this share of its full health: it keeps some for the way back.
    static constexpr float kSoakMargin = 0.5f;
    // The fists' blow reaches this far in front of the fighter.
    static constexpr float kFistReach = 1.5f;
    // How far off a lone fighter shoots at an enemy striking the castle: about as far as a pistol shot flies.
    static constexpr float kGunReach = 8.f;

    void Step(DefensePUN& match);

    // This world's own co-op fighter and the partner's copy (null without one).
    static PlayerPUN* Own();
    static PlayerPUN* Partner();

    // What a report tells of a fighter copy.
    struct Seen {
        int idWp = 0, idGun = 0, idSkin = -1;
        float health = 0.f;
        int shots = 0;
        bool dead = false;
    };
    static Seen Of(const PlayerPUN& f);

    struct Foe {
        engine::GameObject* go = nullptr;
        const EnemyController* enemy = nullptr;
        bool strikes = false; // the castle, when it was chosen
    };

  private:
    Foe ChooseAlone(const engine::GameObject& castle);
    static bool Soaks(const PlayerPUN& f);
    static engine::GameObject* StrikerInGunReach(float x, const engine::GameObject& castle);

    // The side of the castle a lone fighter holds: 0 left, 1 right, -1 none yet.
    int side_ = -1;
    double holdSince_ = -1.0;
    bool moving_ = false;
    engine::WeakRef<engine::GameObject> foe_;
    bool foeStrikes_ = false;
};

} // namespace headless
