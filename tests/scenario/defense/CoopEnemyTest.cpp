// The co-op enemy on its own world and on two worlds in one room over the in-memory hub, with scripted fighters
// and castle: its wave stats and tables, the master's targets and their announcements, the joiner's copy before
// its first announcement, the melee reach, damage by stage and kind, deaths announced once on both, the splits,
// hostile calls, and the timed protections and volleys.
#include "support/CoopEnemyFixture.h"

#include "combat/BulletController.h"
#include "combat/Hit.h"
#include "combat/PlayerHit.h"
#include "defense/BulletEnemyPUN.h"
#include "enemies/EnemyKind.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/WeakRef.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/tween/Tween.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

using engine::net::RoomService;
using engine::net::RpcTarget;
using testing_support::CoopEnemyOfView;
using testing_support::CoopEnemyPeers;
using testing_support::FighterOfView;
using testing_support::ScriptedCastle;
using testing_support::ScriptedFighter;

namespace {

// NaN stands for no castle because it equals no real position. Zero could not serve, since several
// tests put the castle at x 0.
constexpr float kNoCastle = std::numeric_limits<float>::quiet_NaN();

// One world, no room: the co-op flags, templates, ground and, unless NaN, a castle at CASTLEX.
struct OneWorld {
    testing_support::Scenario world;
    explicit OneWorld(float castleX = kNoCastle) { testing_support::SetUpCoopEnemyWorld(castleX); }

