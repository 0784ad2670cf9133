// The co-op autoplay in a match of two games in lock-step over the in-memory hub, with the games' own fighters and
// the real co-op enemies: the fighter defends the castle, going for the enemy that strikes it before one that
// does not.
#include "support/CoopFixture.h"

#include "defense/EnemyPUN.h"
#include "defense/PlayerPUN.h"
#include "headless/CoopRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using engine::net::MemoryHub;
using engine::net::RoomService;
using engine::net::RpcTarget;
using testing_support::CoopFixture;

namespace {

// Both games on seasoned saves (level 120, the punch and the pistol at 20), met in one match on the hub.
struct BotMatch {
    std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
    CoopFixture p{[this] { return hub->NewClient(); }, false, false, true};
    BotMatch() {
        p.peers.UseFrameClock(*hub);
        for (int i = 0; i < 2; ++i)
            p.Run(i, [] {
                GameManager::levelPlayer = 120;
                GameManager::levelWeapon[0] = 20;
                GameManager::levelGun[0] = 20;
                GameManager::idWp = 0;
                GameManager::idGun = 0;
            });
    }
};

float CastleX() { return CoopFixture::Castle().transform()->position().x; }

// A first-wave enemy of kind 0 (it strikes within 1.2) made by the master at X, set up on both clients.
int SpawnAt(CoopFixture& p, float x) {
    const int id = p.Get(0, [x] {
        engine::GameObject* go = RoomService::Get().InstantiateRoomObject(std::string(DefensePUN::kEnemyTemplate) + "0",
                                                                          {x, -2.05f, 0.f}, 0.f);
        const int view = go->GetComponent<engine::net::NetworkView>()->viewID();
        RoomService::Get().FindView(DefensePUN::kViewId)->RPC("SetEnemyProperties", RpcTarget::All, {view});
        return view;
    });
    EXPECT_TRUE(p.StepUntil([&] {
        return p.Get(1, [id] {
            engine::net::NetworkView* v = RoomService::Get().FindView(id);
            return v && v->gameObject()->GetComponent<EnemyPUN>()->setUp();
        });
    }));
    return id;
}

float HealthOf(int id) {
    engine::net::NetworkView* v = RoomService::Get().FindView(id);
    return v ? v->gameObject()->GetComponent<EnemyPUN>()->HealthMaxEnemy : 0.f;
}

TEST(CoopBots, TheFighterGoesForTheEnemyStrikingTheCastleBeforeOneOnTheField) {
    // From the castle: where the fighter stands, where the striker, and where the other one, nearer the fighter.
    struct Case {
        const char* name;
        float fighter, striker, other;
    };
    for (const Case c :
         {Case{"striker on the left", 5.f, -1.5f, 7.f}, Case{"striker on the right", -5.f, 1.5f, -7.f}}) {
        SCOPED_TRACE(c.name);
        BotMatch m;
        CoopFixture& p = m.p;
        ASSERT_TRUE(p.Start());
        // The waves are stopped: only the two enemies below are on the field.
        p.Run(0, [] {
            DefensePUN& match = CoopFixture::Match();
            match.CancelInvoke("SpawnEnemiesFromLeft");
            match.CancelInvoke("SpawnEnemiesFromRight");
        });
        ASSERT_TRUE(p.StepUntil([&] { return p.Get(0, [] { return headless::CoopFighterBot::Own() != nullptr; }); }));
        p.Run(0, [] {
            for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>())
                engine::Destroy(e->gameObject());
            GameManager::AllEnemy.clear();
        });
        const float castle = p.Get(0, CastleX);
        p.Run(0, [&] {
            engine::Transform* t = headless::CoopFighterBot::Own()->transform();
            t->SetPosition({castle + c.fighter, t->position().y, 0.f});
        });
        p.Step(2);
        const int striker = SpawnAt(p, castle + c.striker);
        const int other = SpawnAt(p, castle + c.other);
        const float full = p.Get(0, [striker] { return HealthOf(striker); });
        p.Run(0, [] { headless::StartCoop({headless::CoopRun::Role::Host, {}, true}, "", 0); });
        ASSERT_TRUE(p.StepUntil([&] { return p.Get(0, [striker] { return HealthOf(striker); }) < full; }, 60 * 3));
        p.Run(0, [&] {
            EXPECT_EQ(HealthOf(other), full) << "the enemy on the field is left for later";
            const float x = headless::CoopFighterBot::Own()->transform()->position().x;
            EXPECT_LT(std::fabs(x - (castle + c.striker)), headless::CoopFighterBot::kStrikeReach + 0.2f);
        });
    }
}

} // namespace
