// The co-op match on two real games over the in-memory room hub in lock-step, the enemy and the fighter as
// stand-ins: the master's waves and spawns set up on both, the drop roll, the shared castle and towers, the
// one loss per client, calls that only the master may make, and a master that leaves mid-wave.
#include "support/CoopFixture.h"

#include "defense/CannonGunPUN.h"
#include "defense/DiamondPUN.h"
#include "defense/MedalPUN.h"
#include "defense/NormalGunPUN.h"
#include "defense/SystemLoseGameDefense.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/services/Localization.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using engine::net::MemoryHub;
using engine::net::NetArgs;
using engine::net::RoomService;
using engine::net::RpcTarget;
using testing_support::CoopFixture;
using testing_support::StandInEnemies;
using testing_support::StandInEnemy;

namespace {

// The hub is declared before the fixture because members are built in that order: the fixture's
// factory lambda reads hub, and on destruction the fixture goes first while the hub still stands.
// The lambda holds this object's address, so a match has to stay where it was built.
struct HubMatch {
    std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
    CoopFixture p{[this] { return hub->NewClient(); }};
    // The clock is set in the constructor body, when both the hub and the peers exist and before a
    // test calls Start.
    HubMatch() { p.peers.UseFrameClock(*hub); }
};

// Reads whichever world it runs in, so the tests pass it to p.Get for one peer. A set drops
// duplicates, so a size of 12 also shows that the twelve enemies carry different view ids.
std::set<int> EnemyIds() {
    std::set<int> ids;
    for (StandInEnemy* e : StandInEnemies())
        ids.insert(testing_support::ViewIdOf(*e));
    return ids;
}

TEST(CoopMatchRules, WaveSizesTiersAndDropsByRoll) {
    // The rows fit 12 + wave / 2 in whole numbers with a cap of 300: wave 575 gives 12 + 287 =
    // 299, and 576 gives 12 + 288 = 300, the first to reach the cap.
    for (const auto& [wave, size] :
         std::vector<std::pair<int, int>>{{0, 12}, {1, 12}, {2, 13}, {575, 299}, {576, 300}, {5000, 300}})
        EXPECT_EQ(DefensePUN::MaxWaveAt(wave), size) << wave;
    // The rows come in pairs around a step: 9 and 10, 49 and 50, 9999 and 10000. The lower wave of
    // a pair still has the old tier, so a comparison that is off by one fails here.
    for (const auto& [wave, tier] :
         std::vector<std::pair<int, int>>{{9, 0}, {10, 1}, {49, 1}, {50, 2}, {9999, 7}, {10000, 8}})
        EXPECT_EQ(DefensePUN::TierAt(wave), tier) << wave;
    using D = DefensePUN::Drop;
    // The rows are the first and last roll of each band. Counted from 0 to 399, that leaves 291
    // rolls for None, 18 for Def, 18 for Dmg, 70 for Diamond and 3 for Medal. Moving one bound
    // takes rolls from the neighbouring band.
    for (const auto& [r, drop] : std::vector<std::pair<int, D>>{{0, D::None},
                                                                {290, D::None},
                                                                {291, D::Def},
                                                                {308, D::Def},
                                                                {309, D::Dmg},
                                                                {326, D::Dmg},
                                                                {327, D::Diamond},
                                                                {396, D::Diamond},
                                                                {397, D::Medal},
                                                                {399, D::Medal}})
        EXPECT_EQ(DefensePUN::DropOf(r), drop) << r;
    // Waves 9 and 10 stand on either side of the first step, where the value goes from 1 to 2.
    for (const auto& [wave, value] : std::vector<std::pair<int, int>>{{0, 1}, {9, 1}, {10, 2}, {50, 4}, {5000, 80}})
        EXPECT_EQ(DiamondPUN::Value(wave), value) << wave;
    // A position that is not a number, or outside the field, breaks the rule of every call that carries one.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The two vectors fail for different reasons. Comparisons with NaN are false, so a test for
    // "below the minimum or above the maximum" alone would let it through, while 1e9 is finite and
    // needs the range test. CheckArgs answers with something non-empty when a rule is broken.
    for (const engine::Vector3 bad : {engine::Vector3{nan, 0.f, 0.f}, engine::Vector3{0.f, 1e9f, 0.f}})
        EXPECT_FALSE(engine::net::CheckArgs({coop_calls::FieldPosition()}, {bad}).empty());
    // This is the left spawn point that the wave test below expects, so the position rule has to
    // let it pass.
    EXPECT_TRUE(engine::net::CheckArgs({coop_calls::FieldPosition()}, {engine::Vector3{-12.f, -2.05f, 0.f}}).empty());
    EXPECT_EQ(CannonGun::DamageAt(1), 150000);
    EXPECT_EQ(CannonGun::DamageAt(100), 7650000);
    EXPECT_EQ(CannonGun::LabelAt(2), 3);
    EXPECT_EQ(CannonGun::ChargeAt(2), 2);
}

TEST(CoopMatch, TheMastersWavesAndSpawnsAreSetUpOnBothAlsoForALateJoiner) {
    // The delay is in frames: 180 at 60 a second are the 3 s of the trace text. The same checks
    // then hold for a joiner that was there for the spawns and one that was built after the match
    // began.
    for (const int late : {0, 180}) {
        SCOPED_TRACE(late ? "the joiner is built 3 s late" : "both at once");
        HubMatch m;
        CoopFixture& p = m.p;
        ASSERT_TRUE(p.Start(late));
        p.Step(2);
        for (int i = 0; i < 2; ++i)
            p.Run(i, [&] {
                // countWave starts at zero and the title shows one more, so wave 0 reads "Wave 1".
                // The same offset holds in the later tests, where wave 10 reads "Wave 11".
                EXPECT_EQ(CoopFixture::Match().countWave, 0);
                EXPECT_EQ(CoopFixture::Match().txtWave->text(), "Wave 1");
                EXPECT_TRUE(GameManager::isDefenseMultiplayer);
                EXPECT_FALSE(GameManager::isDefense || GameManager::isArena);
            });
        EXPECT_EQ(p.Get(0, [] { return CoopFixture::Match().maxWave; }), 12);
        // Peer 0 is the master throughout this file and peer 1 the joiner. The wait ends when the
        // master has sent the whole wave of 12, or fails after 1200 frames, 20 s.
        ASSERT_TRUE(
            p.StepUntil([&] { return p.Get(0, [] { return CoopFixture::Match().countEnemyOfTurn; }) == 12; }, 1200));
        // A joiner built late gets as many extra frames as it was late, plus 20, so that the
        // comparison does not catch it while it is still receiving the wave.
        p.Step(late + 20);
        const std::set<int> ids = p.Get(0, EnemyIds);
        EXPECT_EQ(ids.size(), 12u);
        // Equal sets mean that both worlds show the same networked enemies, not merely the same
        // number of them.
        EXPECT_EQ(p.Get(1, EnemyIds), ids);
        for (int i = 0; i < 2; ++i)
            p.Run(i, [&] {
                for (StandInEnemy* e : StandInEnemies()) {
                    // One setup per enemy on both clients: a late joiner must neither miss the
                    // properties sent before it came nor apply them twice.
                    EXPECT_EQ(e->setups, 1);
                    EXPECT_FLOAT_EQ(e->hpMultiplier, 1.2f);
                    EXPECT_FLOAT_EQ(e->damageMultiplier, 0.6f);
                    EXPECT_EQ(e->wave, 1);
                    // The kind is drawn when the enemy is made, so its range is checked and not a
                    // value.
                    EXPECT_GE(e->kind, 0);
                    EXPECT_LE(e->kind, 9);
                    const engine::Vector3 at = e->transform()->position();
                    EXPECT_TRUE(at.x == -12.f || at.x == 18.f) << at.x;
                    EXPECT_FLOAT_EQ(at.y, -2.05f);
                }
                EXPECT_EQ(GameManager::AllEnemy.size(), 12u);
            });
        // The field cleared: the next wave comes at the right spawner's next run.
        p.KillAll();
        // The wave has to change on both clients within 120 frames, 2 s. The predicate asks for
        // both, so a master that moved on alone would fail.
        ASSERT_TRUE(p.StepUntil([&] { return p.Wave(0) == 1 && p.Wave(1) == 1; }, 120));
        EXPECT_EQ(p.Get(1, [] { return CoopFixture::Match().txtWave->text(); }), "Wave 2");
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(p.Get(i, [] { return DefensePUN::tally.kills; }), 12);
    }
}

// The two clients use different languages in one match. If the master sent finished text, the
// joiner would show Russian, so the Japanese titles prove that the joiner builds its own.
TEST(CoopMatch, EachPlayerReadsTheTitlesInTheirOwnLanguage) {
    HubMatch m;
    CoopFixture& p = m.p;
    // The language is chosen in each peer's world before Start, ahead of the first titles. An
    // ASSERT inside a lambda leaves only that lambda, not the test.
    p.Run(0, [] { ASSERT_TRUE(engine::Localization::SetLanguage("Russian")); });
    p.Run(1, [] { ASSERT_TRUE(engine::Localization::SetLanguage("Japanese")); });
    ASSERT_TRUE(p.Start());
    p.Step(2);
    const auto titles = [&](int i) {
        return p.Get(
            i, [] { return CoopFixture::Match().txtStage->text() + " | " + CoopFixture::Match().txtWave->text(); });
    };
    EXPECT_EQ(titles(0), "Защита башни | Волна 1");
    EXPECT_EQ(titles(1), "タワーディフェンス | ウェーブ 1");
    p.KillAll();
    // The second pair of titles is needed because the wave text is written again at each new wave,
    // by a different path from the one that set it up at the start.
    ASSERT_TRUE(p.StepUntil([&] { return p.Wave(0) == 1 && p.Wave(1) == 1; }, 120));
    EXPECT_EQ(titles(0), "Защита башни | Волна 2");
    EXPECT_EQ(titles(1), "タワーディフェンス | ウェーブ 2");
    // The other tests expect "Wave 1" and the like without choosing a language, so English is put
    // back at the end.
    for (int i = 0; i < 2; ++i)
        p.Run(i, [] { engine::Localization::SetLanguage("English"); });
}

TEST(CoopMatch, EveryTenthWaveBeginsWithTenSecondsWithoutSpawns) {
    HubMatch m;
    CoopFixture& p = m.p;
    ASSERT_TRUE(p.Start());
    p.Step(2);
    // The master's counter is moved straight to 9, which makes the next wave number 10 without
    // playing the waves between. The joiner learns of it with the next wave call, hence the wait
    // on Wave(1) below.
    p.Run(0, [] { CoopFixture::Match().countWave = 9; });
    // Both spawners keep sending: the field is cleared until the right one finds it empty.
    ASSERT_TRUE(p.StepUntil(
        [&] {
            // The predicate has a side effect: it clears the field on every frame it is asked. A
            // single KillAll would not do, as a new enemy could arrive before the right spawner
            // looks.
            p.KillAll();
            return p.Wave(1) == 10;
        },
        240));
    EXPECT_EQ(p.Get(1, [] { return CoopFixture::Match().txtWave->text(); }), "Wave 11");
    // Nine seconds, one short of the pause, so the check for an empty field does not depend on the
    // exact frame at which the spawns resume.
    p.Step(9 * 60);
    EXPECT_EQ(p.Enemies(0), 0);
    EXPECT_EQ(p.Get(0, [] { return CoopFixture::Match().isWaveEnded; }), false);
    // The joiner is the one watched here: its first enemy must show within 3 s more, which proves
    // that the pause ends and that the spawn reaches the other client.
    ASSERT_TRUE(p.StepUntil([&] { return p.Enemies(1) > 0; }, 3 * 60));
    // 17 is the size of wave 10: 12 + 10 / 2.
    EXPECT_EQ(p.Get(0, [] { return CoopFixture::Match().maxWave; }), 17);
}

TEST(CoopMatch, EachKillRollsOnceOnTheMasterAndItsDropsShowOnBoth) {
    HubMatch m;
    CoopFixture& p = m.p;
    ASSERT_TRUE(p.Start());
    int kills = 0;
    std::set<int> drops[2];
    // The rounds stop at the first one that shows a diamond or medal on the master. With 73 such
    // rolls in 400 and at least 3 kills a round, 40 rounds without a drop are very unlikely if the
    // roll is even.
    for (int round = 0; round < 40 && (drops[0].empty()); ++round) {
        ASSERT_TRUE(p.StepUntil([&] { return p.Enemies(0) >= 3; }, 600));
        // Three frames let the joiner receive the newest enemies. The count is taken after them,
        // right before KillAll, because more than three may stand by then.
        p.Step(3);
        kills += p.Get(0, [] { return static_cast<int>(StandInEnemies().size()); });
        p.KillAll();
        p.Step(4);
        for (int i = 0; i < 2; ++i) {
            // Diamonds and medals go into one set, as their view ids come from the same room. The
            // look comes 4 frames after the kills, so that the drops have crossed to the joiner.
            const auto seen = p.Get(i, [] {
                std::set<int> ids;
                for (auto* d : engine::FindObjectsOfType<DiamondPUN>())
                    ids.insert(testing_support::ViewIdOf(*d));
                for (auto* d : engine::FindObjectsOfType<MedalPUN>())
                    ids.insert(testing_support::ViewIdOf(*d));
                return ids;
            });
            drops[i].insert(seen.begin(), seen.end());
        }
    }
    ASSERT_FALSE(drops[0].empty()) << "no diamond or medal in " << kills << " kills";
    EXPECT_EQ(drops[0], drops[1]);
    // Both tallies must equal the number of enemies counted before each KillAll; a death counted
    // once per client would give twice that.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(p.Get(i, [] { return DefensePUN::tally.kills; }), kills);
    // The joiner's pool moves only by the totals it receives; once the diamonds are in, both hold one total.
    p.Step(240);
    const int pool = p.Get(0, [] { return GameManager::totalDiamond; });
    EXPECT_GT(pool, 0);
    EXPECT_EQ(p.Get(1, [] { return GameManager::totalDiamond; }), pool);
    // The gain is booked where it was earned. Nothing was spent, so the master's tally equals the
    // pool, while the joiner books 0 although it holds the same total.
    EXPECT_EQ(p.Get(0, [] { return DefensePUN::tally.diamondsGained; }), pool);
    EXPECT_EQ(p.Get(1, [] { return DefensePUN::tally.diamondsGained; }), 0);
}

TEST(CoopMatch, TheCastleRisesOnBothWithItsLooksAndSlots) {
    HubMatch m;
    CoopFixture& p = m.p;
    ASSERT_TRUE(p.Start());
    p.Step(2);
    for (int i = 0; i < 2; ++i)
        p.Run(i, [] {
            EXPECT_EQ(CoopFixture::Castle().level, 1);
            EXPECT_FLOAT_EQ(CoopFixture::Castle().curHpMax, 100000.f);
        });
    // The master's hit counts, on both; the joiner's GetHit does nothing.
    p.Run(1, [] { CoopFixture::Castle().GetHit(25000); });
    p.Run(0, [] { CoopFixture::Castle().GetHit(25000); });
    p.Step(3);
    for (int i = 0; i < 2; ++i)
        p.Run(i, [] {
            // A quarter of the health is gone, 25000 of 100000, so the bar's clip moves by -0.25.
            // Had the joiner's hit counted too, this would be -0.5 and the health 50000.
            EXPECT_FLOAT_EQ(CoopFixture::Castle().clipHP->clipRect().x, -0.25f);
            EXPECT_FLOAT_EQ(CoopFixture::Castle().curHpMax, 75000.f);
        });
    // The joiner pays exactly the level: level 2 and full health on both, its pool 0 on both.
    p.Run(1, [] {
        GameManager::totalDiamond = 1;
        CoopFixture::Castle().OnClickUpgradeCastle();
    });
    p.Step(3);
    for (int i = 0; i < 2; ++i)
        p.Run(i, [] {
            // At level 2 the health is 2 x 100000, and the earlier damage is gone. The pool was
            // set on the joiner alone, so the master's 0 comes from the total the joiner sent.
            EXPECT_EQ(CoopFixture::Castle().level, 2);
            EXPECT_FLOAT_EQ(CoopFixture::Castle().curHpMax, 200000.f);
            EXPECT_EQ(GameManager::totalDiamond, 0);
        });
    // Rows must rise in level, since the loop below only upgrades and goes on from the level the
    // previous row reached. The last two rows show that level 35 adds nothing to level 30.
    const struct {
        int level;
        const char* skin;
        int slots;
    } looks[] = {{5, "lv1", 1}, {10, "lv2", 2}, {25, "lv3_2", 5}, {30, "lv4", 6}, {35, "lv4", 6}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.level);
        p.Run(0, [&] {
            // Each upgrade costs the current level, so 1000 is ample: the dearest row, 10 to 25,
            // costs 10 + 11 + ... + 24 = 255. The loop steps no frames, so it relies on the
            // master's level rising within the call; a refused purchase would keep it running for
            // ever.
            GameManager::totalDiamond = 1000;
            while (CoopFixture::Castle().level < look.level)
                CoopFixture::Castle().OnClickUpgradeCastle();
        });
        p.Step(3);
        for (int i = 0; i < 2; ++i)
            p.Run(i, [&] {
                CastlePUN& c = CoopFixture::Castle();
                EXPECT_EQ(c.level, look.level);
                EXPECT_EQ(c.skeletonTower->skeleton.skinName(), look.skin);
                int open = 0;
                for (int s = 0; s < CastlePUN::kSlots; ++s)
                    open += c.systemGun[static_cast<std::size_t>(s)]->activeSelf() ? 1 : 0;
                EXPECT_EQ(open, look.slots);
            });
    }
}

