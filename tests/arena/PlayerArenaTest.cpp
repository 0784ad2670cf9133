// The arena fighter on four games in one room, stepped in lock-step: every copy's loadout and stats, the
// checked state stream, hits checked against their attacker, one death per kill told by the victim's owner,
// the kill credit on the killer's client and the respawn at the base.
#include "arena/PlayerArena.h"
#include "arena/ArenaController.h"
#include "arena/ArenaShots.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Collider2D.h"
#include "support/ArenaFighterWorlds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::net::NetArgs;
using engine::net::NetValue;
using engine::net::NetworkView;
using engine::net::RpcTarget;
using testing_support::ArenaFighterWorlds;
using testing_support::Copy;
using testing_support::kNames;
using testing_support::Own;
using testing_support::ViewOf;

// Plain values, copied on the client that owns the objects, so a test can compare them after
// leaving that client's turn. The field order is the one that StatsOf and the expected rows below
// fill by position.
struct Stats {
    int D, G;
    // Taken from currentHealth, which in these tests is the full amount. What a fighter has left
    // is in HealthMaxPlayer, despite the names.
    float health;
    int magazine, percentDmg;
};
// Must run inside a client's turn with a fighter that exists there, since the pointer is read
// without a check.
Stats StatsOf(const PlayerArena* f) {
    return {f->damagePlayerWp, f->damagePlayerGun, f->currentHealth, f->countBullet, f->percentDmg};
}

// Here w is the client that looks and p the player whose fighter is looked at, so each of the
// checks reads one copy. A fresh fighter is measured first, then the picks are made and the same
// grid is read again.
TEST_F(ArenaFighterWorlds, EveryCopyHoldsTheLoadoutItsOwnerPicked) {
    EnterAndMeet();
    for (int w = 0; w < kPlayers; ++w)
        for (int p = 0; p < kPlayers; ++p) {
            // A trace of 23 means client 2 looking at player 3's fighter.
            SCOPED_TRACE(w * 10 + p);
            const Stats s = peers_->Get(w, [&] { return StatsOf(Copy(kNames[p])); });
            EXPECT_EQ(s.D, 175);
            EXPECT_EQ(s.G, 148);
            EXPECT_EQ(s.health, 2500.f);
            EXPECT_EQ(s.magazine, 30);
        }
    // One owner per case, all at once: (type, index) changes in order, then the stats on every copy.
    struct Case {
        std::vector<std::pair<int, int>> picks;
        Stats expected;
    };
    // The row number is the player who makes the picks. Maximum health shows that skins replace
    // each other: skin 5 gives 4300, and skin 5 followed by skin 2 gives 3570, not something on
    // top of 4300.
    const std::vector<Case> cases{
        {{{0, 2}}, {255, 148, 2500.f, 30, 0}},              // SWORD
        {{{1, 3}}, {175, 1350, 2500.f, 6, 0}},              // SNIPER
        {{{2, 5}, {1, 0}}, {175 + 52, 227, 4300.f, 30, 0}}, // skin 5: G only after a gun pickup
        {{{2, 5}, {2, 2}}, {175, 148, 3570.f, 30, 0}},      // skin 5 then 2
    };
    for (int p = 0; p < kPlayers; ++p)
        for (auto [type, index] : cases[p].picks) {
            // The pick is made on the owner's client alone; the other copies can learn of it only
            // over the network. The two steps keep a second pick from landing in the same frame as
            // the first.
            peers_->Run(p, [&] { Own()->FixWeapon(type, index); });
            Step(2);
        }
    Step(10);
    for (int w = 0; w < kPlayers; ++w)
        for (int p = 0; p < kPlayers; ++p) {
            SCOPED_TRACE(w * 10 + p);
            const Stats s = peers_->Get(w, [&] { return StatsOf(Copy(kNames[p])); });
            // Gun damage, health and magazine are compared on all copies. The table's D and
            // percentDmg are not read here; single checks below cover melee damage and the bonus
            // where they matter.
            EXPECT_EQ(s.G, cases[p].expected.G);
            EXPECT_EQ(s.health, cases[p].expected.health);
            EXPECT_EQ(s.magazine, cases[p].expected.magazine);
        }
    EXPECT_EQ(peers_->Get(0, [] { return Copy(kNames[0])->damagePlayerWp; }), 255);
    EXPECT_EQ(peers_->Get(1, [] { return Copy(kNames[2])->damagePlayerGun; }), 227);
    EXPECT_EQ(peers_->Get(2, [] { return Copy(kNames[3])->percentDmg; }), 2) << "skin 5's bonus stays with skin 2";
    EXPECT_EQ(peers_->Get(2, [] { return Copy(kNames[3])->damagePlayerGun; }), 148)
        << "damage follows a skin only at the next weapon change";
}

