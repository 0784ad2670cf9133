#pragma once
// The real "GameDefense" scene, headless at a fixed step (see DriverFixture). Helpers press the scene's keys as a
// desktop player does and place enemies where a case needs them.
#include "defense/DefenseTower.h"
#include "defense/MyTowerController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/input/Input.h"
#include "support/DriverFixture.h"

namespace defense_testing {

using testing_support::Living;

class DefenseFixture : public testing_support::DriverFixture {
  public:
    explicit DefenseFixture(const std::function<void()>& loadout = {}, uint32_t seed = 3)
        : DriverFixture("GameDefense", loadout, seed, [] { GameManager::stageDefense = 0; }) {}

    MyTowerController& castle() const {
        auto* c = engine::FindObjectOfType<MyTowerController>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    template <class T> T& tower(int slot) const {
        auto* t = castle().systemGun[static_cast<std::size_t>(slot)]->GetComponentInChildren<T>(true);
        EXPECT_NE(t, nullptr);
        return *t;
    }

    // A key down for a frame and up the next, as a desktop player taps it.
    void Tap(engine::KeyCode key) {
        engine::Input::PressKey(key);
        world.Step();
        engine::Input::ReleaseKey(key);
        world.Step();
    }
    // The intro panel, once it takes taps.
    void Begin() {
        world.StepSeconds(1.1f);
        Tap(engine::KeyCode::Return);
    }

    // The castle's level bought up to LEVEL with diamonds given for it, opening the slots below its look index.
    void CastleTo(int level) {
        MyTowerController& c = castle();
        while (c.level < level) {
            GameManager::totalDiamond = c.level;
            c.OnclickUpgradeTower();
        }
        world.Step();
    }

    // An enemy of KIND standing at X on the ground, listed and heard by the driver; it does not walk.
    EnemyController* Place(int kind, float x) {
        UIGamePlayController& d = driver();
        d.PosInstance = {x, UIGamePlayController::kSpawnY, 0.f};
        engine::GameObject* go = engine::Instantiate("Enemy/" + std::to_string(kind), d.PosInstance);
        EnemyController* e = d.PrepareEnemy(go);
        if (e) e->speed = e->crrSpeed = 0.f;
        return e;
    }
};

} // namespace defense_testing