    // Gives a bare copy, neither set up nor started, whose health is still 0. Tests that need the
    // untouched stats or the running spawn protection use this one instead of Ready. Kinds below
    // 10 go by the match's own template names, the others by the fixture's test names.
    EnemyPUN& Make(int kind, float x, float y = -2.05f) {
        const std::string name = kind < 10 ? "DefenseMultiplayer/" + std::to_string(kind)
                                           : testing_support::kCoopTestEnemy + std::to_string(kind);
        engine::GameObject* go = engine::Instantiate(name, {x, y, 0.f});
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<EnemyPUN>();
    }
    // Set up for wave W and started, past its spawn protection.
    EnemyPUN& Ready(int kind, float x, int w = 1, float y = -2.05f) {
        EnemyPUN& e = Make(kind, x, y);
        // Both factors grow linearly with the wave: wave 1 gives 1.2 for health and 0.6 for
        // damage, wave 3 gives 3.6 and 1.8.
        const float wf = static_cast<float>(w);
        e.SetDataDefense(wf * 1.2f, wf * 0.6f, w);
        e.EnsureStarted();
        // Stopping the routine and clearing isShield by hand go together: they end the protection
        // at once, where it would otherwise swallow hits for the first 0.3 s. A test can then
        // strike without stepping the world first.
        e.StopCoroutine("afterInstance");
        e.isShield = false;
        // Appended at the back, so the order of Ready calls is the order in the list. The witch
        // test relies on this when it puts another enemy in front.
        GameManager::AllEnemy.emplace_back(e.gameObject());
        return e;
    }
    // Steps until E plays ANIMATION, at most FRAMES frames; true when it came.
    bool StepUntilPlaying(const EnemyPUN& e, const std::string& animation, int frames) {
        // The animation is looked at by name between frames, and a missing skeleton counts as not
        // yet playing. At 60 frames a second, a limit of 120 means two seconds.
        return world.StepUntil(
            [&] {
                const engine::SkeletonAnimation* sk = e.skeletonAnimationHead.get();
                return sk && sk->AnimationName() == animation;
            },
            frames);
    }
    // Nothing makes this fighter a target by itself: with no room there is no master to announce
    // one. A test in which the enemy must strike or hunt it assigns _target directly.
    ScriptedFighter& Fighter(float x, float y = -2.15f) {
        engine::GameObject* go = engine::GameObject::Create("Fighter");
        go->SetTag("Player");
        go->transform().SetPosition({x, y, 0.f});
        return *go->AddComponent<ScriptedFighter>();
    }
};

// Melee and Gun differ in the third argument alone, which marks a gun hit. The 0 before it makes
// the blow a direct one; tests pass Hit::kIndirect there for the other sort.
Hit Melee(int damage) { return PlayerHit(damage, 0, false, false); }
Hit Gun(int damage) { return PlayerHit(damage, 0, true, false); }

// Counts the target announcements peer I's copies receive, by enemy view, and hands each on to the enemy.
thread_local std::map<int, int> announced;
// Call it once the enemy's copy exists on peer I. Announcements that came earlier are not in the
// count, so a test either takes a first reading to compare with or lets the targets settle
// beforehand.
void CountAnnouncements(CoopEnemyPeers& p, int i, int viewId) {
    p.Run(i, [viewId] {
        EnemyPUN* e = CoopEnemyOfView(viewId);
        ASSERT_NE(e, nullptr);
        e->GetComponent<engine::net::NetworkView>()->RegisterCall(
            "ChangeTargetRpc", {engine::net::CallSender::Master, {engine::net::ArgSpec::ViewId()}},
            [e, viewId](const engine::net::NetArgs& a, const engine::net::CallInfo& info) {
                // Counted before the enemy looks at it, so the number is of announcements
                // received, not of targets changed. The real sender is passed on, which leaves the
                // enemy's own checks as they are.
                ++announced[viewId];
                e->ChangeTargetRpc(a[0].AsInt(), info.senderActor);
            });
    });
}
// The map is thread-local, so it has to be read inside the peer that counted. A view with no
// announcement yet reads as 0, as the lookup creates its entry.
int Announced(CoopEnemyPeers& p, int i, int viewId) {
    return p.Get(i, [viewId] { return announced[viewId]; });
}

// Each client holds its own copy of the fighter and measures from that one, so both are moved
// together. A peer without a copy is passed over.
void MoveFighter(CoopEnemyPeers& p, int viewId, float x) {
    for (int i = 0; i < 2; ++i)
        p.Run(i, [viewId, x] {
            if (ScriptedFighter* f = FighterOfView(viewId)) f->transform()->SetPosition({x, -2.15f, 0.f});
        });
}

TEST(CoopEnemySetup, WaveStatsComeFromTheSetUpAloneAndTheStartUpKeepsThem) {
    struct Case {
        int kind, wave;
        float health;
        int damage;
    };
    // The first two cases show the linear growth: ten times the wave gives ten times the health,
    // 72000 to 720000, and ten times the damage, 600 to 6000. The third takes another kind, so a
    // fixed row would not pass.
    for (const Case c : {Case{0, 1, 72000.f, 600}, Case{0, 10, 720000.f, 6000}, Case{5, 5, 1500000.f, 2700}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " wave " << c.wave);
        OneWorld w;
        GameManager::stage = 159; // the last stage chosen on the map must not bring its own stats
        EnemyPUN& e = w.Make(c.kind, 3.f);
        // Read before the set-up, so that both the set-up and the start-up are shown to leave the
        // coin drop alone.
        const int coin = e.coinDrop;
        const float wf = static_cast<float>(c.wave);
        e.SetDataDefense(wf * 1.2f, wf * 0.6f, c.wave);
        EXPECT_FLOAT_EQ(e.HealthMaxEnemy, c.health);
        EXPECT_EQ(e.damageEnemy, c.damage);
        EXPECT_EQ(e.cWave, c.wave);
        e.EnsureStarted();
        EXPECT_FLOAT_EQ(e.HealthMaxEnemy, c.health);
        EXPECT_FLOAT_EQ(e.currentHealthMax, c.health);
        EXPECT_EQ(e.damageEnemy, c.damage);
        EXPECT_EQ(e.coinDrop, coin);
    }
}

TEST(CoopEnemySetup, ASecondSetUpAddsASecondReachOffsetAndSpeedBonus) {
    OneWorld w;
    EnemyPUN& e = w.Make(0, 3.f);
    const float reach = e.distanceAttack, release = e.distanceAttackNone, speed = e.speed;
    e.SetDataDefense(1.2f, 0.6f, 1);
    const float once = e.distanceAttack - reach, speedOnce = e.speed - speed;
    // The offset varies from one set-up to the next, so the test can only bracket it: -0.1 to 0.2
    // for one, and twice that, -0.2 to 0.4, for the sum of two.
    EXPECT_GE(once, -0.1f);
    EXPECT_LE(once, 0.2f);
    EXPECT_GE(speedOnce, 0.f);
    EXPECT_LE(speedOnce, 0.4f);
    e.SetDataDefense(1.2f, 0.6f, 1);
    const float twice = e.distanceAttack - reach;
    EXPECT_NE(twice, once);
    EXPECT_GE(twice, -0.2f);
    EXPECT_LE(twice, 0.4f);
    // The reach and the release distance must move by the same amount. If they drew separate
    // offsets, the gap between starting an attack and letting go of it would change with each
    // set-up.
    EXPECT_FLOAT_EQ(e.distanceAttackNone - release, twice);
    EXPECT_GT(e.speed - speed, speedOnce);
    EXPECT_FLOAT_EQ(e.crrSpeed, e.speed);
}

TEST(CoopEnemySetup, TheShorterTablesHoldTheSoloRowsFromOneHundredFifty) {
    EXPECT_FLOAT_EQ(EnemyPUN::healthAllEnemy[46], 30000.f);
    EXPECT_FLOAT_EQ(EnemyPUN::damageAllEnemy[45], 300.f);
    // The same 100 and 20 appear as factors in the expected health and damage of the other tests,
    // so a change to these rows would shift those numbers as well.
    EXPECT_FLOAT_EQ(EnemyPUN::hesoH[38], 100.f);
    EXPECT_FLOAT_EQ(EnemyPUN::hesoD[38], 20.f);
    // The values break at both edges of the block: 7500 at row 149 drops to 20 at row 150, and
    // 12000 at row 164 drops to 150 at row 165. Checking both sides of each edge catches a table
    // shifted by one row. Stages 150 to 164 are also the ones where gun hits are blocked.
    EXPECT_FLOAT_EQ(EnemyPUN::hesoH[149], 7500.f);
    EXPECT_FLOAT_EQ(EnemyPUN::hesoH[150], 20.f);
    EXPECT_FLOAT_EQ(EnemyPUN::hesoH[164], 12000.f);
    EXPECT_FLOAT_EQ(EnemyPUN::hesoD[150], 7.f);
    EXPECT_FLOAT_EQ(EnemyPUN::hesoD[164], 1100.f);
    EXPECT_FLOAT_EQ(EnemyPUN::hesoH[165], 150.f);
    EXPECT_FLOAT_EQ(EnemyPUN::hesoD[165], 24.f);
}

TEST(CoopEnemySetup, TheTwoCopiesHaveEqualHealthAndDamage) {
    CoopEnemyPeers p(0.f);
    const int id = p.Enemy(3, 10.f, 4);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Wave 4 makes the health factor 4 * 1.2 = 4.8, so kind 3 has 500 * 100 * 4.8 = 240000.
        // Each peer is compared with the number itself, not with the other peer, so two equally
        // wrong copies would fail.
        EXPECT_FLOAT_EQ(p.Get(i, [id] { return CoopEnemyOfView(id)->HealthMaxEnemy; }), 500.f * 100.f * 4.8f);
        EXPECT_EQ(p.Get(i, [id] { return CoopEnemyOfView(id)->damageEnemy; }), 3360);
    }
}