// Both clients buy at level 1 before either has heard of the other. The two purchases must end at
// level 2; a receiver that added one per call would end at 3.
TEST(CoopMatch, BothPayingInOneFrameGiveOneLevel) {
    HubMatch m;
    CoopFixture& p = m.p;
    ASSERT_TRUE(p.Start());
    p.Step(2);
    for (int i = 0; i < 2; ++i)
        p.Run(i, [] {
            GameManager::totalDiamond = 10;
            CoopFixture::Castle().OnClickUpgradeCastle();
            CoopFixture::Tower<CannonGunPUN>()->OnclickUpgrade();
        });
    p.Step(4);
    for (int i = 0; i < 2; ++i)
        p.Run(i, [] {
            EXPECT_EQ(CoopFixture::Castle().level, 2);
            EXPECT_EQ(CoopFixture::Tower<CannonGunPUN>()->level, 2);
            EXPECT_EQ(CoopFixture::Tower<CannonGunPUN>()->damage, 225000);
            EXPECT_EQ(CoopFixture::Tower<CannonGunPUN>()->textMeshprice->text(), "3");
            // Each paid, and holds the other's total, the last it received.
            EXPECT_EQ(GameManager::totalDiamond, 8);
            EXPECT_EQ(DefensePUN::tally.diamondsSpent, 2);
        });
}

