#pragma once
// The hero on the real "GamePlay" stage, ready to be hurt: its hit and pickup effects as the play scene gives
// them, and, where a case asks for it, the hero's links to the enemies, the castle and the driver replaced by a
// recorder, so a case sees each call the hero's side makes.
#include "content/HeroTemplates.h"
#include "content/PlayStage.h"
#include "hero/CombatLinks.h"
#include "hero/HeroStage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

#include <functional>
#include <string>
#include <vector>

namespace damage_testing {

using hero_testing::CountObjects;
using hero_testing::Gear;
using hero_testing::HeroStage;

struct EnemyHit {
    engine::GameObject* enemy;
    int damage, wayMove;
    bool isG, isSkill;
};

struct CastleHit {
    engine::GameObject* castle;
    int damage;
};

class Recorder {
  public:
    Recorder() {
        CombatLinks::Set({
            .hitEnemy =
                [this](engine::GameObject& enemy, int damage, int wayMove, bool isG, bool isSkill) {
                    enemyHits.push_back({&enemy, damage, wayMove, isG, isSkill});
                    return true;
                },
            .hitCastle =
                [this](engine::GameObject& castle, int damage) {
                    castleHits.push_back({&castle, damage});
                    return true;
                },
            .coinValue = {},
            .lose = [this](PlayerController&) { ++loses; },
        });
    }

    std::vector<EnemyHit> enemyHits;
    std::vector<CastleHit> castleHits;
    int loses = 0;
};

// Weapon 4 and gun 0 at level 1, nothing else, then `more` (talent levels and the like, before the hero starts).
inline std::function<void()> Loadout(std::function<void()> more = {}) {
    return [more] {
        Gear(4, 0);
        if (more) more();
        if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player"))
            content::AddHeroEffects(*hero->GetComponent<PlayerController>());
    };
}

// The play-scene driver the hero loses its run through: the scene's own, or one built for the case.
inline UIGamePlayController* Driver(PlayerController& hero) {
    if (!engine::GameObject::FindWithTag("UIGamePlay")) return content::BuildPlayStage(hero);
    return hero._UIGamePlay.get();
}

// A hero whose hits can be read: no dodge, no knock-down in the way (a busy flag that nothing else reads while
// the hero stands), a round health.
inline void Steady(PlayerController& hero, float health = 100000.f) {
    hero.dodge = 0;
    hero.isChangeSDA = true;
    hero.HealthMaxPlayer = hero.currentHealth = health;
}

// The spread factor the hero's next hit draws after the random source is set to SEED.
inline float SpreadOf(uint32_t seed) {
    engine::Random::InitState(seed);
    const float r = engine::Random::Range(0.9f, 1.1f);
    engine::Random::InitState(seed);
    return r;
}

// Frames the hero's health went down in over FRAMES frames, and by how much each time; frame 0 compares the
// health now with FROM, the health before what the case just did.
struct Tick {
    int frame;
    float loss;
};
inline std::vector<Tick> WatchHealth(HeroStage& stage, int frames, float from) {
    std::vector<Tick> ticks;
    PlayerController& hero = stage.hero();
    float before = from;
    for (int f = 0; f <= frames; ++f) {
        if (hero.HealthMaxPlayer < before) ticks.push_back({f, before - hero.HealthMaxPlayer});
        before = hero.HealthMaxPlayer;
        stage.Step();
    }
    return ticks;
}

} // namespace damage_testing