TEST(CoopEnemyTargets, TheMasterPicksTheNearerOfFighterAndCastleATieToTheCastle) {
    struct Case {
        float fighter, castle;
        const char* target;
    };
    for (const Case c : {Case{5.f, 5.f, "castle"}, Case{3.f, 8.f, "fighter"}, Case{4.f, 2.f, "castle"}}) {
        SCOPED_TRACE(testing::Message() << c.fighter << " " << c.castle);
        CoopEnemyPeers p(0.f);
        // With the castle at 0, the enemy's x is its distance from the castle, and the fighter
        // stands beyond it by the other distance. For 3 and 8 the enemy is at 8 and the fighter at
        // 11, so the fighter is nearer; for 5 and 5 they are at 5 and 10, a tie.
        const int fighter = p.Fighter(0, c.castle + c.fighter);
        const int id = p.Enemy(0, c.castle);
        p.Step(3);
        const std::string want = std::string(c.target) == "castle" ? "castle" : "fighter " + std::to_string(fighter);
        EXPECT_EQ(p.Target(0, id), want);
        EXPECT_EQ(p.Target(1, id), want);
    }
}

TEST(CoopEnemyTargets, AChangeIsAnnouncedOnceAndAStayingTargetNotAgain) {
    CoopEnemyPeers p(0.f);
    const int fighter = p.Fighter(1, 11.f);
    const int id = p.Enemy(0, 8.f, 1, false);
    // It stays where it is, so that only the fighter's moves change the distances.
    for (int i = 0; i < 2; ++i)
        p.Run(i, [id] { CoopEnemyOfView(id)->speed = 0.f; });
    CountAnnouncements(p, 1, id);
    p.Step(30);
    EXPECT_EQ(p.Target(1, id), "fighter " + std::to_string(fighter));
    // Whether the first announcement fell before or after the counting began is left open, so the
    // later checks compare with this reading: unchanged after two quiet seconds, one more after
    // the fighter has moved.
    const int first = Announced(p, 1, id);
    EXPECT_LE(first, 1); // the first may have come before the count began
    p.Step(120);
    EXPECT_EQ(Announced(p, 1, id), first);
    // The fighter walks off to 9 away; the castle is 8 away.
    MoveFighter(p, fighter, 17.f);
    p.Step(10);
    EXPECT_EQ(p.Target(0, id), "castle");
    EXPECT_EQ(p.Target(1, id), "castle");
    EXPECT_EQ(Announced(p, 1, id), first + 1);
}

TEST(CoopEnemyTargets, TheNearestFighterCopyIsHuntedAndWithoutOneTheCastle) {
    CoopEnemyPeers p(0.f);
    // The nearer fighter belongs to the joiner: 3 away from the enemy, against 7 for the master's
    // own fighter and 20 for the castle. The master must therefore weigh its copies of other
    // players' fighters too, not just its own.
    const int near = p.Fighter(1, 23.f);
    p.Fighter(0, 27.f);
    const int id = p.Enemy(0, 20.f, 1, false);
    p.Step(3);
    EXPECT_EQ(p.Target(0, id), "fighter " + std::to_string(near));
    EXPECT_EQ(p.Target(1, id), "fighter " + std::to_string(near));

    CoopEnemyPeers alone(0.f);
    const int lone = alone.Enemy(0, 20.f, 1, false);
    alone.Step(3);
    EXPECT_EQ(alone.Target(0, lone), "castle");
    EXPECT_EQ(alone.Target(1, lone), "castle");
}

TEST(CoopEnemyTargets, WithNeitherTheTargetStaysAsItWas) {
    CoopEnemyPeers p(kNoCastle);
    const int id = p.Enemy(0, 2.f);
    p.Step(30);
    EXPECT_EQ(p.Target(0, id), "none");
    EXPECT_EQ(p.Target(1, id), "none");
}

TEST(CoopEnemyTargets, AfterAHandOverTheNewMasterAnnouncesEveryEnemyOnceAlsoWhereTheTargetStays) {
    CoopEnemyPeers p(0.f);
    const int a = p.Enemy(0, 4.f, 1, false);
    const int b = p.Enemy(1, -6.f, 1, false);
    p.Step(5);
    // Peer 0 does the counting because it gives up the master's role below and then receives the
    // new master's announcements. Both enemies already have the castle as target, so an
    // announcement sent only on a change would leave these counts at 0.
    CountAnnouncements(p, 0, a);
    CountAnnouncements(p, 0, b);
    const int actor1 = p.Get(1, [] { return RoomService::Get().LocalActor(); });
    p.Run(0, [actor1] { RoomService::Get().SetMasterClient(actor1); });
    p.StepUntil([&] { return p.Get(1, [] { return RoomService::Get().IsMasterClient(); }); });
    p.Step(60);
    EXPECT_EQ(Announced(p, 0, a), 1);
    EXPECT_EQ(Announced(p, 0, b), 1);
    EXPECT_EQ(p.Target(0, a), "castle");
    EXPECT_EQ(p.Target(1, b), "castle");
}

