#pragma once
// Targets and a fighter for the co-op shots: an enemy, a castle and a fighter copy that record what reaches
// them, and a fighter that carries the co-op shot maker on the hero's fields (its stats and place set by the
// case, its own start, moves and skeletons left out), registered as "DefenseMultiplayer/PlayerPUN" so that the
// match spawns it on each client.
#include "combat/CastleTarget.h"
#include "combat/MeleeTarget.h"
#include "defense/CoopShots.h"
#include "hero/PlayerController.h"
#include "platform/core/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

struct ShotHit {
    int damage, wayMove;
    bool isG, isSkill;
};

struct ShotEnemy : engine::Behaviour, MeleeTarget {
    std::vector<ShotHit> hits;
    int slows = 0, fires = 0, ices = 0, socks = 0;
    bool Dead() const override { return false; }
    void Hit_Player(const Hit& hit) override { hits.push_back({hit.damage, hit.wayMove, hit.isGun, hit.isSkill}); }
    void Slow() override { ++slows; }
    void Fire(int) override { ++fires; }
    void Ice() override { ++ices; }
    void Sock() override { ++socks; }
};

struct ShotCastle : engine::Behaviour, CastleTarget {
    std::vector<int> hits;
    void GetHit(int damage) override { hits.push_back(damage); }
};

struct ShotFighter : PlayerController {
    std::unique_ptr<CoopShots> shots;
    struct Taken {
        int damage;
        engine::GameObject* attacker;
    };
    std::vector<Taken> taken;
    int slows = 0, fires = 0;

    void Awake() override;
    void Start() override {}
    void Update() override {}
    void getHit_Enemy(int damage, engine::GameObject* attacker) override { taken.push_back({damage, attacker}); }
    void Slow() override { ++slows; }
    void Fire() override { ++fires; }
};

// The fighter's gun and weapon with their damage, a full magazine, facing right at X.
void Arm(ShotFighter& f, int idGun, int idWp, int gunDamage, int wpDamage, int bullets = 20, bool right = true);

// A recording enemy of TAG with a trigger box, standing at X on the ground, listed among the live enemies.
ShotEnemy& MakeShotEnemy(float x, const std::string& tag = "Enemy");
ShotCastle& MakeShotCastle(float x);
// A trigger box of TAG at X (a shield, the ground, a column).
engine::GameObject& MakeTagged(const std::string& tag, float x, float y = -2.f);

// On this world's thread: the fighter template above (in place of any other).
void RegisterShotFighter();

} // namespace testing_support
