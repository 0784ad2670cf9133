// The co-op towers on two real games over the in-memory hub, the enemies as stand-ins placed by the test: the
// master finds, fires and names; every client makes the same shots from its calls, with the same view ids, and
// applies the hits to its own copy of each enemy, and strikes the split halves it made itself.
#include "support/CoopFixture.h"

#include "combat/Hit.h"
#include "combat/PlayerHit.h"
#include "defense/BuffaloDoorPUN.h"
#include "defense/BulletPUN.h"
#include "defense/CannonGunPUN.h"
#include "defense/IceGunPUN.h"
#include "defense/LaserGunPUN.h"
#include "defense/LightingGunPUN.h"
#include "defense/NormalGunPUN.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyKind.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/WeakRef.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Collider2D.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

using engine::net::MemoryHub;
using engine::net::RoomService;
using engine::net::RpcTarget;
using testing_support::CoopFixture;
using testing_support::StandInEnemies;
using testing_support::StandInEnemy;

namespace {

// One match seen by two peers: index 0 is the master, index 1 the joiner. Members are built in
// declaration order, so hub must stay above p, whose client factory reads it.
struct TowerMatch {
    std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
    CoopFixture p{[this] { return hub->NewClient(); }};
    TowerMatch() { p.peers.UseFrameClock(*hub); }

    // Both in the match, the spawners stopped, the field empty and only the towers of SLOTS standing (the castle
    // opens them all, the test hides the others on both).
    bool Start(std::set<int> slots) {
        // Start reports a failed setup by returning false. The tests wrap it in ASSERT_TRUE, so
        // none goes on with a half-built match.
        if (!p.Start()) return false;
        p.Step(2);
        // The spawners stop before the field is cleared, so no newcomer slips in behind the
        // clearing. The diamonds are set before the upgrades because the loop leaves only at level
        // 30: a refused upgrade would keep it turning.
        p.Run(0, [] {
            DefensePUN& m = CoopFixture::Match();
            m.CancelInvoke("SpawnEnemiesFromLeft");
            m.CancelInvoke("SpawnEnemiesFromRight");
            GameManager::totalDiamond = 1000;
            while (CoopFixture::Castle().level < 30)
                CoopFixture::Castle().OnClickUpgradeCastle();
        });
        p.KillAll();
        p.Step(4);
        for (int i = 0; i < 2; ++i)
            p.Run(i, [&] {
                // Each peer has its own castle, so the towers are switched on both. The slots used
                // by these tests are 0 NormalGunPUN, 1 IceGunPUN, 2 LaserGunPUN, 3 LightingGunPUN,
                // 4 BuffaloDoorPUN and 5 CannonGunPUN.
                for (int slot = 0; slot < CastlePUN::kSlots; ++slot)
                    CoopFixture::Castle().systemGun[static_cast<std::size_t>(slot)]->SetActive(slots.count(slot) > 0);
            });
        return p.Enemies(0) == 0 && p.Enemies(1) == 0;
    }

