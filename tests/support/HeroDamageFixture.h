#pragma once
// The hero on the real "GamePlay" stage, ready to be hurt: its hit and pickup effects as the play scene gives
// them, and, where a case asks for it, recording enemies and castles and a recorded end of the run, so a case
// sees each call the hero's side makes.
#include "combat/CastleTarget.h"
#include "combat/MeleeTarget.h"
#include "content/scenes/PlayStage.h"
#include "content/templates/HeroTemplates.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Random.h"
#include "play/UIGamePlayController.h"
#include "support/HeroFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace damage_testing {

using hero_testing::CountObjects;
using hero_testing::Gear;
using hero_testing::HeroFixture;

struct EnemyHit {
    engine::GameObject* enemy;
    int damage, wayMove;
    bool isG, isSkill;
};

struct CastleHit {
    engine::GameObject* castle;
    int damage;
};

// What the hero's side does to the enemies and castles a case sets up, and the runs it loses. An enemy or a castle
// made here lives as long as its object; the recorder must outlive them.
class Recorder {
  public:
    struct Enemy : engine::Behaviour, MeleeTarget {
        Recorder* recorder = nullptr;
        bool dead = false;
        std::function<void()> onHit;
        bool Dead() const override { return dead; }
        void Hit_Player(const Hit& hit) override {
            recorder->enemyHits.push_back({gameObject(), hit.damage, hit.wayMove, hit.isGun, hit.isSkill});
            if (onHit) onHit();
        }
        void Slow() override {}
        void Fire(int) override {}
        void Ice() override {}
        void Sock() override {}
    };
    struct Castle : engine::Behaviour, CastleTarget {
        Recorder* recorder = nullptr;
        void GetHit(int damage) override { recorder->castleHits.push_back({gameObject(), damage}); }
    };

    // In place of the play scene's end of the run, on the stage's hero.
    Recorder() {
        engine::GameObject* go = engine::GameObject::FindWithTag("Player");
        if (auto* hero = go ? go->GetComponent<PlayerController>() : nullptr) {
            hero->Died.Clear();
            hero->Died.Add([this](PlayerController&) { ++loses; });
        }
    }

    // An enemy standing at X on the ground, not listed among the live enemies.
    Enemy& MakeEnemy(float x = 30.f, const std::string& name = "Enemy") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("Enemy");
        go->transform().SetPosition({x, -2.05f, 0.f});
        auto* enemy = go->AddComponent<Enemy>();
        enemy->recorder = this;
        return *enemy;
    }
    engine::GameObject& MakeCastle(float x = -30.f) {
        engine::GameObject* go = engine::GameObject::Create("Castle");
        go->SetTag("MyTower");
        go->transform().SetPosition({x, -2.f, 0.f});
        go->AddComponent<Castle>()->recorder = this;
        return *go;
    }

    std::vector<EnemyHit> enemyHits;
    std::vector<CastleHit> castleHits;
    int loses = 0;
};

// The play-scene driver the hero loses its run through: the scene's own, or one built for the case.
inline UIGamePlayController* Driver(PlayerController& hero) {
    if (!engine::GameObject::FindWithTag("UIGamePlay")) return content::BuildPlayStage(hero);
    return hero._UIGamePlay.get();
}

// Weapon 4 and gun 0 at level 1, nothing else, then `more` (talent levels and the like, before the hero starts).
inline std::function<void()> Loadout(std::function<void()> more = {}) {
    return [more] {
        Gear(4, 0);
        if (more) more();
        if (engine::GameObject* go = engine::GameObject::FindWithTag("Player")) {
            auto* hero = go->GetComponent<PlayerController>();
            content::AddHeroEffects(*hero);
            Driver(*hero);
        }
    };
}

// The stage with the driver's spawning stopped: nothing but the case itself touches the hero.
class HeroDamageFixture : public HeroFixture {
  public:
    explicit HeroDamageFixture(const std::function<void()>& loadout) : HeroFixture(loadout) {
        if (UIGamePlayController* driver = Driver(hero())) {
            driver->CancelInvoke();
            driver->StopAllCoroutines();
        }
    }
};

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
inline std::vector<Tick> WatchHealth(HeroFixture& stage, int frames, float from) {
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
