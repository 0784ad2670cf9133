// The co-op fighter's hits, falls, death, statuses, potion and pickups on two games over the in-memory hub, the
// name and the position that reach the other client, and a hostile peer's calls on the other's fighter.
#include "support/CoopFighterFixture.h"

#include "defense/DefensePUN.h"
#include "defense/MedalPUN.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Collider2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

using namespace testing_support;
using engine::net::RpcTarget;

namespace {

engine::net::NetworkView& ViewOf(PlayerPUN& f) { return *f.GetComponent<engine::net::NetworkView>(); }

TEST(CoopFighterHits, DodgeDefenceShieldAndAFallingFighter) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    m.p.Run(0, [] {
        PlayerPUN& f = *Own();
        f.HealthMaxPlayer = f.currentHealth = 1.e6f;
        // Every hit dodged: no health lost, and the thorns (none learnt) answer nothing.
        f.dodge = 100;
        ScriptedEnemy* attacker = AddEnemyAt(0.f);
        for (int i = 0; i < 20; ++i)
            f.getHit_Enemy(1000, attacker->gameObject());
        EXPECT_EQ(f.HealthMaxPlayer, 1.e6f);
        EXPECT_TRUE(attacker->hits.empty());
        RemoveScripted();
        // The defence boost halves what lands: 101 after the spread takes 50 or so, 101 without it.
        f.dodge = 0;
        f.isDef = true;
        float before = f.HealthMaxPlayer;
        f.getHit_Enemy(101, nullptr);
        const float halved = before - f.HealthMaxPlayer;
        EXPECT_GE(halved, 45.f);
        EXPECT_LE(halved, 55.f);
        f.isDef = false;
        // A hit that breaks the shield leaves the health alone, however large.
        f.isShield = true;
        f.healthShield = 10.f;
        before = f.HealthMaxPlayer;
        f.getHit_Enemy(100000, nullptr);
        EXPECT_EQ(f.HealthMaxPlayer, before);
        EXPECT_FALSE(f.isShield);
        // Knocked down, nothing lands.
        f.isNga = true;
        f.getHit_Enemy(100000, nullptr);
        EXPECT_EQ(f.HealthMaxPlayer, before);
        f.isNga = false;
    });
}

TEST(CoopFighterHits, ACopyAtZeroDiesOnceAndEndsThatClientsMatch) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    std::atomic<int> deaths{0};
    m.p.Run(1, [&] {
        PlayerPUN& host = *Other();
        host.Died.Add([&deaths](PlayerController&) { ++deaths; });
        host.dodge = 0;
        host.getHit_Enemy(100000000, nullptr);
        host.getHit_Enemy(100000000, nullptr);
        EXPECT_TRUE(host.isDeath);
        EXPECT_TRUE(DefensePUN::instance->checkLose);
    });
    EXPECT_EQ(deaths.load(), 1);
    EXPECT_FALSE(m.p.Get(0, [] { return DefensePUN::instance->checkLose; }));
}

TEST(CoopFighterHits, TheOwnersKnockDownFellsBothCopies) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    m.p.Run(0, [] { ViewOf(*Own()).RPC("NgaXuong", RpcTarget::All); });
    EXPECT_TRUE(m.p.Get(0, [] { return Own()->isNga; }));
    EXPECT_TRUE(m.p.StepUntil([&] { return m.p.Get(1, [] { return Other()->isNga; }); }, 30));
    // Up again within 1.5 s at the latest.
    m.p.Step(100);
    EXPECT_FALSE(m.p.Get(0, [] { return Own()->isNga; }));
}