    // An enemy the master makes and sets up, as its spawner does, standing at X on both.
    int Spawn(float x) {
        // The master creates the enemy off at x -12, then calls the setup on all peers by view id.
        // That id is what the test keeps, since it names the same enemy in both worlds.
        const int id = p.Get(0, [] {
            RoomService& s = RoomService::Get();
            engine::GameObject* e = s.InstantiateRoomObject("DefenseMultiplayer/0", {-12.f, -2.05f, 0.f}, 0.f);
            const int view = e->GetComponent<engine::net::NetworkView>()->viewID();
            s.FindView(DefensePUN::kViewId)->RPC("SetEnemyProperties", RpcTarget::All, {view});
            return view;
        });
        // The joiner needs these frames to get its copy: Place looks the view up on both peers and
        // uses the result without a null check.
        p.Step(2);
        Place(id, x);
        return id;
    }
    // The position is written in each world separately, so both copies stand at exactly x without
    // waiting for any synchronisation.
    void Place(int id, float x) {
        for (int i = 0; i < 2; ++i)
            p.Run(i, [&] { RoomService::Get().FindView(id)->transform()->SetPosition({x, -2.05f, 0.f}); });
    }
    // The lookup goes to whichever peer's world is current, so call this inside Run or Get. It
    // gives null once the view is gone.
    static StandInEnemy* Enemy(int id) {
        auto* view = RoomService::Get().FindView(id);
        return view ? view->gameObject()->GetComponent<StandInEnemy>() : nullptr;
    }
    // An empty list means either that nothing hit the enemy or that this peer no longer has it.
    std::vector<int> Hits(int i, int id) {
        return p.Get(i, [&] { return Enemy(id) ? Enemy(id)->hits : std::vector<int>{}; });
    }
};

// A snapshot of the shots alive now on the current peer. A shot that comes and goes between two
// snapshots is missed, so the tests gather these sets every frame. Being sets, they compare across
// peers whatever order the objects are found in.
std::set<int> ShotIds() {
    std::set<int> ids;
    for (BulletPUN* b : engine::FindObjectsOfType<BulletPUN>())
        ids.insert(testing_support::ViewIdOf(*b));
    return ids;
}

// On this world: a split half (or quarter) of its own at X, set up, past its spawn protection, standing still, with
// health to spare; listed among the live enemies as the split lists it.
EnemyController* LocalHalf(float x, int kind = EnemyKind::kHalf) {
    // A plain Instantiate gives the half no counterpart on the other peer, so damage to it can
    // only come from what happens in this world.
    engine::GameObject* go = engine::Instantiate("Enemy/" + std::to_string(kind), {x, -2.05f, 0.f});
    auto* half = go->GetComponent<EnemyController>();
    half->SetDataDefense(1.2f, 0.6f, 1);
    // Start-up has to run before the next lines, which undo its protection and replace its values;
    // run later, it could write over them.
    half->EnsureStarted();
    half->StopCoroutine("afterInstance");
    half->isShield = false;
    // Both health fields get the same huge value, so the half outlives every ordinary hit. Floats
    // near 1e9 are 64 apart, so a health held as float shows its losses in steps of 64.
    half->HealthMaxEnemy = half->currentHealthMax = 1e9f;
    half->speed = half->crrSpeed = 0.f;
    GameManager::AllEnemy.emplace_back(go);
    return half;
}

// Three weapons strike the same two halves in turn. Damage adds up, so each stage compares the
// total loss with the one stored in after, not with zero.
TEST(CoopTowers, EachClientsShotsAndTowerCopiesStrikeItsOwnSplitHalves) {
    TowerMatch t;
    ASSERT_TRUE(t.Start({0, 3, 5}));
    const float lightningX = t.p.Get(0, [] { return CoopFixture::Tower<LightingGunPUN>()->X(); });
    std::array<engine::WeakRef<EnemyController>, 2> halves;
    for (int i = 0; i < 2; ++i)
        t.p.Run(i, [&] { halves[static_cast<std::size_t>(i)] = LocalHalf(lightningX - 3.f); });
    const auto lost = [&](int i) {
        return t.p.Get(i, [&] {
            EnemyController* h = halves[static_cast<std::size_t>(i)].get();
            // A half that has died gives -1, which fails the "greater than" checks below instead
            // of passing as a large loss.
            return h ? 1e9f - h->HealthMaxEnemy : -1.f;
        });
    };
    // The highest view id picks out the shot just made from any others in flight, as long as ids
    // are handed out upward. The result is null when there is no shot.
    const auto newest = [] {
        BulletPUN* shot = nullptr;
        for (BulletPUN* b : engine::FindObjectsOfType<BulletPUN>())
            if (!shot || testing_support::ViewIdOf(*b) > testing_support::ViewIdOf(*shot)) shot = b;
        return shot;
    };

    // A plain shot: each client's copy strikes its half and is gone with it.
    t.p.Run(0, [] {
        // The id is allocated once, on the master, and travels in the call, so both copies of the
        // shot carry it.
        RoomService& s = RoomService::Get();
        s.FindView(NormalGunPUN::kViewId)
            ->RPC("CreateBullet", RpcTarget::All, {engine::Vector3{-1.f, 0.f, 0.f}, 180.f, s.AllocateViewID()});
    });
    t.p.Step(3);
    for (int i = 0; i < 2; ++i)
        t.p.Run(i, [&] {
            BulletPUN* shot = newest();
            // An ASSERT inside a lambda leaves only that lambda, so the other peer is still
            // checked after a failure here.
            ASSERT_NE(shot, nullptr);
            const engine::WeakRef<BulletPUN> alive = shot;
            // The contact is made by hand, so the result doesn't depend on the shot's flight. The
            // weak reference must be empty as soon as the call returns, with no frame in between.
            shot->OnTriggerEnter2D(halves[static_cast<std::size_t>(i)]->GetComponent<engine::Collider2D>());
            EXPECT_FALSE(alive) << i;
        });
    t.p.Step(2);
    float after[2];
    for (int i = 0; i < 2; ++i) {
        after[i] = lost(i);
        EXPECT_GT(after[i], 0.f) << i;
    }

    // A shell bursting on the ground next to it, on each client.
    t.p.Run(0, [&] {
        RoomService& s = RoomService::Get();
        s.FindView(CannonGunPUN::kViewId)
            ->RPC("SetWayBullet", RpcTarget::All, {engine::Vector3{lightningX - 3.f, -2.05f, 0.f}, s.AllocateViewID()});
    });
    t.p.Step(3);
    for (int i = 0; i < 2; ++i)
        t.p.Run(i, [&] {
            BulletPUN* shell = newest();
            ASSERT_NE(shell, nullptr);
            // The shell is set half a unit to the right of the half and touches only the ground's
            // collider, so the half can lose health from this contact only through the burst's
            // reach.
            shell->transform()->SetPosition({lightningX - 2.5f, -2.f, 0.f});
            engine::GameObject* ground = engine::GameObject::FindWithTag("Platform");
            ASSERT_NE(ground, nullptr);
            shell->OnTriggerEnter2D(ground->GetComponent<engine::Collider2D>());
        });
    t.p.Step(2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(lost(i), after[i]) << i;
        after[i] = lost(i);
    }

    // The lightning strikes each client's half within its reach every 5 s.
    for (int i = 0; i < 2; ++i)
        t.p.Run(i, [] { CoopFixture::Tower<LightingGunPUN>()->curTime = 0.f; });
    // Both timers have just been set to 0. At 60 frames a second, 305 frames are the 5 s of one
    // interval plus five frames to spare.
    t.p.Step(5 * 60 + 5);
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(lost(i), after[i]) << i;
}

TEST(CoopTowers, EachClientsBeamLocksOnToItsOwnSplitHalfAndLetsGoWhenItDies) {
    TowerMatch t;
    ASSERT_TRUE(t.Start({2}));
    const float laserX = t.p.Get(0, [] { return CoopFixture::Tower<LaserGunPUN>()->X(); });
    std::array<engine::WeakRef<EnemyController>, 2> halves;
    // Quarters are used here, so the other kind of split enemy is covered as well.
    for (int i = 0; i < 2; ++i)
        t.p.Run(i, [&] { halves[static_cast<std::size_t>(i)] = LocalHalf(laserX - 3.f, EnemyKind::kQuarter); });
    t.p.Step(20);
    const auto beamed = [&](int i) {
        return t.p.Get(i, [] {
            auto* laser = CoopFixture::Tower<LaserGunPUN>();
            // The beam object may not exist yet; a missing beam and an inactive one both count as
            // off.
            return laser->beam && laser->beam->activeSelf();
        });
    };
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(beamed(i)) << i;
        EXPECT_LT(t.p.Get(i, [&] { return halves[static_cast<std::size_t>(i)]->HealthMaxEnemy; }), 1e9f) << i;
    }
    for (int i = 0; i < 2; ++i)
        t.p.Run(i, [&] {
            // Two billion is twice the half's 1e9 health and still fits a 32-bit int, whose limit
            // is 2,147,483,647. Each peer kills its own half, with no call to the other.
            halves[static_cast<std::size_t>(i)]->Hit_Player(PlayerHit(2000000000, Hit::kIndirect, false, false));
        });
    t.p.Step(3);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(beamed(i)) << i;
}