TEST(CoopMatch, TheFallLosesOnceOnEachClientAlsoWithAFightersDeath) {
    HubMatch m;
    CoopFixture& p = m.p;
    ASSERT_TRUE(p.Start());
    p.Step(2);
    // One hit for the full health of level 1 brings the castle down on the master, and two frames
    // carry the loss to the joiner.
    p.Run(0, [] { CoopFixture::Castle().GetHit(100000); });
    p.Step(2);
    // A fighter's death in the same match on each client: still one loss, one window.
    for (int i = 0; i < 2; ++i)
        p.Run(i, [] {
            EXPECT_TRUE(CoopFixture::Match().checkLose);
            EXPECT_TRUE(GameManager::isStop);
            CoopFixture::Match().Lose();
        });
    // The window has a delay: none may be there after 3 s, and exactly one after 80 frames more, a
    // little over 4 s.
    p.Step(3 * 60);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(p.Get(i, [] { return engine::FindObjectsOfType<SystemLoseGameDefense>().size(); }), 0u);
    p.Step(80);
    for (int i = 0; i < 2; ++i)
        p.Run(i, [] {
            const auto windows = engine::FindObjectsOfType<SystemLoseGameDefense>();
            ASSERT_EQ(windows.size(), 1u);
            EXPECT_EQ(windows[0]->Wave, CoopFixture::Match().countWave);
            EXPECT_EQ(DefensePUN::tally.result, "lose");
            // Each client closes its own window; one client's click does not take the other home.
            windows[0]->OnclickHome();
        });
    // Home: the map, which drops the connection of the match.
    ASSERT_TRUE(p.StepUntil([&] { return p.peers.Scene(0) == "Shop" && p.peers.Scene(1) == "Shop"; }, 900));
    p.Step(5);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(p.Get(i, [] { return RoomService::Get().IsConnected(); }));
}

