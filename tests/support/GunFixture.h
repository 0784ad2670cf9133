#pragma once
// The real "GamePlay" scene emptied of its waves, with the hero's gun drawn and standing enemies placed along x
// from the hero, and a watch on the shots in flight: where each was last seen before it went.
#include "combat/BulletController.h"
#include "enemies/EnemyController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/UIGamePlayController.h"
#include "support/HeroFixture.h"
#include "support/StandingEnemiesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace hero_testing {

class GunFixture : public HeroFixture {
  public:
    static constexpr float kHealth = 1e7f;
    static constexpr float kEnemyY = -2.05f;
    static constexpr float kAloftY = 2.f;
    // A quick press of the gun button, long enough for its router to see the finger.
    static constexpr int kPressFrames = 3;

    // GUN drawn, at player and gun level 1 with nothing else; `more` may change the loadout further.
    explicit GunFixture(int gun, const std::function<void()>& more = {})
        : HeroFixture([gun, more] {
              Gear(0, gun);
              if (more) more();
          }) {
        EmptyTheStage();
        Down("BtnGun");
        Step(kPressFrames);
        Up();
        EXPECT_TRUE(StepUntil([this] { return Animation() == "idle"; }, 90));
        EXPECT_TRUE(hero().isGun) << "the gun is drawn";
    }
    ~GunFixture() { GameManager::isStop = false; }

    float heroX() const { return hero().transform()->position().x; }

    // Takes the shots in flight away, and forgets them.
    void ClearShots() {
        for (const auto& go : engine::World::Current().objects())
            if (go->alive() && go->GetComponent<BulletController>()) engine::Destroy(go.get());
        flights.clear();
    }
    // Stops the magazine's refill, for counts that a refill tick would blur.
    void StopRefill() { hero().CancelInvoke("TinhBullet"); }

    // A standing enemy of KIND at OFFSET from the hero, with health to spare and no critical hits. One ALOFT
    // floats high above the hero, out of the shots' way and clear of its body, where the beams still reach it.
    EnemyController& Enemy(float offset, int kind = 0, bool aloft = false) {
        EnemyController* e = PlaceStandingEnemy({heroX() + offset, aloft ? kAloftY : kEnemyY, 0.f}, kHealth, kind);
        if (aloft && e->rigi) e->rigi->SetGravityScale(0.f);
        return *e;
    }

    // One quick press of the gun button, then SECONDS of watching the shots; EACH runs after every frame.
    void Press(float seconds = 1.5f, const std::function<void()>& each = {}) {
        Down("BtnGun");
        for (int i = 0; i < kPressFrames; ++i) {
            Watch();
            if (each) each();
        }
        Up();
        for (int i = 0; i < static_cast<int>(seconds / testing_support::Scenario::kStep); ++i) {
            Watch();
            if (each) each();
        }
    }

    // Steps one frame, then notes every live shot's x.
    void Watch() {
        Step();
        for (const auto& go : engine::World::Current().objects()) {
            if (!go->alive()) continue;
            auto* shot = go->GetComponent<BulletController>();
            if (!shot) continue;
            auto it =
                std::find_if(flights.begin(), flights.end(), [&](const Flight& f) { return f.go.get() == go.get(); });
            if (it == flights.end()) flights.push_back({go.get(), 0.f, shot->type, shot->damageBullet});
            it = std::find_if(flights.begin(), flights.end(), [&](const Flight& f) { return f.go.get() == go.get(); });
            it->lastX = go->transform().position().x - heroX();
        }
    }

    struct Flight {
        engine::WeakRef<engine::GameObject> go;
        float lastX; // from the hero
        int type;
        int damage;
    };
    std::vector<Flight> flights;
};

// How much an enemy lost since it was placed.
inline float Lost(const EnemyController& e) { return GunFixture::kHealth - e.HealthMaxEnemy; }

} // namespace hero_testing
