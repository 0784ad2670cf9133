// The real co-op fighter's shots on two games over the hub: a press plays the gun's attack on both copies of the
// fighter, and each client's copy sends its shot, so each client makes the shot twice with the two senders' view
// ids and each copy uses a bullet for each; the charge gun's release by its bullets and charge.
#include "support/CoopFighterFixture.h"

#include "defense/BulletPlayerPUN2.h"
#include "platform/net/RoomService.h"
#include "platform/net/ViewIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace testing_support;

namespace {

// Each world's co-op shots by view id, with their damage, as they appear.
struct ShotLog {
    std::map<int, int> damage[2];
    void Note(FighterMatch& m) {
        for (int i = 0; i < 2; ++i)
            m.p.Run(i, [&] {
                for (BulletPlayerPUN2* b : engine::FindObjectsOfType<BulletPlayerPUN2>())
                    damage[i].emplace(b->ViewID(), b->damageBullet);
            });
    }
    void Step(FighterMatch& m, int frames) {
        for (int f = 0; f < frames; ++f) {
            m.p.Step();
            Note(m);
        }
    }
    std::set<int> Ids(int i) const {
        std::set<int> ids;
        for (const auto& [id, d] : damage[i])
            ids.insert(id);
        return ids;
    }
    std::map<int, int> Senders(int i) const {
        std::map<int, int> n;
        for (const auto& [id, d] : damage[i])
            ++n[engine::net::ActorOfView(id)];
        return n;
    }
};

int Actor(FighterMatch& m, int i) {
    return m.p.Get(i, [] { return engine::net::RoomService::Get().LocalActor(); });
}

TEST(CoopFighterShots, APistolShotPlaysOnBothCopiesAndIsMadeTwiceOnEachClient) {
    FighterMatch m({3, 1, 0, 1});
    ASSERT_TRUE(m.ok);
    // No refill during the case: every bullet that goes is a shot's.
    m.p.Run(0, [] { Own()->CancelInvoke("TinhBullet"); });
    const int before = m.p.Get(0, [] { return Own()->countBullet; });
    ASSERT_GT(before, 10);
    ShotLog log;
    // The gun button held a third of a second: the gun comes out and fires.
    for (int f = 0; f < 20; ++f) {
        m.p.Run(0, [] { Own()->OnclickGun(); });
        log.Step(m, 1);
    }
    log.Step(m, 90);
    const std::map<int, int> senders = log.Senders(0);
    ASSERT_EQ(senders.size(), 2u) << "a shot from each client's copy";
    const int shots = senders.begin()->second;
    EXPECT_GE(shots, 1);
    SCOPED_TRACE(testing::Message() << shots << " shots a client");
    EXPECT_EQ(senders, (std::map<int, int>{{Actor(m, 0), shots}, {Actor(m, 1), shots}}));
    EXPECT_EQ(log.Ids(1), log.Ids(0));
    const int g = m.p.Get(0, [] { return Own()->damagePlayerGun; });
    for (int i = 0; i < 2; ++i)
        for (const auto& [id, d] : log.damage[i])
            EXPECT_EQ(d, g) << i;
    // Every shot call the owner's copy received used one of its bullets.
    EXPECT_EQ(m.p.Get(0, [] { return Own()->countBullet; }), before - 2 * shots);
}

TEST(CoopFighterShots, TheChargeGunsReleaseByItsBulletsAndCharge) {
    struct Case {
        const char* name;
        int bullets;
        bool power;
        int hs;   // of the released shot, 0: none
        int left; // bullets after the release
    };
    const Case cases[] = {
        {"no bullet", 0, false, 0, 0},
        {"one bullet", 1, false, 2, 0},
        {"full with twelve, under Power", 12, true, 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterMatch m({3, 1, 5, 1});
        ASSERT_TRUE(m.ok);
        // No refill on either copy: the bullets are the case's.
        for (int i = 0; i < 2; ++i)
            m.p.Run(i, [] {
                for (PlayerPUN* f : engine::FindObjectsOfType<PlayerPUN>())
                    f->CancelInvoke("TinhBullet");
            });
        // Held past the two seconds that fill the charge. The other copy takes its charge and bullets from the
        // owner's stream, and its release shot comes a little after the owner's: an update sent after the owner's
        // release (its bullets spent) could reach it first. Near the end of the hold the streams stop, so each copy
        // lets go with the charge and bullets it holds, whenever the match began.
        for (int f = 0; f < 150; ++f) {
            if (f == 140) m.hub->SetFaults({.streamDropChance = 1.0});
            m.p.Run(0, [] { Own()->OnclickGun(); });
            m.p.Step();
        }
        for (int i = 0; i < 2; ++i)
            m.p.Run(i, [&] {
                for (PlayerPUN* f : engine::FindObjectsOfType<PlayerPUN>()) {
                    f->countBullet = c.bullets;
                    f->isPower = c.power;
                }
            });
        ShotLog log;
        log.Note(m);
        const std::set<int> earlier[2] = {log.Ids(0), log.Ids(1)};
        m.p.Run(0, [] { Own()->Gun6(); });
        log.Step(m, 60);
        const int g = m.p.Get(0, [] { return Own()->damagePlayerGun; });
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            std::vector<int> released;
            for (const auto& [id, d] : log.damage[i])
                if (!earlier[i].count(id)) released.push_back(d);
            if (c.hs == 0) {
                EXPECT_TRUE(released.empty());
                continue;
            }
            // One from each client's copy.
            EXPECT_EQ(released, (std::vector<int>{g * c.hs / 2, g * c.hs / 2}));
        }
        EXPECT_EQ(m.p.Get(0, [] { return Own()->countBullet; }), c.left);
        EXPECT_EQ(m.p.Get(0, [] { return Own()->crrTime; }), 0.f);
    }
}

int Live(FighterMatch& m, int i) {
    return m.p.Get(i, [] { return static_cast<int>(engine::FindObjectsOfType<BulletPlayerPUN2>().size()); });
}

TEST(CoopFighterShots, TheShotgunsVolleyComesFromEachClientsCopy) {
    FighterMatch m({3, 1, 2, 1});
    ASSERT_TRUE(m.ok);
    m.p.Run(0, [] { Own()->CancelInvoke("TinhBullet"); });
    const int before = m.p.Get(0, [] { return Own()->countBullet; });
    ShotLog log;
    for (int f = 0; f < 20; ++f) {
        m.p.Run(0, [] { Own()->OnclickGun(); });
        log.Step(m, 1);
    }
    log.Step(m, 60);
    const std::map<int, int> senders = log.Senders(0);
    ASSERT_EQ(senders.size(), 2u);
    const int pellets = senders.begin()->second;
    EXPECT_EQ(pellets % 7, 0) << "whole volleys";
    EXPECT_GE(pellets, 7);
    EXPECT_EQ(senders, (std::map<int, int>{{Actor(m, 0), pellets}, {Actor(m, 1), pellets}}));
    EXPECT_EQ(log.Ids(1), log.Ids(0));
    EXPECT_EQ(m.p.Get(0, [] { return Own()->countBullet; }), before - pellets / 7) << "a bullet a volley";
}

TEST(CoopFighterShots, TheWhipThrowsItsEightBladesOnceOnEachClientAndCallsThemBack) {
    FighterMatch m({10, 1, 0, 1});
    ASSERT_TRUE(m.ok);
    ShotLog log;
    m.p.Run(0, [] { Own()->OnclickSkill2(); });
    int most[2] = {0, 0};
    for (int f = 0; f < 240; ++f) {
        log.Step(m, 1);
        for (int i = 0; i < 2; ++i)
            most[i] = std::max(most[i], Live(m, i));
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.Senders(i), (std::map<int, int>{{Actor(m, 0), 8}})) << "the master's throw alone";
        EXPECT_EQ(most[i], 8);
        EXPECT_EQ(Live(m, i), 0) << "called back and gone";
    }
    EXPECT_EQ(log.Ids(1), log.Ids(0));
}

TEST(CoopFighterShots, TheBladesLongSwordLetsSixBladesGoOnEachClientFromTheOwnersSummons) {
    FighterMatch m({9, 1, 0, 1});
    ASSERT_TRUE(m.ok);
    ShotLog log;
    m.p.Run(0, [] { Own()->OnclickSkill3(); });
    log.Step(m, 10 * 60);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.Senders(i), (std::map<int, int>{{Actor(m, 0), 6}}));
    }
    EXPECT_EQ(log.Ids(1), log.Ids(0));
}

} // namespace