TEST(CoopTowers, EachClientsFrostSlowsItsOwnSplitHalves) {
    TowerMatch t;
    ASSERT_TRUE(t.Start({1}));
    // The distance is taken from the ray's origin, not from the tower's X, because that is where
    // the frost's strip starts.
    const float rayX = t.p.Get(0, [] { return CoopFixture::Tower<IceGunPUN>()->pointRay->transform().position().x; });
    std::array<engine::WeakRef<EnemyController>, 2> halves;
    for (int i = 0; i < 2; ++i)
        t.p.Run(i, [&] { halves[static_cast<std::size_t>(i)] = LocalHalf(rayX - 1.f); });
    t.p.Step(3);
    // The slow is read from isFire: the half already stands at speed 0, so its movement would show
    // nothing.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(t.p.Get(i, [&] { return halves[static_cast<std::size_t>(i)]->isFire; })) << i;
}

TEST(CoopTowers, TheJoinersShotsComeOnlyFromTheMastersCallsWithTheSameIds) {
    TowerMatch t;
    ASSERT_TRUE(t.Start({0}));
    const int enemy = t.Spawn(8.f);
    std::set<int> seen[2];
    // Two seconds of play, sampled every frame on both peers so that short-lived shots are caught.
    for (int f = 0; f < 120; ++f) {
        t.p.Step();
        for (int i = 0; i < 2; ++i) {
            const std::set<int> now = t.p.Get(i, ShotIds);
            seen[i].insert(now.begin(), now.end());
        }
    }
    ASSERT_FALSE(seen[0].empty());
    // Equal sets prove both directions: the joiner missed none of the master's shots, and a shot
    // of its own making would show up as an extra id.
    EXPECT_EQ(seen[1], seen[0]);
    const std::vector<int> hits = t.Hits(0, enemy);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0], NormalGun::DamageAt(1));
    // The whole list is compared, so the hits must agree in number, order and damage.
    EXPECT_EQ(t.Hits(1, enemy), hits);
    // The barrel turns on both screens.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(t.p.Get(i, [] { return CoopFixture::Tower<NormalGunPUN>()->transform()->rotation(); }), 0.f);
}