TEST(CoopEnemyJoiner, BeforeItsFirstAnnouncementACopyStandsAndDealsNoHit) {
    // Nothing for the master to choose: no castle, and the joiner's fighter is its own, unseen by the master.
    CoopEnemyPeers p(kNoCastle);
    const int id = p.Enemy(0, 2.f);
    p.Run(1, [] {
        engine::GameObject* go = engine::GameObject::Create("Fighter");
        go->SetTag("Player");
        go->transform().SetPosition({2.5f, -2.15f, 0.f});
        go->AddComponent<ScriptedFighter>();
    });
    const float x0 = p.Get(1, [id] { return CoopEnemyOfView(id)->transform()->position().x; });
    // Five seconds with a fighter half a unit away give the copy ample time to walk or strike if
    // it picked a target by itself.
    p.Step(300);
    EXPECT_EQ(p.Target(1, id), "none");
    EXPECT_NEAR(p.Get(1, [id] { return CoopEnemyOfView(id)->transform()->position().x; }), x0, 0.05f);
    EXPECT_TRUE(p.Get(1, [] { return engine::FindObjectOfType<ScriptedFighter>()->hits.empty(); }));
}

TEST(CoopEnemyAttack, AMeleeHitReachesBelowTheReachPlusAHalfWhateverTheHeight) {
    OneWorld w(-10.f);
    EnemyPUN& e = w.Ready(0, 0.f);
    ScriptedFighter& ledge = w.Fighter(1.f, 0.5f); // well above the enemy
    e._target = ledge.gameObject();
    e.isRight = false; // facing away
    // The distance is written by hand and attackPlayer is called with no frame in between, so this
    // value decides, not the positions. 0.49 and 0.51 lie on either side of the limit at half a
    // unit past the reach, clear of rounding at the limit itself.
    e.distance = e.distanceAttack + 0.49f;
    e.attackPlayer();
    ASSERT_EQ(ledge.hits.size(), 1u);
    EXPECT_EQ(ledge.hits[0], e.damageEnemy);
    e.distance = e.distanceAttack + 0.51f;
    e.attackPlayer();
    EXPECT_EQ(ledge.hits.size(), 1u);
    ScriptedCastle* castle = testing_support::TestCastle();
    e._target = castle->gameObject();
    e.distance = 0.2f;
    e.attackPlayer();
    EXPECT_EQ(castle->hits, std::vector<int>{e.damageEnemy});
}

TEST(CoopEnemyDamage, GunHitsAreBlockedOnTheSoloStagesOfTheShorterTable) {
    for (const auto& [stage, lands] :
         std::vector<std::pair<int, bool>>{{149, true}, {150, false}, {164, false}, {165, true}}) {
        SCOPED_TRACE(stage);
        OneWorld w;
        GameManager::stage = stage;
        EnemyPUN& e = w.Ready(0, 0.f);
        const float before = e.HealthMaxEnemy;
        e.Hit_Player(Gun(1000));
        // Each stage gets a new world, so both the lost health and the spark can come from this
        // single hit. The two checks are opposites: a hit either lands or leaves a spark.
        EXPECT_EQ(e.HealthMaxEnemy < before, lands);
        EXPECT_EQ(engine::GameObject::Find("shield") != nullptr, !lands); // the spark of a blocked hit
    }
}

TEST(CoopEnemyDamage, KindTwentyFourReflectsAPlainBlowOnItsFighterAlsoWhenDead) {
    OneWorld w;
    ScriptedFighter& fighter = w.Fighter(-2.f);
    EnemyPUN& e = w.Ready(24, 0.f);
    // Of these four blows of 500, just the first is thrown back. The gun hit, the one with the
    // last flag set and the indirect one each differ from it in a single argument, so each
    // exception is tested alone.
    e.Hit_Player(Melee(500));
    e.Hit_Player(Gun(500));
    e.Hit_Player(PlayerHit(500, 0, false, true));
    e.Hit_Player(PlayerHit(500, Hit::kIndirect, false, false));
    EXPECT_EQ(fighter.returned, std::vector<int>{500});
    e.isdeath = true;
    e.Hit_Player(Melee(700));
    EXPECT_EQ(fighter.returned, (std::vector<int>{500, 700}));
}

TEST(CoopEnemyDamage, AHitBeforeTheSetUpPassesBy) {
    OneWorld w;
    w.Fighter(-2.f);
    // Make leaves out the set-up, so health is still 0. The protection is then lifted by hand, so
    // that it cannot be what turns the hits away: a copy at 0 health must not be taken for one
    // just killed.
    EnemyPUN& e = w.Make(0, 0.f);
    e.EnsureStarted();
    e.StopCoroutine("afterInstance");
    e.isShield = false;
    e.Hit_Player(Melee(1000));
    // The same blow through the other overload, which takes the bare values instead of a Hit, and
    // this time as an indirect one.
    e.Hit_Player(1000, Hit::kIndirect, false, false);
    EXPECT_FALSE(e.isdeath);
    EXPECT_FLOAT_EQ(e.HealthMaxEnemy, 0.f);
}

struct Deaths {
    int events = 0;
};
thread_local Deaths deaths;

// Must run while both copies exist and before the killing blow, since it subscribes on each of
// them. The counter is cleared first, because a thread may carry a count over from an earlier
// test.
void CountDeaths(CoopEnemyPeers& p, int id) {
    for (int i = 0; i < 2; ++i)
        p.Run(i, [id] {
            deaths = {};
            CoopEnemyOfView(id)->SubscribeKilled([](engine::Vector3) { ++deaths.events; });
        });
}