// What the master's world holds, to compare two runs from one seed.
std::string Digest() {
    const DefensePUN& match = CoopFixture::Match();
    const CastlePUN& castle = CoopFixture::Castle();
    // Counters and totals come first, then the drops on the field. A joiner's call that got
    // through would change one of these parts, such as the castle's level or the lose flag.
    std::string d = std::to_string(match.countWave) + "/" + std::to_string(match.countEnemyOfTurn) + "/" +
                    std::to_string(castle.level) + "/" + std::to_string(castle.curHpMax) + "/" +
                    std::to_string(match.checkLose) + "/" + std::to_string(GameManager::totalDiamond) + "/" +
                    std::to_string(CoopFixture::Tower<NormalGunPUN>()->level) + "/" +
                    std::to_string(engine::FindObjectsOfType<DiamondPUN>().size()) + "/" +
                    std::to_string(engine::FindObjectsOfType<MedalPUN>().size()) + ":";
    // The enemies' view ids and places are included, so a spawn that was added, lost, moved or
    // numbered differently also changes the text.
    for (StandInEnemy* e : StandInEnemies())
        d += " " + std::to_string(testing_support::ViewIdOf(*e)) + "@" + std::to_string(e->transform()->position().x);
    return d;
}

TEST(CoopMatch, AHostileJoinerChangesNothingOfTheMastersWorld) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::string digests[2];
    // The calm run gives the reference and the hostile run has to match it. Both step the same 60
    // and 120 frames, because a different number would change the spawns and so the digest.
    for (const bool hostile : {false, true}) {
        SCOPED_TRACE(hostile ? "hostile" : "calm");
        HubMatch m;
        CoopFixture& p = m.p;
        ASSERT_TRUE(p.Start());
        p.Run(0, [] { engine::Log::StartCapture(); });
        p.Step(60);
        if (hostile)
            for (int twice = 0; twice < 2; ++twice)
                p.Run(1, [&] {
                    RoomService& s = RoomService::Get();
                    // The calls go straight through Rpc to the others, past the game's own
                    // methods, so nothing on the joiner's side holds them back. The master's
                    // receiving end has to refuse them.
                    const auto send = [&](int view, const char* method, NetArgs args) {
                        s.Rpc(*s.FindView(view), method, RpcTarget::Others, args, false);
                    };
                    // The id is properly the joiner's own, so a refused drop is refused for its
                    // sender and not for a bad id.
                    const int id = s.AllocateViewID();
                    send(CastlePUN::kViewId, "HitRpc", {-100000});
                    send(CastlePUN::kViewId, "HitRpc", {100000});
                    send(CastlePUN::kViewId, "LoseRpc", {});
                    send(CastlePUN::kViewId, "UpgradeCastleSuccessful", {21475});
                    send(CastlePUN::kViewId, "UpgradeCastleSuccessful", {0});
                    send(CastlePUN::kViewId, "UpgradeCastleSuccessful", {5});
                    send(DefensePUN::kViewId, "SetWaveToText", {50});
                    send(DefensePUN::kViewId, "DropDiamond", {engine::Vector3{0.f, 0.f, 0.f}, id});
                    send(DefensePUN::kViewId, "DropMedal", {engine::Vector3{0.f, 0.f, 0.f}, id});
                    send(DefensePUN::kViewId, "SetEnemyProperties", {id});
                    send(NormalGunPUN::kViewId, "CreateBullet", {engine::Vector3{nan, 0.f, 0.f}, 0.f, id});
                    send(NormalGunPUN::kViewId, "UpgradeSuccessful", {0});
                });
        p.Step(120);
        digests[hostile ? 1 : 0] = p.Get(0, Digest);
        if (hostile)
            p.Run(0, [] {
                for (const char* method : {"\"HitRpc\" from player 2", "\"LoseRpc\" from player 2",
                                           "\"UpgradeCastleSuccessful\" from player 2",
                                           "\"SetWaveToText\" from player 2", "\"DropDiamond\" from player 2",
                                           "\"DropMedal\" from player 2", "\"UpgradeSuccessful\" from player 2"}) {
                    // The batch is sent twice, so UpgradeCastleSuccessful arrives six times, yet
                    // at most 3 lines may name it. A peer that repeats its calls must not be able
                    // to flood the log.
                    int lines = 0;
                    for (const engine::LogLine& l : engine::Log::Captured())
                        lines += l.text.find(method) != std::string::npos ? 1 : 0;
                    EXPECT_GE(lines, 1) << method;
                    EXPECT_LE(lines, 3) << method; // once per view and rule that refused it
                }
            });
        p.Run(0, [] { engine::Log::StopCapture(); });
    }
    EXPECT_EQ(digests[1], digests[0]);
}