TEST(CoopFighterHits, AHostilePeerChangesNothingOnTheOthersFighter) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    const auto snapshot = [] {
        PlayerPUN& f = *Own();
        return std::make_tuple(f.isAttack, f.isGun, f.isJump, f.isSkill1, f.isNga, f.skinShown, f.namePlayer,
                               GameManager::medalDrop, GameManager::totalMedal, GameManager::countryCode);
    };
    const auto before = m.p.Get(0, snapshot);
    EXPECT_EQ(std::get<6>(before), "Alice");
    m.p.Run(1, [] {
        engine::net::NetworkView& host = ViewOf(*Other());
        for (const char* press :
             {"OnclickAttackRpc", "OnclickGunRpc", "OnclickJumpRpc", "OnclickSkill1Rpc", "NgaXuong"})
            host.RPC(press, RpcTarget::Others);
        host.RPC("SetEquipmentWpRpc", RpcTarget::Others, {3});
        host.RPC("SetEquipmentGunRpc", RpcTarget::Others, {3});
        host.RPC("SetName", RpcTarget::Others, {std::string("Mallory")});
        host.RPC("SetName", RpcTarget::Others, {std::string(10000, 'x')});
        host.RPC("SetCountry", RpcTarget::Others, {std::string("zz")});
        // A medal nobody dropped, on the fighter's own view and on the other's.
        const int fake = engine::net::RoomService::Get().AllocateViewID();
        host.RPC("AddMedal", RpcTarget::Others, {fake});
        ViewOf(*Own()).RPC("AddMedal", RpcTarget::Others, {fake});
    });
    m.p.Step(30);
    EXPECT_EQ(m.p.Get(0, snapshot), before);
}

TEST(CoopFighterHits, AMedalPickedUpOnBothCountsOnceOnEach) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    const auto medals = [&](int i) { return m.p.Get(i, [] { return GameManager::medalDrop; }); };
    const int before0 = medals(0), before1 = medals(1);
    m.p.Run(0, [] {
        engine::net::NetworkView* match = DefensePUN::instance->GetComponent<engine::net::NetworkView>();
        match->RPC("DropMedal", RpcTarget::All,
                   {engine::Vector3{0.f, 0.f, 0.f}, engine::net::RoomService::Get().AllocateViewID()});
    });
    ASSERT_TRUE(
        m.p.StepUntil([&] { return m.p.Get(1, [] { return engine::FindObjectOfType<MedalPUN>() != nullptr; }); }, 30));
    // Each client's fighter touches its own copy of the medal.
    for (int i = 0; i < 2; ++i)
        m.p.Run(i, [] {
            MedalPUN* medal = engine::FindObjectOfType<MedalPUN>();
            ASSERT_NE(medal, nullptr);
            Own()->OnTriggerEnter2D(medal->GetComponent<engine::Collider2D>());
        });
    m.p.Step(30);
    EXPECT_EQ(medals(0), before0 + 1);
    EXPECT_EQ(medals(1), before1 + 1);
}

TEST(CoopFighterHits, TheNameReachesAClientThreeSecondsLateAndTheCopyFollowsItsOwner) {
    FighterMatch m({3, 4, 5, 2}, {9, 2, 2, 3}, 180);
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.p.Get(1, [] { return Other()->namePlayer; }), "Alice");
    EXPECT_EQ(m.p.Get(0, [] { return Other()->namePlayer; }), "Bobby");
    for (int i = 0; i < 120 && m.p.Get(0, [] { return Own()->transform()->position().x; }) < 5.f; ++i) {
        m.p.Run(0, [] { Own()->OnMoveJoy({1.f, 0.f}); });
        m.p.Step();
    }
    m.p.Run(0, [] { Own()->OnStopPlayer(); });
    m.p.Step(90);
    const float owner = m.p.Get(0, [] { return Own()->transform()->position().x; });
    const float copy = m.p.Get(1, [] { return Other()->transform()->position().x; });
    EXPECT_GT(owner, 5.f);
    EXPECT_NEAR(copy, owner, 0.5f);
}