TEST(CoopEnemyDeath, EachCopyTakesBothFightersHitsAndBothDieOnceWhoeverTellsIt) {
    CoopEnemyPeers p(-20.f);
    const int a = p.Fighter(0, 5.f), b = p.Fighter(1, 6.f);
    const int id = p.Enemy(0, 4.f);
    p.Step(30); // past the spawn protection
    CountDeaths(p, id);
    // Both fighters' blows are played on both clients.
    for (int i = 0; i < 2; ++i)
        p.Run(i, [id, a, b] {
            EnemyPUN* e = CoopEnemyOfView(id);
            for (int fighter : {a, b}) {
                // The striker is looked up inside the peer's own run: each world has its own
                // fighter objects, and only the view id means the same on both.
                Hit hit = PlayerHit(1000, Hit::kIndirect, false, false);
                hit.by = FighterOfView(fighter);
                e->Hit_Player(hit);
            }
        });
    // Two blows of 1000 must take at least 1600 of the 72000. The bound allows a blow to land for
    // less than its nominal damage, down to 800 on average, and checks that both fighters' blows
    // count on each copy.
    for (int i = 0; i < 2; ++i)
        EXPECT_LE(p.Get(i, [id] { return CoopEnemyOfView(id)->HealthMaxEnemy; }), 72000.f - 1600.f);
    const int killsBefore = p.Get(1, [] { return GameManager::progressMission[0]; });
    // Both copies reach zero in one frame: both tell the death.
    for (int i = 0; i < 2; ++i)
        p.Run(i, [id] { CoopEnemyOfView(id)->Hit_Player(PlayerHit(1000000, Hit::kIndirect, false, false)); });
    p.Step(10);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(p.Get(i, [id] { return CoopEnemyOfView(id) && CoopEnemyOfView(id)->isdeath; }));
        EXPECT_EQ(p.Get(i, [] { return deaths.events; }), 1);
        // The mission count rises by one although the death is told twice, so the kill is credited
        // once per client and not once per telling.
        EXPECT_EQ(p.Get(i, [] { return GameManager::progressMission[0]; }), killsBefore + 1);
    }
}

TEST(CoopEnemyDeath, OnlyTheFirstCopyAtZeroTellsAndTheOtherCopyDiesFromIt) {
    CoopEnemyPeers p(-20.f);
    const int id = p.Enemy(1, 4.f);
    p.Step(30);
    CountDeaths(p, id);
    p.Run(1, [id] { CoopEnemyOfView(id)->Hit_Player(PlayerHit(100000000, Hit::kIndirect, false, false)); });
    // No frame has passed since the blow: the copy that reaches zero dies within the call itself,
    // while the other one has to wait for the message.
    EXPECT_TRUE(p.Get(1, [id] { return CoopEnemyOfView(id)->isdeath; }));
    p.StepUntil([&] { return p.Get(0, [id] { return CoopEnemyOfView(id) && CoopEnemyOfView(id)->isdeath; }); });
    EXPECT_GT(p.Get(0, [id] { return CoopEnemyOfView(id)->HealthMaxEnemy; }), 0.f); // its own copy was untouched
    // A repeat of the call does nothing.
    p.Run(0, [id] { CoopEnemyOfView(id)->GetComponent<engine::net::NetworkView>()->RPC("DeathRpc", RpcTarget::All); });
    p.Step(10);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(p.Get(i, [] { return deaths.events; }), 1) << i;
}

TEST(CoopEnemyDeath, KindFiveFallsAndGoesWithoutAChildItsEventAlreadyRaised) {
    CoopEnemyPeers p(-20.f);
    const int id = p.Enemy(5, 4.f);
    p.Step(30);
    CountDeaths(p, id);
    p.Run(0, [id] { CoopEnemyOfView(id)->Hit_Player(PlayerHit(100000000, Hit::kIndirect, false, false)); });
    p.Step(2);
    // Checked two frames after the blow, well before the wait for the enemy's removal: the kill is
    // raised when the death begins, not when the body goes.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(p.Get(i, [] { return deaths.events; }), 1) << i;
    EXPECT_TRUE(p.StepUntil([&] {
        return p.Get(0, [id] { return CoopEnemyOfView(id) == nullptr; }) &&
               p.Get(1, [id] { return CoopEnemyOfView(id) == nullptr; });
    }));
    // A few more frames after the removal give a late child time to appear before the field is
    // declared empty.
    p.Step(5);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(p.Get(i, [] { return engine::FindObjectsOfType<EnemyController>().empty(); })) << i;
}

TEST(CoopEnemyDeath, KindNineteenSplitsOnEachClientIntoLocalEnemiesWithTheParentsStats) {
    CoopEnemyPeers p(-20.f);
    p.Fighter(0, 9.f);
    const int id = p.Enemy(19, 4.f, 3);
    p.Step(30);
    p.Run(0, [id] { CoopEnemyOfView(id)->Hit_Player(PlayerHit(100000000, Hit::kIndirect, false, false)); });
    EXPECT_TRUE(p.StepUntil([&] {
        return p.Get(0, [id] { return CoopEnemyOfView(id) == nullptr; }) &&
               p.Get(1, [id] { return CoopEnemyOfView(id) == nullptr; });
    }));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto children = p.Get(i, [] {
            std::vector<std::tuple<int, float, float, int, float, int, bool>> out;
            // The search by base type finds networked enemies as well as local ones, so the cast
            // records which sort each child is.
            for (EnemyController* c : engine::FindObjectsOfType<EnemyController>())
                out.emplace_back(c->typeOfEnemy, c->crrhpB, c->crrdmgB, c->cWave, c->HealthMaxEnemy, c->damageEnemy,
                                 dynamic_cast<EnemyPUN*>(c) != nullptr);
            // Tuples compare by their first member, so this orders the children by kind. The order
            // in which the search found them then does not matter.
            std::sort(out.begin(), out.end());
            return out;
        });
        ASSERT_EQ(children.size(), 2u);
        const int kinds[] = {EnemyKind::kHalf, EnemyKind::kOtherHalf};
        for (std::size_t k = 0; k < 2; ++k) {
            const auto& [kind, hpB, dmgB, wave, health, damage, networked] = children[k];
            EXPECT_EQ(kind, kinds[k]);
            // Wave 3 gives the parent 3 * 1.2 = 3.6 and 3 * 0.6 = 1.8, and both children must
            // carry these factors on. Their health and damage below then follow from the row of
            // their own kind, in the tables of EnemyController.
            EXPECT_FLOAT_EQ(hpB, 3.6f);
            EXPECT_FLOAT_EQ(dmgB, 1.8f);
            EXPECT_EQ(wave, 3);
            EXPECT_FLOAT_EQ(health, EnemyController::healthAllEnemy[static_cast<std::size_t>(kind)] * 100.f * 3.6f);
            EXPECT_EQ(damage,
                      static_cast<int>(EnemyController::damageAllEnemy[static_cast<std::size_t>(kind)] * 20.f * 1.8f));
            // The children must be plain local enemies. Each client makes its own pair, so
            // networked ones would turn up on both clients and double the count.
            EXPECT_FALSE(networked);
        }
    }
}