TEST(CoopTowers, TheListTowersReachSevenAndTheJoinerActsOnTheMastersCalls) {
    const struct {
        float from; // distance from the tower, toward -x
        bool reached;
    } cases[] = {{6.9f, true}, {7.1f, false}};
    // The two distances bracket the reach of 7 by 0.1 on each side. Each case starts a new match,
    // so no hits or timers carry over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        TowerMatch t;
        ASSERT_TRUE(t.Start({2, 3}));
        const float laserX = t.p.Get(0, [] { return CoopFixture::Tower<LaserGunPUN>()->X(); });
        const int enemy = t.Spawn(laserX - c.from);
        t.p.Step(20);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const bool beamed = t.p.Get(i, [] {
                auto* laser = CoopFixture::Tower<LaserGunPUN>();
                return laser->beam && laser->beam->activeSelf();
            });
            EXPECT_EQ(beamed, c.reached);
            EXPECT_EQ(!t.Hits(i, enemy).empty(), c.reached);
        }
        // The lightning strikes every 5 s, on the master's word, within 7 of itself.
        const float lightningX = t.p.Get(0, [] { return CoopFixture::Tower<LightingGunPUN>()->X(); });
        // The enemy moves to the right of the lightning tower, so this reach is tested on the side
        // opposite to the laser's.
        t.Place(enemy, lightningX + (c.reached ? 6.9f : 7.1f));
        // Only the master's timer is reset, yet both peers are checked below: the joiner's strike
        // has to come from the master's call.
        t.p.Run(0, [] { CoopFixture::Tower<LightingGunPUN>()->curTime = 0.f; });
        t.p.Step(5 * 60 + 5);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(t.p.Get(i, [&] { return TowerMatch::Enemy(enemy)->lightnings.size(); }), c.reached ? 1u : 0u)
                << "peer " << i;
    }
}