TEST(CoopFighterHits, StatusesOnTheGameClock) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    const auto own = [&](auto fn) { return m.p.Get(0, [fn] { return fn(*Own()); }); };
    m.p.Run(0, [] { Own()->Sock(); });
    m.p.Step(110);
    EXPECT_TRUE(own([](PlayerPUN& f) { return f.isSock; }));
    m.p.Step(20);
    EXPECT_FALSE(own([](PlayerPUN& f) { return f.isSock; }));
    // A slow, then a stun within it: the stun ends the slow at once, and the slow's own end, cancelled with it,
    // cannot give the speed back while the stun still holds.
    m.p.Run(0, [] { Own()->Slow(); });
    EXPECT_EQ(own([](PlayerPUN& f) { return f.speed; }), own([](PlayerPUN& f) { return f.currentSpeed * 0.5f; }));
    m.p.Step(120);
    m.p.Run(0, [] {
        PlayerPUN& f = *Own();
        f.Sock();
        EXPECT_TRUE(f.isSock);
        EXPECT_EQ(f.speed, 0.f);
        // A slow while stunned and a second stun are refused.
        f.Slow();
        EXPECT_FALSE(f.isSlow);
    });
    m.p.Step(70);
    m.p.Run(0, [] {
        PlayerPUN& f = *Own();
        EXPECT_TRUE(f.isSock);
        EXPECT_EQ(f.speed, 0.f);
    });
    m.p.Step(60);
    m.p.Run(0, [] {
        PlayerPUN& f = *Own();
        EXPECT_FALSE(f.isSock);
        EXPECT_EQ(f.speed, f.currentSpeed);
        // A burn refuses a second one; a reflected 9 is a hit of 0.
        f.Fire();
        const int ticks = f.countFire;
        f.Fire();
        EXPECT_EQ(f.countFire, ticks);
        f.End();
        f.CancelInvoke("Firerun");
        f.dodge = 0;
        f.HealthMaxPlayer = f.currentHealth;
        f.ReturnDamage(9);
        EXPECT_EQ(f.HealthMaxPlayer, f.currentHealth);
    });
}

TEST(CoopFighterHits, EitherClientsPotionHealsItsOwnFighterWithACooldown) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    for (int i = 0; i < 2; ++i)
        m.p.Run(i, [] {
            GameManager::totalHP = 3;
            Own()->HealthMaxPlayer = 10.f;
            DefensePUN::instance->OnClickHealth();
            EXPECT_EQ(GameManager::totalHP, 2);
            EXPECT_EQ(Own()->HealthMaxPlayer, Own()->currentHealth);
            Own()->HealthMaxPlayer = 10.f;
            DefensePUN::instance->OnClickHealth();
            EXPECT_EQ(GameManager::totalHP, 2) << "within the cooldown";
        });
    m.p.Step(15 * 60 + 10);
    m.p.Run(1, [] {
        DefensePUN::instance->OnClickHealth();
        EXPECT_EQ(GameManager::totalHP, 1);
    });
}

TEST(CoopFighterHits, ABarrierPinsEachCopyAroundItsOwnPlace) {
    FighterMatch m;
    ASSERT_TRUE(m.ok);
    for (const auto& [at, lo, hi] :
         std::vector<std::tuple<float, float, float>>{{16.f, 13.4f, 18.f}, {-10.f, -12.f, -7.4f}}) {
        for (const float x : {-20.f, 30.f}) {
            m.p.Run(0, [at = at, x] {
                GameManager::isBlock = true;
                Own()->posShield = {at, -2.f, 0.f};
                Own()->transform()->SetPosition({x, -2.2f, 0.f});
            });
            m.p.Step();
            const float got = m.p.Get(0, [] { return Own()->transform()->position().x; });
            EXPECT_NEAR(got, x < 0.f ? lo : hi, 1.e-4f) << at << " " << x;
        }
    }
    // The other copy on that client keeps to its own place: the origin, where it never stood in a barrier.
    m.p.Step(2);
    const float other = m.p.Get(0, [] { return Other()->transform()->position().x; });
    EXPECT_LE(std::abs(other), 2.6f + 1.e-4f);
    m.p.Run(0, [] { GameManager::isBlock = false; });
}

} // namespace