TEST(CoopEnemyHostile, AJoinersTargetAndDeathCallsWhereTheyDoNotBelongChangeNothing) {
    CoopEnemyPeers p(0.f);
    // At 30 the fighter is 26 from the enemy, while the castle is 4 away, so the master would not
    // choose it. Were the joiner's call obeyed, the target would read as this fighter.
    const int mine = p.Fighter(1, 30.f);
    const int id = p.Enemy(0, 4.f);
    p.Step(30);
    ASSERT_EQ(p.Target(0, id), "castle");
    p.Run(1, [id, mine] {
        CoopEnemyOfView(id)->GetComponent<engine::net::NetworkView>()->RPC("ChangeTargetRpc", RpcTarget::All, {mine});
        FighterOfView(mine)->GetComponent<engine::net::NetworkView>()->RPC("DeathRpc", RpcTarget::All);
        engine::net::RoomService::Get().FindView(testing_support::kCoopTestCastleView)->RPC("DeathRpc", RpcTarget::All);
    });
    p.Step(30);
    EXPECT_EQ(p.Target(0, id), "castle");
    EXPECT_FALSE(p.Get(0, [id] { return CoopEnemyOfView(id)->isdeath; }));
    // The master names the castle's view or a fighter's only.
    p.Run(0, [id] {
        EnemyPUN* e = CoopEnemyOfView(id);
        // Calling the method directly passes by the rule on who may send, so the view id alone is
        // on trial: first the enemy's own view, then a number that names neither the castle nor a
        // fighter.
        e->ChangeTargetRpc(id, 1);
        e->ChangeTargetRpc(987654, 1);
    });
    EXPECT_EQ(p.Target(0, id), "castle");
}

TEST(CoopEnemyTimed, HitsWithinTheFirstThreeTenthsOfASecondAreIgnored) {
    OneWorld w;
    w.Fighter(-3.f);
    EnemyPUN& e = w.Make(0, 0.f);
    e.SetDataDefense(1.2f, 0.6f, 1);
    e.EnsureStarted();
    // This test sets the enemy up step by step because Ready would end the very protection it
    // measures. The two blows come at 17 and 19 frames, one on each side of 0.3 s.
    const float full = e.HealthMaxEnemy;
    w.world.Step(17); // 0.283 s
    e.Hit_Player(PlayerHit(1000, Hit::kIndirect, false, false));
    EXPECT_FLOAT_EQ(e.HealthMaxEnemy, full);
    w.world.Step(2); // 0.317 s
    e.Hit_Player(PlayerHit(1000, Hit::kIndirect, false, false));
    EXPECT_LT(e.HealthMaxEnemy, full);
}

// Finds shots of derived types too. A shot of the wrong type is thus still counted, and the casts
// in the tests then tell it apart.
std::vector<BulletController*> Shots() { return engine::FindObjectsOfType<BulletController>(); }

TEST(CoopEnemyTimed, TheFanSendsSevenPairsATenthApartWithTheEnemysDamageAndGoesOnAfterItsDeath) {
    OneWorld w;
    w.Fighter(-3.f);
    EnemyPUN& e = w.Ready(EnemyKind::kFloater, 0.f);
    e.StartCoroutine(e.ShowBullet2Boss5(), "ShowBullet2Boss5");
    w.world.Step(5); // 0.083 s
    EXPECT_EQ(Shots().size(), 0u);
    w.world.Step(2); // 0.117 s
    EXPECT_EQ(Shots().size(), 2u);
    w.world.Step(15); // 0.367 s
    // By now 22 frames have passed and three of the seven pairs are out. The other four, due up to
    // 0.7 s, must still come with the flag set. The enemy is marked dead but stays in the world,
    // unlike in the next test, where it is removed.
    e.isdeath = true;
    w.world.Step(30); // 0.867 s
    const auto shots = Shots();
    EXPECT_EQ(shots.size(), 14u);
    for (BulletController* s : shots) {
        EXPECT_NE(dynamic_cast<BulletEnemyPUN*>(s), nullptr);
        EXPECT_EQ(s->damageBullet, e.damageEnemy);
        // The shot's _tar holds the enemy that sent it, not the fighter it is meant for.
        EXPECT_EQ(s->_tar.get(), e.gameObject());
    }
}

