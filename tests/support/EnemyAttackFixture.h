#pragma once
// An enemy of the real stage set up beside the real hero for one attack event: placed, turned and with its
// distance read as its frame step reads it, so a case fires the event straight at the attack table and sees
// what it did to the hero, the castle or the world.
#include "combat/BulletController.h"
#include "enemies/EnemyController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/World.h"
#include "state/GameManager.h"
#include "support/HeroDamageFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace attack_testing {

using damage_testing::HeroDamageFixture;
using damage_testing::Loadout;
using damage_testing::Recorder;
using damage_testing::Steady;

class EnemyAttackFixture : public HeroDamageFixture {
  public:
    EnemyAttackFixture() : HeroDamageFixture(Loadout()) {
        Steady(hero());
        heroAt = hero().transform()->position();
    }

    // An enemy of KIND started at (hero.x - DX, hero.y - DY) facing RIGHT, aimed at the hero.
    EnemyController& Place(int kind, float dx, float dy, bool right) {
        engine::GameObject* go =
            engine::Instantiate("Enemy/" + std::to_string(kind), {heroAt.x - dx, heroAt.y - dy, 0.f});
        EXPECT_NE(go, nullptr) << kind;
        auto* e = go->GetComponent<EnemyController>();
        GameManager::AllEnemy.emplace_back(go);
        e->EnsureStarted();
        e->player = hero().gameObject();
        e->_target = hero().gameObject();
        e->isRight = right;
        e->distance = std::fabs(dx);
        return *e;
    }

    // As Place, at PAST beyond the enemy's own reach (each enemy draws a small offset to it), the hero on its +x
    // side when HEROONRIGHT.
    EnemyController& PlaceAtReach(int kind, float past, float dy, bool right, bool heroOnRight) {
        EnemyController& e = Place(kind, 0.f, dy, right);
        const float d = e.distanceAttack + past;
        e.transform()->SetPosition({heroAt.x + (heroOnRight ? -d : d), heroAt.y - dy, 0.f});
        e.distance = d;
        return e;
    }

    float HeroHealth() { return hero().HealthMaxPlayer; }

    // Shots alive now, in the order they were made.
    static std::vector<BulletController*> Shots() {
        std::vector<BulletController*> shots;
        for (const auto& go : engine::World::Current().objects())
            if (go->alive())
                if (auto* b = go->GetComponent<BulletController>()) shots.push_back(b);
        return shots;
    }

    engine::Vector3 heroAt{};
};

} // namespace attack_testing