TEST(CoopTowers, TheCannonCastsOnTheMasterOnlyAndAShellBurstsAtEachContact) {
    TowerMatch t;
    ASSERT_TRUE(t.Start({5}));
    const float cannonX = t.p.Get(0, [] { return CoopFixture::Tower<CannonGunPUN>()->X(); });
    const int enemy = t.Spawn(cannonX - 3.f);
    bool joinerAttacked = false;
    std::set<int> shells[2];
    // Four seconds of frames. The attack flag latches, because the animation could start and end
    // well before the final check.
    for (int f = 0; f < 4 * 60; ++f) {
        t.p.Step();
        joinerAttacked = joinerAttacked || t.p.Get(1, [] {
            return CoopFixture::Tower<CannonGunPUN>()->skeletonCannon->AnimationName() == "attack";
        });
        for (int i = 0; i < 2; ++i) {
            const std::set<int> now = t.p.Get(i, ShotIds);
            shells[i].insert(now.begin(), now.end());
        }
    }
    EXPECT_FALSE(joinerAttacked);
    // A zero here shows that the joiner's cannon never ran its own firing clock.
    EXPECT_EQ(t.p.Get(1, [] { return CoopFixture::Tower<CannonGunPUN>()->current_time; }), 0.f);
    ASSERT_FALSE(shells[0].empty());
    EXPECT_EQ(shells[1], shells[0]);

    // A shell that strikes an enemy, then the ground: two bursts, each hit on both copies.
    const size_t before = t.Hits(0, enemy).size();
    t.p.Run(0, [&] {
        RoomService& s = RoomService::Get();
        s.FindView(CannonGunPUN::kViewId)
            ->RPC("SetWayBullet", RpcTarget::All, {engine::Vector3{cannonX - 3.f, -2.05f, 0.f}, s.AllocateViewID()});
    });
    // No frame passes after the call, so this relies on the master's own copy being made at once.
    // Only the master's shell is moved and touched by hand; the hits on the joiner's enemy must
    // still match.
    t.p.Run(0, [&] {
        BulletPUN* shell = nullptr;
        for (BulletPUN* b : engine::FindObjectsOfType<BulletPUN>())
            if (!shell || testing_support::ViewIdOf(*b) > testing_support::ViewIdOf(*shell)) shell = b;
        shell->transform()->SetPosition({cannonX - 3.f, -2.f, 0.f});
        shell->OnTriggerEnter2D(TowerMatch::Enemy(enemy)->GetComponent<engine::Collider2D>());
        engine::GameObject* ground = engine::GameObject::FindWithTag("Platform");
        ASSERT_NE(ground, nullptr);
        // The same shell object is used again, so it has to survive its first burst, unlike the
        // plain shot, which is gone with its strike.
        shell->OnTriggerEnter2D(ground->GetComponent<engine::Collider2D>());
    });
    t.p.Step(3);
    for (int i = 0; i < 2; ++i) {
        const std::vector<int> hits = t.Hits(i, enemy);
        // One hit for each contact. The check is "at least" because the tower's own shells may
        // land too: with 3 hits before, 5 or more must follow.
        ASSERT_GE(hits.size(), before + 2);
        EXPECT_EQ(hits.back(), CannonGun::DamageAt(1));
    }
    EXPECT_EQ(t.Hits(1, enemy), t.Hits(0, enemy));
}