TEST(CoopEnemyTimed, TheFansShotsComeDownOneAndAHalfBelowAtWideningOffsetsAndStopWhenTheEnemyIsRemoved) {
    OneWorld w;
    w.Fighter(-30.f);
    EnemyPUN& e = w.Ready(EnemyKind::kFloater, 0.f);
    // The weak reference goes empty once the enemy is destroyed, which ends the loop below before
    // its position is read again. The damage is copied here for the same reason, as E must not be
    // used after that.
    const engine::WeakRef<engine::GameObject> enemy = e.gameObject();
    const int damage = e.damageEnemy;
    e.StartCoroutine(e.ShowBullet2Boss5(), "ShowBullet2Boss5");
    // Each shot is sent to the end of its path the frame it appears: where it comes down, from the enemy.
    std::vector<engine::GameObject*> known;
    std::vector<float> offsets;
    std::vector<int> frameOf;
    for (int frame = 1; frame <= 60 && enemy; ++frame) {
        // Taken before the step, so the landing point is measured from where the enemy stood going
        // into the frame that fired the shot.
        const engine::Vector3 at = enemy->transform().position();
        w.world.Step(1);
        for (BulletController* s : Shots()) {
            if (std::find(known.begin(), known.end(), s->gameObject()) != known.end()) continue;
            known.push_back(s->gameObject());
            EXPECT_NE(dynamic_cast<BulletEnemyPUN*>(s), nullptr);
            EXPECT_EQ(s->damageBullet, damage);
            EXPECT_EQ(s->_tar.get(), enemy.get());
            // Killing with completion moves the shot straight to the end of its path, so the
            // landing point can be read without waiting for the flight. The result of 1 also shows
            // that a single tween drives each shot.
            ASSERT_EQ(engine::Tween::KillTweensOf(s->gameObject(), true), 1);
            const engine::Vector3 end = s->transform()->position();
            EXPECT_NEAR(end.y - at.y, -1.5f, 0.05f);
            offsets.push_back(end.x - at.x);
            frameOf.push_back(frame);
        }
        if (known.size() == 6) engine::Destroy(enemy.get());
    }
    // Three pairs, then the enemy is gone and so is its fan.
    ASSERT_EQ(offsets.size(), 6u);
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        // Shots come in pairs, right then left, so k / 2 is the pair and k % 2 the side. The pairs
        // land at 0.5, 1.4 and 2.3 out: k = 3 is the second pair's left shot, at -1.4.
        const float expected = (0.9f * static_cast<float>(k / 2) + 0.5f) * (k % 2 == 0 ? 1.f : -1.f);
        EXPECT_NEAR(offsets[k], expected, 0.05f) << k;
        EXPECT_NEAR(frameOf[k], 6 * static_cast<int>(k / 2 + 1), 1) << k; // 0.1 s apart, the first after 0.1 s
    }
}

TEST(CoopEnemyTimed, TheFansFourteenShotsComeDownFromHalfAUnitToFiveNineOutOnEachSide) {
    OneWorld w;
    w.Fighter(-30.f);
    EnemyPUN& e = w.Ready(EnemyKind::kFloater, 0.f);
    e.StartCoroutine(e.ShowBullet2Boss5(), "ShowBullet2Boss5");
    std::vector<engine::GameObject*> known;
    std::vector<float> out;
    // Fifty frames are about 0.83 s, enough for the seventh pair, which is due at 0.7 s or frame
    // 42.
    for (int frame = 0; frame < 50; ++frame) {
        const engine::Vector3 at = e.transform()->position();
        w.world.Step(1);
        for (BulletController* s : Shots()) {
            if (std::find(known.begin(), known.end(), s->gameObject()) != known.end()) continue;
            known.push_back(s->gameObject());
            engine::Tween::KillTweensOf(s->gameObject(), true);
            // Dropping the sign folds the two sides together. After sorting, each distance
            // therefore stands twice in a row, and out[k] is compared with ends[k / 2], from 0.5
            // up to 0.5 + 6 * 0.9 = 5.9.
            out.push_back(std::fabs(s->transform()->position().x - at.x));
            EXPECT_NEAR(s->transform()->position().y - at.y, -1.5f, 0.05f);
        }
    }
    ASSERT_EQ(out.size(), 14u);
    std::sort(out.begin(), out.end());
    const float ends[] = {0.5f, 1.4f, 2.3f, 3.2f, 4.1f, 5.f, 5.9f};
    for (std::size_t k = 0; k < out.size(); ++k)
        EXPECT_NEAR(out[k], ends[k / 2], 0.05f) << k;
}

TEST(CoopEnemyTimed, KindThirtyFiveTakesDirectHitsOnlyFromTheEndOfItsVolleyToEightSecondsLater) {
    OneWorld w;
    ScriptedFighter& fighter = w.Fighter(0.f);
    EnemyPUN& e = w.Ready(EnemyKind::kFloater, 5.f, 1, -1.f);
    // Off the room, no master announces: the copy is told its target here.
    e._target = fighter.gameObject();
    // A probe by a real blow: it reports whether health fell, and a landed one does cost health.
    // The small damage lets the test ask several times without killing the enemy.
    auto lands = [&](int wayMove) {
        const float before = e.HealthMaxEnemy;
        e.Hit_Player(PlayerHit(1000, wayMove, false, false));
        return e.HealthMaxEnemy < before;
    };
    EXPECT_FALSE(lands(0));
    EXPECT_TRUE(lands(Hit::kIndirect));
    ASSERT_TRUE(w.StepUntilPlaying(e, "attack2", 60 * 30));
    EXPECT_FALSE(lands(0));
    // Here "die" is the pose of lying down after the volley, not a death: the enemy goes on taking
    // hits, and refuses direct ones again once its time is up.
    ASSERT_TRUE(w.StepUntilPlaying(e, "die", 120));
    EXPECT_TRUE(lands(0));
    // 7.9 s and then 0.2 s more put one probe on each side of the eight-second mark, counted from
    // the frame in which the pose was first seen.
    w.world.StepSeconds(7.9f);
    EXPECT_TRUE(lands(0));
    w.world.StepSeconds(0.2f);
    EXPECT_FALSE(lands(0));
    EXPECT_TRUE(lands(Hit::kIndirect));
}

