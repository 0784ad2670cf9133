#pragma once
// A bare headless world for enemies: the enemy templates and a ground, a stand-in hero (an object tagged
// "Player" that stays where it is put) and, for defense, a stand-in castle. The game state starts from its
// defaults with the tutorial done.
#include "content/scenes/PlayStage.h"
#include "enemies/EnemyController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enemy_testing {

class EnemyFixture {
  public:
    explicit EnemyFixture(uint32_t seed = 7) : world(testing_support::Scenario::Config{seed, {}, {}}) {
        GameManager::ResetToDefaults();
        GameManager::Tutorial = 5;
        content::RegisterPlayTemplates();
        engine::Instantiate("Platform/0");
    }

    // A stand-in hero: it has no body, so it stays exactly where a case puts it.
    engine::GameObject& Hero(float x, float y = -2.15f) {
        if (!hero_) {
            hero_ = engine::GameObject::Create("Hero");
            hero_->SetTag("Player");
        }
        hero_->transform().SetPosition({x, y, 0.f});
        return *hero_;
    }

    engine::GameObject& Castle(float x) {
        engine::GameObject* castle = engine::GameObject::Create("Castle");
        castle->SetTag("MyTower");
        castle->transform().SetPosition({x, -2.15f, 0.f});
        return *castle;
    }

    // An enemy of KIND made from its template at x, standing at the height spawns use. Its start-up runs at
    // its first frame, as for an enemy nobody prepared.
    EnemyController& Spawn(int kind, float x, float y = -2.05f) {
        engine::GameObject* go = engine::Instantiate("Enemy/" + std::to_string(kind), {x, y, 0.f});
        EXPECT_NE(go, nullptr) << kind;
        auto* enemy = go->GetComponent<EnemyController>();
        GameManager::AllEnemy.emplace_back(go);
        return *enemy;
    }

    // As Spawn, with the start-up run at once.
    EnemyController& Started(int kind, float x, float y = -2.05f) {
        EnemyController& e = Spawn(kind, x, y);
        e.EnsureStarted();
        return e;
    }

    // A boss of KIND at x = DISTANCE from a stand-in hero at 0, in its stance, past its pause and its spawn shield,
    // about to pick with ROLL.
    EnemyController& Poised(int kind, float distance, int roll, float y = -2.05f) {
        Hero(0.f);
        EnemyController& e = Started(kind, distance, y);
        e.StopCoroutine("afterInstance");
        e.isShield = false;
        e.isattack = true;
        e.randomAtk = roll;
        e.currentTime = 2.f;
        e.SetAnim("idle", true);
        return e;
    }

    static std::string Animation(const EnemyController& e) {
        const engine::SkeletonAnimation* sk = e.skeletonAnimationHead.get();
        return sk ? sk->AnimationName() : std::string();
    }
    static bool FlipX(const EnemyController& e) { return e.skeletonAnimationHead->skeleton.flipX; }
    static float VelocityX(const EnemyController& e) { return e.rigi->velocity().x; }
    static float X(const EnemyController& e) { return e.transform()->position().x; }

    // Steps up to FRAMES frames and lists the animations that came on track 0, in order (the current one
    // first); stops early once UNTIL has come.
    std::vector<std::string> Watch(const EnemyController& e, int frames, const std::string& until = {}) {
        std::vector<std::string> seen{Animation(e)};
        for (int i = 0; i < frames && (until.empty() || seen.back() != until); ++i) {
            world.Step();
            if (Animation(e) != seen.back()) seen.push_back(Animation(e));
        }
        return seen;
    }

    // One frame in which no time passes: the AI decides on the values a case has set, and nothing moves on.
    void Decide() {
        const float scale = engine::Time::timeScale;
        engine::Time::timeScale = 0.f;
        world.Step();
        engine::Time::timeScale = scale;
    }

    void Step(int frames = 1) { world.Step(frames); }
    void StepSeconds(float seconds) { world.StepSeconds(seconds); }

    testing_support::Scenario world;

  private:
    engine::GameObject* hero_ = nullptr;
};

} // namespace enemy_testing