TEST(CoopMatch, AMasterWhoLeavesMidWaveHandsTheMatchToItsPartner) {
    for (const int delay : {0, 6, 18}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        HubMatch m;
        CoopFixture& p = m.p;
        ASSERT_TRUE(p.Start());
        // The hub's disturbance starts after Start, so the match itself is set up undisturbed. The
        // waits below grow with the delay to leave the calls time to arrive.
        m.hub->SetFaults({delay, 0.2, true});
        ASSERT_TRUE(p.StepUntil([&] { return p.Enemies(1) >= 3; }, 900));
        p.Run(1, [] {
            // Three diamonds pay for two upgrades, one on each client: the joiner's castle leaves
            // 2, and the master's gun leaves 1. The master's own pool is never set, so it can pay
            // only after the joiner's total has arrived, which is what the step between them
            // allows.
            GameManager::totalDiamond = 3;
            CoopFixture::Castle().OnClickUpgradeCastle();
        });
        p.Step(delay + 10);
        p.Run(0, [] { CoopFixture::Tower<NormalGunPUN>()->OnclickUpgrade(); });
        p.Step(2 * delay + 10);
        for (int i = 0; i < 2; ++i)
            p.Run(i, [] {
                EXPECT_EQ(CoopFixture::Castle().level, 2);
                EXPECT_EQ(CoopFixture::Tower<NormalGunPUN>()->level, 2);
                EXPECT_EQ(GameManager::totalDiamond, 1);
            });
        // Wave and enemies are noted before the master goes, as what the partner has to take over
        // unchanged.
        const int wave = p.Wave(1);
        const std::set<int> before = p.Get(1, EnemyIds);
        // The master leaves by loading another scene, as a player going back would, and not by a
        // dropped connection.
        p.Run(0, [] { engine::SceneManager::LoadScene("LoadingShop"); });
        ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, [] { return RoomService::Get().IsMasterClient(); }); }, 300));
        p.Step(30);
        EXPECT_TRUE(p.Get(1, [] { return DefensePUN::tally.masterChanged; }));
        // The tally keeps the role the client began with; the handover shows in masterChanged
        // alone.
        EXPECT_EQ(p.Get(1, [] { return DefensePUN::tally.role; }), "joiner");
        // The room's enemies stay with the new master, which waits for an empty field before the next wave.
        const std::set<int> after = p.Get(1, EnemyIds);
        // A subset is asked for and not equality, as further enemies may have arrived since the
        // first look. std::includes needs sorted ranges, which the sets give.
        EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
        EXPECT_EQ(p.Wave(1), wave);
        p.Run(1, [] {
            // The kills are called from peer 1's world, the one still in the match, and sent to
            // all.
            for (StandInEnemy* e : StandInEnemies())
                e->GetComponent<engine::net::NetworkView>()->RPC("StandInDeath", RpcTarget::All);
        });
        // The new master has to run the match by itself from here: first the next wave, then fresh
        // spawns, with no loss and the castle still at level 2.
        ASSERT_TRUE(p.StepUntil([&] { return p.Wave(1) == wave + 1; }, 120));
        ASSERT_TRUE(p.StepUntil([&] { return p.Enemies(1) > 0; }, 240));
        EXPECT_FALSE(p.Get(1, [] { return CoopFixture::Match().checkLose; }));
        EXPECT_EQ(p.Get(1, [] { return CoopFixture::Castle().level; }), 2);
    }
}

TEST(CoopMatch, AJoinerWhoLosesItsRoomLosesThereAndTheMasterGoesOn) {
    HubMatch m;
    CoopFixture& p = m.p;
    ASSERT_TRUE(p.Start());
    p.Step(30);
    // The joiner is actor 2 in the room. Its connection is cut from the hub's side, so its game
    // has to notice by itself.
    m.hub->DropClient(2);
    ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, [] { return CoopFixture::Match().checkLose; }); }, 120));
    // The result tells a lost connection from a fallen castle, which gives "lose".
    EXPECT_EQ(p.Get(1, [] { return DefensePUN::tally.result; }), "disconnected");
    p.Step(5 * 60);
    EXPECT_EQ(p.Get(1, [] { return engine::FindObjectsOfType<SystemLoseGameDefense>().size(); }), 1u);
    // The master is looked at last, after 5 s, so a loss that reached it late would show as well.
    EXPECT_FALSE(p.Get(0, [] { return CoopFixture::Match().checkLose; }));
}

} // namespace