TEST(CoopEnemyTimed, AnEndOfLyingDownGetsKindThirtyFiveUpThreeSecondsLater) {
    OneWorld w;
    w.Fighter(0.f);
    // Without a target the copy stands, so nothing but the routine gets it up.
    EnemyPUN& e = w.Ready(EnemyKind::kFloater, 5.f, 1, -1.f);
    auto lands = [&](int wayMove) {
        const float before = e.HealthMaxEnemy;
        e.Hit_Player(PlayerHit(1000, wayMove, false, false));
        return e.HealthMaxEnemy < before;
    };
    // The flag is set and the routine started by hand, without a volley, so the three seconds are
    // those of EndDown alone. The probes at 2.9 and 3.1 s bracket them.
    e.isDown = true;
    e.StartCoroutine(e.EndDown(), "EndDown");
    EXPECT_TRUE(lands(0));
    w.world.StepSeconds(2.9f);
    EXPECT_TRUE(e.isDown);
    EXPECT_TRUE(lands(0));
    w.world.StepSeconds(0.2f);
    EXPECT_FALSE(e.isDown);
    EXPECT_FALSE(lands(0));
    EXPECT_TRUE(lands(Hit::kIndirect));
}

TEST(CoopEnemyTimed, AFallingEnemyGetsUpAfterItsFirstLandingOnly) {
    OneWorld w;
    ScriptedFighter& fighter = w.Fighter(-6.f);
    EnemyPUN& e = w.Ready(0, 0.f);
    e._target = fighter.gameObject();
    // The state of an enemy knocked into the air. The landing is a hand-made collision with an
    // object tagged as ground, so the test does not depend on a real fall.
    e.isFall = true;
    e.isFly = true;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetTag("Platform");
    engine::Collision2D landing;
    landing.gameObject = ground;
    e.OnCollisionEnter2D(landing);
    EXPECT_FALSE(e.isFly);
    EXPECT_EQ(e.countFall, 1);
    ASSERT_TRUE(w.StepUntilPlaying(e, "up", 70));
    w.world.StepSeconds(0.6f);
    EXPECT_FALSE(e.isFall);
    // Down again and a second landing: no second getting-up.
    e.isFall = e.isFly = true;
    // Takes the skeleton off the animation left from the first getting-up. Otherwise the wait
    // below could find "up" at once and mistake it for a second one.
    e.SetAnim("idle", true);
    e.OnCollisionEnter2D(landing);
    EXPECT_FALSE(e.isFly);
    EXPECT_EQ(e.countFall, 1);
    // Waits longer than the 70 frames allowed for the first getting-up, so a second one would have
    // had time to begin. The landing still ends the flight, but the enemy stays down.
    EXPECT_FALSE(w.StepUntilPlaying(e, "up", 90));
    EXPECT_TRUE(e.isFall);
}

TEST(CoopEnemyWitch, ItHealsCoopEnemiesAndPassesTheLocalSplitChildrenBy) {
    OneWorld w;
    w.Fighter(-8.f);
    EnemyPUN& witch = w.Ready(EnemyKind::kWitch, 0.f);
    // A split child (a plain local enemy) listed first, hurt; then a hurt co-op enemy.
    engine::GameObject* go = engine::Instantiate("Enemy/" + std::to_string(EnemyKind::kHalf), {2.f, -2.05f, 0.f});
    auto* child = go->GetComponent<EnemyController>();
    child->SetDataDefense(1.2f, 0.6f, 1);
    child->EnsureStarted();
    child->HealthMaxEnemy = child->currentHealthMax / 2.f;
    // The child has every advantage except its type: it is first in the list, closer to the witch
    // at 2 against 3, and just as badly hurt, at half health. Passing it by can therefore only be
    // due to its not being a co-op enemy.
    GameManager::AllEnemy.insert(GameManager::AllEnemy.begin(), go);
    EnemyPUN& ally = w.Ready(0, 3.f);
    ally.HealthMaxEnemy = ally.currentHealthMax / 2.f;
    witch.FindEnemyBuff();
    EXPECT_EQ(witch.target.get(), ally.gameObject());
    const float hurt = ally.HealthMaxEnemy;
    ally.BuffHP();
    // The amount comes from the healed enemy's own HP field, not from the witch.
    EXPECT_FLOAT_EQ(ally.HealthMaxEnemy, hurt + static_cast<float>(ally.HP));
}

TEST(CoopEnemyTimed, TheWitchHuntsAgainFifteenSecondsAfterEachPin) {
    OneWorld w;
    ScriptedFighter& fighter = w.Fighter(-20.f);
    EnemyPUN& witch = w.Ready(EnemyKind::kWitch, 0.f);
    witch._target = fighter.gameObject();
    ASSERT_TRUE(witch.isSkill);
    witch.skeletonAnimationHead->state.SetAnimation(0, "attack1", false);
    // Playing the attack directly saves waiting for the witch to come within range. The flag
    // dropping marks the pin, and the clock starts there: at 14.9 s it is still down, at 15.1 s it
    // is up again.
    ASSERT_TRUE(w.world.StepUntil([&] { return !witch.isSkill; }, 600));
    w.world.StepSeconds(14.9f);
    EXPECT_FALSE(witch.isSkill);
    w.world.StepSeconds(0.2f);
    EXPECT_TRUE(witch.isSkill);
}

} // namespace