// Player 0's fighter writes its state, client 1's copy reads it, and the copy is then written out
// again for comparison. The same route with one spoiled value must leave the copy exactly as it
// was.
TEST_F(ArenaFighterWorlds, TheStateStreamRoundTripsAndABadUpdateChangesNothing) {
    EnterAndMeet();
    // The owner's 38 values and its position, as it writes them.
    peers_->Run(0, [] {
        PlayerArena* f = Own();
        // The fields are moved off their fresh values, for example 17 bullets where a new fighter
        // has 30, so a copy that ignored the stream would be noticed.
        f->countBullet = 17;
        f->isright = false;
        f->crrTime = 0.25f;
        f->numberAttack = 2;
        f->chuyen = true;
        f->isAttack = true;
        f->countSkill = 1;
    });
    const NetArgs written = peers_->Get(0, [] {
        NetArgs out;
        EXPECT_TRUE(ViewOf(Own())->WriteStream(out));
        return out;
    });
    // Slots 0 to 37 are the fighter's values and the position starts at 38. This has to be an
    // assertion that stops the test, because the code below indexes slots up to 38.
    ASSERT_EQ(written.size(), 44u);
    // Starts high and grows by one with each reading, so no update fed in by hand carries a lower
    // number than the one before it.
    int64_t seq = 1'000'000'000;
    // Feeds one update to client 1's copy of player 0 and returns the state the copy holds
    // afterwards, whether or not the update was taken. The position is cut off, leaving the 38
    // fighter values.
    auto readOn1 = [&](const NetArgs& values) {
        return peers_->Get(1, [&] {
            NetworkView* view = ViewOf(Copy(kNames[0]));
            view->ReadStream(++seq, values, {1, 0});
            NetArgs now;
            view->WriteStream(now);
            return NetArgs(now.begin(), now.begin() + 38);
        });
    };
    const NetArgs applied = readOn1(written);
    // Side and immunity are each client's own.
    const std::vector<size_t> own{35, 36};
    for (size_t k = 0; k < 38; ++k) {
        if (std::find(own.begin(), own.end(), k) != own.end()) continue;
        EXPECT_EQ(applied[k], written[k]) << k;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One spoiled slot per case: k is the index in the stream and value is what replaces the good
    // one.
    struct Bad {
        const char* what;
        size_t k;
        NetValue value;
    };
    // The first four rows have the wrong type for their slot; the others have the right type but a
    // value that is not finite or out of range. For instance 2600 health is a proper float, yet
    // above the maximum of 2500.
    const std::vector<Bad> bad{
        {"a string for idGun", 0, NetValue("x")},
        {"a bool for countBullet", 5, NetValue(true)},
        {"an int for isright", 18, NetValue(1)},
        {"a float for isFirst", 37, NetValue(0.5f)},
        {"idGun 7", 0, NetValue(7)},
        {"NaN health", 13, NetValue(nan)},
        {"health above maximum", 13, NetValue(2600.f)},
        {"maximum 5666", 15, NetValue(5666.f)},
        {"31 bullets in 30", 5, NetValue(31)},
        {"skin 9", 34, NetValue(9)},
        {"NaN position", 38, NetValue(nan)},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        // Each case starts again from the good update, so one case's fault is not carried into the
        // next.
        NetArgs values = written;
        values[0] = 0; // a valid change the whole update would carry with it
        // Two of the cases spoil slot 0 itself and overwrite the value just put there. This second
        // change still shows whether part of the update got through.
        values[6] = 999;
        values[b.k] = b.value;
        // Compared with what the copy held after the good update, not with what was written,
        // because slots 35 and 36 differ between clients by design.
        EXPECT_EQ(readOn1(values), applied);
    }
}

// One ordinary hit fixes the reference health in first. The refused hits must then leave that
// number alone, so no reset is needed between them, and the last hit is measured from it.
TEST_F(ArenaFighterWorlds, AHitTakesTheSameCheckedAmountOnEveryCopy) {
    EnterAndMeet();
    const int a = 0, v = Opponent(0);
    // Called on the attacker's client, on its copy of the victim. The other clients learn of the
    // hit through the network.
    peers_->Run(a, [&] { Copy(kNames[v])->get_HitPlayerPVP(175, Own()->gameObject()); });
    Step(5);
    const float first = HealthOn(0, v);
    // The damage is scaled by 0.9 to 1.1 and then truncated: 175 gives 157.5 to 192.5, so 157 to
    // 192 points are lost.
    EXPECT_GE(first, 2500.f - 192.f);
    EXPECT_LE(first, 2500.f - 157.f);
    // Exact equality, not a range: a factor rolled separately on each client would pass the bounds
    // above and still let the copies drift apart.
    for (int w = 1; w < kPlayers; ++w)
        EXPECT_EQ(HealthOn(w, v), first) << w;

    // Refused everywhere: out of range, not finite, attacker 0, a team-mate's, one named by another player.
    const int m = Mate(v), third = Opponent(v) == a ? Mate(a) : Opponent(v);
    // The sender and the named attacker are kept apart so that a case can make them disagree. The
    // tail holds damage, factor and roll, in that order.
    struct Refused {
        const char* what;
        int from, attacker;
        NetArgs tail;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row breaks a single rule and keeps the rest lawful. The limits are approached closely:
    // 2111 is refused here while 2110 stands below, and factor 1.2 is refused while 1.1 is used
    // for lawful hits in later tests.
    const std::vector<Refused> refused{
        {"2111", a, a, {2111, 1.f, 0}},
        {"10^9", a, a, {1'000'000'000, 1.f, 0}},
        {"-5", a, a, {-5, 1.f, 0}},
        {"NaN factor", a, a, {100, nan, 0}},
        {"factor 1.2", a, a, {100, 1.2f, 0}},
        {"roll 150", a, a, {100, 1.f, 150}},
        {"a team-mate's", m, m, {100, 1.f, 0}},
        {"another's fighter", third, a, {100, 1.f, 0}},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        SendHit(r.from, v, r.attacker, r.tail);
        Step(3);
        for (int w = 0; w < kPlayers; ++w)
            EXPECT_EQ(HealthOn(w, v), first) << w;
    }
    // These go directly through the victim's view from a client that does not own the victim. The
    // first names attacker 0; none of the three may cost health or mark the victim dead.
    peers_->Run(a, [&] {
        NetworkView* view = ViewOf(Copy(kNames[v]));
        view->RPC("getHit_Enemy", RpcTarget::All, {100, 0, 1.f, 0});
        view->RPC("LenBangDemSo", RpcTarget::All);
        view->RPC("TangKill", RpcTarget::All, {ViewOf(Own())->viewID()});
    });
    Step(3);
    for (int w = 0; w < kPlayers; ++w) {
        EXPECT_EQ(HealthOn(w, v), first) << w;
        EXPECT_FALSE(peers_->Get(w, [&] { return Copy(kNames[v])->isDeath; }));
    }
    // The largest hit the arena deals stands.
    SendHit(a, v, a, {2110, 1.f, 0});
    Step(3);
    // The victim had 2308 to 2343 left, so 198 to 233 remain after this hit. It survives, and no
    // respawn can refill its health before the check.
    for (int w = 0; w < kPlayers; ++w)
        EXPECT_EQ(HealthOn(w, v), first - 2110.f) << w;
}

// The limit is read off the health lost: each hit is worth exactly 10, so the number of hits that
// landed is the loss divided by 10.
TEST_F(ArenaFighterWorlds, OneAttackerLandsAtMostFortyHitsASecondOnOneFighter) {
    EnterAndMeet();
    const int a = 0, v = Opponent(0);
    // All hundred are sent before the room steps once, so they fall into the same second. Forty of
    // them land, which is 400 points.
    for (int i = 0; i < 100; ++i)
        SendHit(a, v, a, {10, 1.f, 0});
    Step(5);
    for (int w = 0; w < kPlayers; ++w)
        EXPECT_EQ(HealthOn(w, v), 2500.f - 400.f) << w;
    // With the clock a second further on, one more hit counts. The loss becomes 410 and no more,
    // so the sixty refused hits were dropped and not kept for later.
    now_ += 1000;
    SendHit(a, v, a, {10, 1.f, 0});
    Step(5);
    for (int w = 0; w < kPlayers; ++w)
        EXPECT_EQ(HealthOn(w, v), 2500.f - 410.f) << w;
}

// One direct call of getHit_Enemy: the inputs, the fighter's state beforehand and the three
// results, which are the health lost, the number shown and whether it was knocked down.
struct HitCase {
    const char* what;
    int damage;
    float factor;
    int roll;
    bool shield, immune;
    float healthLost;
    int number;
    bool knockedDown;
};

// Nothing travels here. The method is called on the owner's own copy, so the arithmetic is tested
// apart from the network checks of the tests above.
TEST_F(ArenaFighterWorlds, TheHitRuleOnOneCopy) {
    EnterAndMeet();
    // Damage times factor is cut to a whole number, so 1 x 0.9 costs 0, yet a roll of 99 still
    // knocks the fighter down. The boundary lies between 95 and 96. A shield of 50 absorbs a hit
    // of 80 whole; the 30 left over do not reach the health.
    const std::vector<HitCase> cases{
        {"100 x 0.95", 100, 0.95f, 0, false, false, 95.f, 95, false},
        {"100 x 1.1", 100, 1.1f, 0, false, false, 110.f, 110, false},
        {"truncated to 0", 1, 0.9f, 99, false, false, 0.f, 0, true},
        {"roll 95 stands", 100, 1.f, 95, false, false, 100.f, 100, false},
        {"roll 96 falls", 100, 1.f, 96, false, false, 100.f, 100, true},
        {"shield 50 takes 80", 80, 1.f, 0, true, false, 0.f, 0, false},
        {"immune", 500, 1.f, 99, false, true, 0.f, 0, false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        peers_->Run(0, [&] {
            PlayerArena* f = Own();
            // One fighter serves all the cases, so health, knock-down and shown number are put
            // back first. HealthMaxPlayer is what is left and currentHealth is the full amount,
            // hence the subtraction below.
            f->HealthMaxPlayer = f->currentHealth;
            f->isNga = false;
            f->lastBloodShown = 0;
            f->isShield = c.shield;
            f->healthShield = 50.f;
            f->isMotal = c.immune;
            f->getHit_Enemy(c.damage, 0, c.factor, c.roll);
            EXPECT_EQ(f->currentHealth - f->HealthMaxPlayer, c.healthLost);
            EXPECT_EQ(f->lastBloodShown, c.number);
            EXPECT_EQ(f->isNga, c.knockedDown);
            // A shield that was broken must be switched off and empty, otherwise it would absorb
            // the next hit too.
            if (c.shield) {
                EXPECT_FALSE(f->isShield);
                EXPECT_EQ(f->healthShield, 0.f);
            }
            f->isMotal = false;
        });
    }
}

// Follows one kill from the hits to the victim's return, in stages: death on all copies, credit on
// one client, the wait at the base, and the state after the respawn.
TEST_F(ArenaFighterWorlds, AKillFellsTheVictimOnceEverywhereAndCreditsOnlyItsKiller) {
    EnterAndMeet();
    const int killer = 0, victim = Opponent(0);
    // One list per client, so a kill message or combo that turns up on the wrong client can be
    // told from one on the killer's.
    std::vector<std::vector<std::string>> feeds(kPlayers);
    std::vector<std::vector<int>> combos(kPlayers);
    for (int w = 0; w < kPlayers; ++w)
        peers_->Run(w, [&, w] {
            // The hooks are static members, yet each client sets its own and is expected to call
            // that one. The client number is captured by value because the hook is called long
            // after the loop has moved on.
            PlayerArena::SetKillLayer = [&, w](const std::string& k, int, const std::string& v, int) {
                feeds[w].push_back(k + ">" + v);
            };
            PlayerArena::SetCombo = [&, w](int c) { combos[w].push_back(c); };
        });
    // The sniper and skin 5 give the victim something to lose at the respawn, and raise its health
    // to 4300.
    peers_->Run(victim, [] {
        Own()->FixWeapon(1, 3);
        Own()->FixWeapon(2, 5);
    });
    Step(5);
    EXPECT_TRUE(peers_->Get(victim, [] { return Own()->GunButtonOn(); })) << "a gun pickup lights the gun button";
    // Each hit takes 2110 x 1.1 = 2321, so two of them (4642) already exceed 4300. The third
    // reaches a fighter that is finished and must not bring a second death or credit.
    for (int hit = 0; hit < 3; ++hit)
        SendHit(killer, victim, killer, {2110, 1.1f, 0});
    ASSERT_TRUE(StepUntil([&] { return All([&] { return Copy(kNames[victim])->isDeath; }); }, 30));
    // The death is visible before the credit has necessarily arrived, so the room runs half a
    // second more before kills are counted.
    Step(30);
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(peers_->Get(w, [] { return Own()->countKillArena; }), w == killer ? 1 : 0);
        // The kill message is shown on the killer's client and nowhere else, once for the three
        // hits.
        EXPECT_EQ(feeds[w].size(), w == killer ? 1u : 0u);
    }
    EXPECT_EQ(feeds[killer].front(), kNames[killer] + ">" + kNames[victim]);

    // At base 2 s after the death, its collider off until the end of the countdown.
    Step(120);
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        peers_->Run(w, [&] {
            PlayerArena* f = Copy(kNames[victim]);
            const float x = f->transform()->position().x;
            // The return point lies in a band two units wide at the side's own base, so it is
            // checked as a range.
            if (f->team == 0)
                EXPECT_TRUE(x >= -16.f && x <= -14.f) << x;
            else
                EXPECT_TRUE(x >= 22.f && x <= 24.f) << x;
            EXPECT_FALSE(f->gameObject()->GetComponent<engine::Collider2D>()->enabled());
        });
    }
    // The 150 steps since the death are 2.5 s at 60 steps a second. The tolerance takes in the few
    // steps it takes for the death to be noticed.
    EXPECT_NEAR(peers_->Get(victim, [] { return Own()->timeHoiSinh; }), 9.5f, 0.6f);
    // Eleven seconds of steps cover the longest remainder accepted above, 10.1 s.
    ASSERT_TRUE(StepUntil([&] { return All([&] { return !Copy(kNames[victim])->isDeath; }); }, 60 * 11));
    Step(10);
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        peers_->Run(w, [&] {
            PlayerArena* f = Copy(kNames[victim]);
            // The respawn puts the loadout back but not all that came with it: weapon, gun and
            // skin number are reset and the magazine is the starting gun's 30 instead of the
            // sniper's 6, while health refills to the skin's 4300.
            EXPECT_EQ(f->idWp, 0);
            EXPECT_EQ(f->idGun, 0);
            EXPECT_TRUE(f->isFirst);
            EXPECT_EQ(f->skinIDLocal, -1) << "the skin's look goes";
            EXPECT_EQ(f->HealthMaxPlayer, 4300.f) << "its stats stay";
            EXPECT_EQ(f->countBullet, 30);
            EXPECT_TRUE(f->gameObject()->GetComponent<engine::Collider2D>()->enabled());
        });
    }
    EXPECT_FALSE(peers_->Get(victim, [] { return Own()->GunButtonOn(); })) << "the gun button is greyed again";
    EXPECT_EQ(combos[killer], std::vector<int>{1});
}

// The combo hook is called with the length of the chain, so the list it fills tells both how many
// kills were credited and which of them belonged together.
TEST_F(ArenaFighterWorlds, KillsWithinFourSecondsBuildOneComboAndADeathWithoutAttackerCreditsNobody) {
    EnterAndMeet();
    const int killer = 0, first = Opponent(0), second = Mate(first);
    std::vector<int> combos;
    peers_->Run(killer, [&] { PlayerArena::SetCombo = [&](int c) { combos.push_back(c); }; });
    // Two hits of 2321 exceed the 2500 health of a fighter without a skin. The assertion leaves
    // the lambda and not the test, so a failed kill is reported while the lines after the call
    // still run.
    auto kill = [&](int v) {
        SendHit(killer, v, killer, {2110, 1.1f, 0});
        SendHit(killer, v, killer, {2110, 1.1f, 0});
        ASSERT_TRUE(StepUntil([&] { return All([&] { return Copy(kNames[v])->isDeath; }); }, 30));
    };
    kill(first);
    // Three seconds between the two deaths is inside the four that keep a combo alive.
    Step(60 * 3);
    kill(second);
    // The respawn takes far longer than four seconds, so by the time the first victim stands again
    // the chain has lapsed.
    ASSERT_TRUE(StepUntil([&] { return All([&] { return !Copy(kNames[first])->isDeath; }); }, 60 * 12));
    // The owner moves its fighter away from the base, and half a second lets the other copies
    // follow before the hits are sent.
    peers_->Run(first, [] { Own()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    Step(30);
    kill(first);
    Step(10);
    // The second kill continues the chain and gives 2; the third comes too late and starts again
    // at 1, though the kill count still rises to 3.
    EXPECT_EQ(combos, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(peers_->Get(killer, [] { return Own()->countKillArena; }), 3);

    // A burn's death: the victim falls on every copy, nobody is credited.
    const int burnt = Mate(killer);
    // A direct call on the victim's own client with attacker 0. It is not held to the limit for
    // hits sent by others: 5000 stands here, and the fighter falls.
    peers_->Run(burnt, [] { Own()->getHit_Enemy(5000, 0, 1.f, 0); });
    ASSERT_TRUE(StepUntil([&] { return All([&] { return Copy(kNames[burnt])->isDeath; }); }, 30));
    for (int w = 0; w < kPlayers; ++w)
        EXPECT_EQ(peers_->Get(w, [] { return Own()->countKillArena; }), w == killer ? 3 : 0) << w;
}

// A copy must obey its owner and nobody else, and even its owner only within the allowed values.
// The movement part shows the first, and the refused calls show the other two.
TEST_F(ArenaFighterWorlds, CopiesFollowTheirOwnerAndHostileCallsChangeNothing) {
    EnterAndMeet();
    peers_->Run(1, [] { Own()->OnMoveJoy(1.f, 0.f); });
    Step(60);
    // The fighter is stopped before anything is measured, so the copies have a second to catch up
    // with a position that no longer changes.
    peers_->Run(1, [] { Own()->OnStopPlayer(); });
    Step(60);
    const float x = peers_->Get(1, [] { return Own()->transform()->position().x; });
    EXPECT_GT(x, 8.f);
    for (int w = 0; w < kPlayers; ++w)
        EXPECT_NEAR(peers_->Get(w, [] { return Copy(kNames[1])->transform()->position().x; }), x, 0.5f) << w;

    // Another player's word on player 1's fighter.
    peers_->Run(2, [] {
        NetworkView* view = ViewOf(Copy(kNames[1]));
        // A pick the owner could lawfully make, as the sniper case of the loadout test does. It
        // must be refused because of who sends it.
        view->RPC("FixWeapon", RpcTarget::All, {1, 3});
        view->RPC("RefreshData", RpcTarget::All, {0, 3, 8, true, false, 0, std::string("Evil"), 0.f});
        view->RPC("SetTeamCurrent", RpcTarget::All, {1});
    });
    // Its owner's own calls out of range.
    peers_->Run(1, [] {
        NetworkView* view = ViewOf(Own());
        // Here the sender is the right one and the value is wrong, so a check of ownership alone
        // would let these through.
        view->RPC("FixWeapon", RpcTarget::All, {1, 7});
        view->RPC("FixWeapon", RpcTarget::All, {0, 8});
        view->RPC("ShowNetEmo", RpcTarget::All, {17});
    });
    Step(10);
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        peers_->Run(w, [&] {
            PlayerArena* f = Copy(kNames[1]);
            EXPECT_EQ(f->idGun, 0);
            EXPECT_EQ(f->idWp, 0);
            EXPECT_EQ(f->skinIDLocal, -1);
            EXPECT_EQ(f->team, teams_[1]);
            EXPECT_EQ(f->_emoShown, 0);
        });
    }
}

} // namespace

namespace {

// Records the charged shots and ignores the others, so the charge rule can be read as numbers
// without creating projectiles. The entries keep the order of the calls.
class RecordingShots : public ArenaShots {
  public:
    std::vector<std::pair<int, int>> charged;
    void CallBulletPistol(engine::Vector2, bool) override {}
    void ShowBulletShotGun() override {}
    void ShowbulletLaze(engine::Vector2) override {}
    void ShowBulletRM(int type, int hs) override { charged.emplace_back(type, hs); }
    void ShowBulletMusic() override {}
    void ShowBulletMusic2() override {}
    void WeaponSkill(WeaponSkillKind, int) override {}
};

// The attack event is raised on the attacker's client alone. It scans the copies it sees there,
// and the resulting hits must cost the same on all clients.
TEST_F(ArenaFighterWorlds, AttackEventsScanTheOtherSideAheadAndBehind) {
    EnterAndMeet();
    const int a = 0, ahead = Opponent(0), behind = Mate(ahead), mate = Mate(a);
    // The attacker at 6 facing right; an opponent's collider begins 1.3 ahead, another stands behind, the
    // team-mate in the ray too.
    peers_->Run(ahead, [] { Own()->transform()->SetPosition({6.f + 1.3f + 0.3f, 0.2f, 0.f}); });
    peers_->Run(behind, [] { Own()->transform()->SetPosition({6.f - 1.f, 0.2f, 0.f}); });
    // The team-mate stands closer than the opponent ahead. It must lose nothing, and it must not
    // shield the opponent behind it either.
    peers_->Run(mate, [] { Own()->transform()->SetPosition({6.5f, 0.2f, 0.f}); });
    // The scan works on the attacker's own view of the others, so their new positions have to
    // arrive first.
    Step(60);
    struct Case {
        const char* what;
        int weapon;
        bool gunForm;
        const char* event;
        const char* animation;
        // Zero means no loss at all, and 1 is a marker for one D of the weapon in hand. Other
        // values are the damage before the random factor: 262 is 175 x 1.5, truncated.
        float lostAhead, lostBehind;
    };
    // D 175 with the punch, 195 with the nunchaku; each hit sent with the factor 0.9 to 1.1.
    const std::vector<Case> cases{
        {"punch attack1: front 1.5 misses 1.3 + 0.3", 0, false, "attack1", "attack1", 0.f, 0.f},
        {"punch skill2: front 1.6 reaches 1.3", 0, false, "attack", "skill2", 262.f, 0.f},
        {"attack3 in gun form: rear 1.5, D", 0, true, "attack3", "attack3", 0.f, 175.f},
        {"nunchaku skill1: front 2 D, rear 2 D", 1, false, "attack", "skill1", 1.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float aheadBefore = HealthOn(a, ahead), behindBefore = HealthOn(a, behind),
                    mateBefore = HealthOn(a, mate);
        peers_->Run(a, [&] {
            PlayerArena* f = Own();
            f->isright = true;
            f->idWp = c.weapon;
            // Has to follow the change of idWp, as it brings damagePlayerWp in line with the
            // weapon now held.
            f->SetDataWeapon();
            f->isGun = c.gunForm;
            f->ActiveSkill(c.event, c.animation);
        });
        Step(5);
        for (int w = 0; w < kPlayers; ++w) {
            const float lostAhead = aheadBefore - HealthOn(w, ahead), lostBehind = behindBefore - HealthOn(w, behind);
            const int d = peers_->Get(a, [] { return Own()->damagePlayerWp; });
            // The lower bound is rounded down because damage is truncated. For 195 it is 175 (from
            // 175.5), and the upper bound is 214.5.
            auto within = [&](float lost, float expected) {
                if (expected == 0.f) return lost == 0.f;
                const float base = expected == 1.f ? static_cast<float>(d) : expected;
                return lost >= std::floor(base * 0.9f) && lost <= base * 1.1f;
            };
            EXPECT_TRUE(within(lostAhead, c.lostAhead)) << w << " ahead lost " << lostAhead;
            EXPECT_TRUE(within(lostBehind, c.lostBehind)) << w << " behind lost " << lostBehind;
            EXPECT_EQ(HealthOn(w, mate), mateBefore) << w;
        }
    }
}

// The shot is chosen when the charge ends but fired by a later animation event. Each case ends the
// charge, lets time pass, raises the event and compares the shot and the bullets left.
TEST_F(ArenaFighterWorlds, TheChargeReleaseFiresByTheLatchedCharge) {
    EnterAndMeet();
    struct Case {
        const char* what;
        int bullets;
        float held;
        bool power;
        std::pair<int, int> shot;
        int left;
    };
    // Each shot is a pair of type and hs. The second number is also the bullets spent, with two
    // exceptions: a single bullet still gives {0, 2}, and with power the half charge costs
    // nothing. A full charge spends 10 even with power.
    const std::vector<Case> cases{
        {"one bullet", 1, 1.f, false, {0, 2}, 0},
        {"full charge, 12", 12, 2.f, false, {2, 10}, 2},
        {"full charge, 12, power", 12, 2.f, true, {2, 10}, 2},
        {"0.5 s, 5", 5, 0.5f, false, {1, 2}, 3},
        {"0.5 s, 5, power", 5, 0.5f, true, {1, 2}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one case only. The fighter merely points to it, so the pointer is cleared
        // again before the object goes out of scope.
        RecordingShots shots;
        peers_->Run(0, [&] {
            PlayerArena* f = Own();
            f->shots = &shots;
            f->isGun = true;
            f->idGun = 5;
            f->countBullet = c.bullets;
            f->isPower = c.power;
            f->isFocus = true;
            f->crrTime = c.held;
            f->Gun6();
        });
        // The release event comes 0.2 s late, after the charge time was cleared.
        Step(12);
        peers_->Run(0, [&] {
            PlayerArena* f = Own();
            // The charge time is already gone when the event comes, so the type of shot must come
            // from what Gun6 kept.
            EXPECT_EQ(f->crrTime, 0.f);
            f->ActiveSkill("attackS", "attack3");
            EXPECT_EQ(f->countBullet, c.left);
            f->shots = nullptr;
            f->isPower = false;
        });
        ASSERT_EQ(shots.charged.size(), 1u);
        EXPECT_EQ(shots.charged[0], c.shot);
    }
}

} // namespace

namespace {

// Three rules of the owner's controls, all read on its own client: direction from the joystick,
// the limit of each side's ground, and the time in which a jump allows an air attack.
TEST_F(ArenaFighterWorlds, TheJoystickTheSidesRangeAndTheJumpWindow) {
    EnterAndMeet();
    struct Joy {
        float x;
        bool right;
        int run;
    };
    // A joystick at exactly 0 counts as right, and Run follows the direction: 0 to the left, 1 to
    // the right.
    for (const Joy& j : std::vector<Joy>{{-1.f, false, 0}, {-0.5f, false, 0}, {0.f, true, 1}, {1.f, true, 1}}) {
        SCOPED_TRACE(j.x);
        peers_->Run(0, [&] {
            Own()->OnMoveJoy(j.x, 0.f);
            EXPECT_EQ(Own()->isright, j.right);
            EXPECT_EQ(Own()->Run, j.run);
            Own()->OnStopPlayer();
        });
    }
    // Each side's range; depth from where it was put.
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] { Own()->transform()->SetPosition({Own()->team != 0 ? 30.f : -20.f, 0.2f, 0.f}); });
    Step(1);
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] {
            const engine::Vector3 p = Own()->transform()->position();
            // Put at 30 and -20, outside the ground, the fighters are back at 24 and -16 after one
            // step.
            EXPECT_EQ(p.x, Own()->team != 0 ? 24.f : -16.f);
            // The depth is a hundredth of the x the fighter was put at: 30 gives 0.3 and -20 gives
            // -0.2. Taken after the limit it would have been 0.24 and -0.16.
            EXPECT_FLOAT_EQ(p.z, Own()->team != 0 ? 0.3f : -0.2f);
        });
    // The air attack may start from 0.05 s after the press for 0.3 s.
    peers_->Run(0, [] { Own()->OnclickJump(); });
    // Entry i is the state after i + 1 frames at 60 a second, so entry 3 is 4 / 60 = 0.067 s. The
    // frames at exactly 0.05 and 0.35 s are left unchecked, as rounding could tip them either way.
    std::vector<bool> window;
    for (int frame = 1; frame <= 24; ++frame) {
        Step(1);
        window.push_back(peers_->Get(0, [] { return Own()->isJumping; }));
    }
    EXPECT_FALSE(window[1]) << "0.033 s";
    EXPECT_TRUE(window[3]) << "0.067 s";
    EXPECT_TRUE(window[19]) << "0.333 s";
    EXPECT_FALSE(window[21]) << "0.367 s";
    EXPECT_GT(peers_->Get(0, [] { return Own()->transform()->position().y; }), 0.2f) << "in the air";
    // isJump lasts until the landing, whereas isJumping marks just the short attack window, which
    // is why the two are tested separately.
    ASSERT_TRUE(StepUntil(
        [&] { return peers_->Get(0, [] { return !Own()->isJump && Own()->transform()->position().y <= 0.2f; }); },
        120));
    EXPECT_FLOAT_EQ(peers_->Get(0, [] { return Own()->transform()->position().y; }), 0.2f);
}

// Presses are made on player 1's client and judged on all copies; the stun rule is judged on its
// own client.
TEST_F(ArenaFighterWorlds, PressesSwapFormsOnEveryCopyAndTheActionEnds) {
    EnterAndMeet();
    peers_->Run(1, [] { Own()->OnclickGun(); });
    Step(3);
    EXPECT_TRUE(All([] { return Copy(kNames[1])->isGun; })) << "a gun press swaps to the gun form";
    peers_->Run(1, [] { Own()->OnclickAttack(); });
    Step(3);
    EXPECT_TRUE(All([] { return !Copy(kNames[1])->isGun && Copy(kNames[1])->isAttack; }))
        << "an attack in the gun form is a melee attack";
    // The attack has to end by itself on all copies before the skills are tried, or a refusal
    // could be due to the attack still running.
    ASSERT_TRUE(StepUntil([&] { return All([] { return !Copy(kNames[1])->isAttack; }); }, 120));
    // Skill 3 while stunned, not skill 1.
    peers_->Run(1, [] {
        Own()->isSock = true;
        NetworkView* view = ViewOf(Own());
        // No step lies between call and check, so this relies on a call to all clients running on
        // the sender at once.
        view->RPC("OnclickSkill1", RpcTarget::All, {false});
        EXPECT_FALSE(Own()->isSkill1);
        view->RPC("OnclickSkill3", RpcTarget::All, {false});
        EXPECT_TRUE(Own()->isSkill3);
        Own()->isSock = false;
    });
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(1, [] { return !Own()->isSkill3; }); }, 120));
}

} // namespace