TEST(CoopTowers, ARamShotPushesTowardEachClientsOwnShot) {
    TowerMatch t;
    ASSERT_TRUE(t.Start({4}));
    const float ramX = t.p.Get(0, [] { return CoopFixture::Tower<BuffaloDoorPUN>()->X(); });
    const int enemy = t.Spawn(ramX - 2.f);
    t.p.Step(2); // the master's ram takes the enemy, on its left, as its target
    t.p.Run(0, [&] {
        // Zeroing the timer holds back the ram's own next shot. About one second passes below,
        // well short of its 5 s, so the single shot and single hit counted are the ones called
        // here.
        CoopFixture::Tower<BuffaloDoorPUN>()->curTime = 0.f;
        RoomService& s = RoomService::Get();
        s.FindView(BuffaloDoorPUN::kViewId)
            ->RPC("CreateBullet", RpcTarget::All, {engine::Vector3{ramX, -1.7f, 0.f}, s.AllocateViewID()});
    });
    t.p.Step(2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(t.p.Get(i, [] { return engine::FindObjectsOfType<BulletPUN>().size(); }), 1u);
    // The master's shot flies at the enemy on its left and strikes it; the joiner's copy has no target.
    EXPECT_FALSE(t.p.Get(0, [] { return engine::FindObjectsOfType<BulletPUN>()[0]->isRight; }));
    EXPECT_TRUE(t.p.Get(1, [] { return engine::FindObjectsOfType<BulletPUN>()[0]->isRight; }));
    t.p.Step(60);
    const float start = ramX - 2.f;
    // The push is one unit in the direction each copy flew: the master's enemy ends at ramX - 3
    // and the joiner's at ramX - 1, though both record the same single hit.
    EXPECT_NEAR(t.p.Get(0, [&] { return TowerMatch::Enemy(enemy)->transform()->position().x; }), start - 1.f, 1e-3f);
    EXPECT_NEAR(t.p.Get(1, [&] { return TowerMatch::Enemy(enemy)->transform()->position().x; }), start + 1.f, 1e-3f);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(t.Hits(i, enemy), std::vector<int>{BuffaloDoor::DamageAt(1)});
}

TEST(CoopTowers, TheRamTakesATargetWithinSevenAndTheFrostNamesAFreeEnemyOnce) {
    for (const float from : {6.9f, 7.1f}) {
        SCOPED_TRACE(from);
        TowerMatch t;
        ASSERT_TRUE(t.Start({1, 4}));
        const float ramX = t.p.Get(0, [] { return CoopFixture::Tower<BuffaloDoorPUN>()->X(); });
        t.Spawn(ramX - from);
        // At 4.9 the master's ram is about six frames from its 5 s. The 90 frames below are 1.5 s,
        // enough for one shot and too short for a second.
        t.p.Run(0, [] { CoopFixture::Tower<BuffaloDoorPUN>()->curTime = 4.9f; });
        std::set<int> shots[2];
        for (int f = 0; f < 90; ++f) {
            t.p.Step();
            for (int i = 0; i < 2; ++i) {
                const std::set<int> now = t.p.Get(i, ShotIds);
                shots[i].insert(now.begin(), now.end());
            }
        }
        EXPECT_EQ(shots[0].size(), from < 7.f ? 1u : 0u);
        // Out of reach, both sets must be empty, so this also shows that the joiner fired nothing
        // by itself.
        EXPECT_EQ(shots[1], shots[0]);
    }
    // The frost's strip reaches 3.09 at level 1: an enemy in it is slowed once on both, then no more named while
    // the slow holds it.
    TowerMatch t;
    ASSERT_TRUE(t.Start({1}));
    const int enemy =
        t.Spawn(t.p.Get(0, [] { return CoopFixture::Tower<IceGunPUN>()->pointRay->transform().position().x; }) - 1.f);
    // The enemy stands 1 unit into the strip for a whole second, so a frost that named it again
    // during the slow would push the count above 1.
    t.p.Step(60);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(t.p.Get(i, [&] { return TowerMatch::Enemy(enemy)->slows; }), 1) << "peer " << i;
}

} // namespace