namespace {

// Repeats movement and two full rounds of death and respawn under poor conditions. Late or
// reordered news must neither fell the victim again nor leave it short of health.
TEST_F(ArenaFighterWorlds, OverADelayingLossyNetworkCopiesFollowAndEachKillFellsOnce) {
    EnterAndMeet();
    // Set after the room is complete, so the faults disturb the play and not the joining.
    hub_->SetFaults({.delayPolls = 18, .streamDropChance = 0.3, .reorderStreams = true}); // about 300 ms
    peers_->Run(1, [] { Own()->OnMoveJoy(1.f, 0.f); });
    Step(90);
    peers_->Run(1, [] { Own()->OnStopPlayer(); });
    // One second is over three times the delay, enough for the final position to reach the copies.
    Step(60);
    const float x = peers_->Get(1, [] { return Own()->transform()->position().x; });
    for (int w = 0; w < kPlayers; ++w)
        EXPECT_NEAR(peers_->Get(w, [] { return Copy(kNames[1])->transform()->position().x; }), x, 0.5f) << w;

    const int killer = 0, victim = Opponent(0);
    for (int kill = 0; kill < 2; ++kill) {
        peers_->Run(victim, [] { Own()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
        Step(60);
        SendHit(killer, victim, killer, {2110, 1.1f, 0});
        SendHit(killer, victim, killer, {2110, 1.1f, 0});
        // Longer than the 30 steps used elsewhere: the hit has to travel to the victim's owner and
        // the death back, about 36 polls of delay in all.
        ASSERT_TRUE(StepUntil([&] { return All([&] { return Copy(kNames[victim])->isDeath; }); }, 120));
        ASSERT_TRUE(StepUntil([&] { return All([&] { return !Copy(kNames[victim])->isDeath; }); }, 60 * 14));
    }
    Step(60);
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        // Counted on each client's copy. A death told late and taken for a new one would make this
        // 3.
        EXPECT_EQ(peers_->Get(w, [&] { return Copy(kNames[victim])->countDeath; }), 2);
        EXPECT_EQ(peers_->Get(w, [] { return Own()->countKillArena; }), w == killer ? 2 : 0);
        EXPECT_EQ(peers_->Get(w, [&] { return Copy(kNames[victim])->HealthMaxPlayer; }), 2500.f);
    }
}

} // namespace
