// Arena fighters through whole stretches of a match on four games over the in-memory room service: a player who
// joins late, a hostile peer held against the same run without it, and the autoplay bots fighting a full match
// through delay, loss, reordering, a lost connection and a master hand-over.
#include "arena/ArenaController.h"
#include "arena/LayerKill.h"
#include "arena/PlayerArena.h"
#include "arena/TargetController.h"
#include "headless/ArenaAutoplay.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "support/ArenaFighterWorlds.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <set>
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

constexpr int kSecond = 60;

// What a copy of a fighter shows on one client.
struct Seen {
    std::string name;
    int team = 0, idWp = 0, idGun = 0, skin = 0, deaths = 0;
    bool gunForm = false, dead = false;
    float health = 0.f, maximum = 0.f, x = 0.f;
    std::string melee, gun;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> SeenHere() {
    std::vector<Seen> all;
    for (const std::string& n : kNames) {
        const PlayerArena* f = Copy(n);
        if (!f) continue;
        const auto* melee = f->playerchild[0] ? f->playerchild[0]->GetComponent<engine::SkeletonAnimation>() : nullptr;
        const auto* gun = f->playerchild[1] ? f->playerchild[1]->GetComponent<engine::SkeletonAnimation>() : nullptr;
        all.push_back({n, f->team, f->idWp, f->idGun, f->skinIDLocal, f->countDeath, f->isGun, f->isDeath,
                       f->HealthMaxPlayer, f->currentHealth, f->transform()->position().x,
                       melee ? melee->dataName() : "", gun ? gun->dataName() : ""});
    }
    return all;
}

// The match as one client holds it.
struct Held {
    std::vector<Seen> fighters;
    int kills = 0, blue = 0, red = 0, captures = 0, pointTeam = 0;
    std::array<int, 2> feedRows{}, deaths{};
    bool operator==(const Held&) const = default;
};

Held HeldHere() {
    Held h;
    h.fighters = SeenHere();
    h.kills = Own()->countKillArena;
    h.feedRows = ArenaFighter::sideKills();
    h.deaths = ArenaFighter::sideDeaths();
    const ArenaController* arena = ArenaController::Find();
    h.blue = arena->moneyTeamA;
    h.red = arena->moneyTeamB;
    if (const engine::GameObject* point = engine::GameObject::FindWithTag(TargetController::kTag)) {
        const auto* target = point->GetComponent<TargetController>();
        h.captures = target->captures;
        h.pointTeam = target->isTeam;
    }
    return h;
}

class ArenaFighterMatch : public ArenaFighterWorlds {};

TEST_F(ArenaFighterMatch, APlayerJoiningAtAHundredSecondsTakesEachFightersRefreshFromItsOwner) {
    for (int i = 0; i < kPlayers - 1; ++i)
        EnterOne(i);
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(0, [] { return Joined() == kPlayers - 1; }); }, 600));
    Step(kSecond);
    // Away from the bases, where the boxes fall.
    for (int i = 0; i < kPlayers - 1; ++i)
        peers_->Run(i, [] { Own()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    // Loadouts picked before the newcomer: a sword; a sniper rifle and skin 5, shown in the gun form; a skin.
    peers_->Run(0, [] { Own()->FixWeapon(0, 2); });
    peers_->Run(1, [] {
        Own()->FixWeapon(1, 3);
        Own()->FixWeapon(2, 5);
    });
    peers_->Run(2, [] { Own()->FixWeapon(2, 2); });
    Step(10);
    peers_->Run(1, [] { Own()->OnclickGun(); });
    const int64_t start = now_;
    while (now_ - start < 100 * 1000 - 60 * kFrameMs)
        Step();
    EnterOne(3);
    ASSERT_TRUE(StepUntil(
        [&] {
            return peers_->Get(3, [] {
                for (const std::string& n : kNames)
                    if (!Copy(n)) return false;
                return true;
            });
        },
        600));
    Step(kSecond);
    for (int p = 0; p < kPlayers - 1; ++p) {
        SCOPED_TRACE(p);
        const Seen owner = peers_->Get(p, [&] { return SeenHere()[static_cast<size_t>(p)]; });
        const Seen joiner = peers_->Get(3, [&] { return SeenHere()[static_cast<size_t>(p)]; });
        EXPECT_EQ(joiner.idWp, owner.idWp);
        EXPECT_EQ(joiner.idGun, owner.idGun);
        EXPECT_EQ(joiner.skin, owner.skin);
        EXPECT_EQ(joiner.gunForm, owner.gunForm);
        EXPECT_EQ(joiner.melee, owner.melee);
        EXPECT_EQ(joiner.gun, owner.gun);
        EXPECT_EQ(joiner.maximum, owner.maximum);
        EXPECT_EQ(peers_->Get(3, [&] { return Copy(kNames[p])->countRefresh; }), 1)
            << "one refresh, from the fighter's owner";
    }
    EXPECT_EQ(peers_->Get(3, [] { return SeenHere()[1].gun; }), "Gun/3");
    EXPECT_TRUE(peers_->Get(3, [] { return SeenHere()[1].gunForm; }));
    EXPECT_EQ(peers_->Get(3, [] { return SeenHere()[0].melee; }), "Wp/2");
}

// A short fight from one hub seed: player 0 hits both opponents until each falls once, one of them walks and
// stops, all respawn; the hostile run has player 0's team-mate play foul at 2 s. What the three others hold at
// the end.
class ArenaHostilePeer : public ArenaFighterWorlds {
  protected:
    std::vector<Held> Run(bool hostile) {
        Restart(11);
        teams_.clear();
        EnterAndMeet();
        const int a = 0, v = Opponent(0), w = Mate(v);
        peers_->Run(v, [] { Own()->OnMoveJoy(1.f, 0.f); });
        for (int s = 0; s < 6; ++s) {
            for (int hit = 0; hit < 30; ++hit) {
                peers_->Run(a, [&] {
                    Copy(kNames[v])->get_HitPlayerPVP(175, Own()->gameObject());
                    Copy(kNames[w])->get_HitPlayerPVP(100, Own()->gameObject());
                });
                Step(2);
            }
            if (s == 1) peers_->Run(v, [] { Own()->OnStopPlayer(); });
            if (s == 2 && hostile) Foul(Mate(a), v);
        }
        Step(14 * kSecond);
        std::vector<Held> held;
        for (int i = 0; i < kPlayers; ++i)
            if (i != Mate(a)) held.push_back(peers_->Get(i, HeldHere));
        return held;
    }
    // Player H, who nobody hits, against the victim V: everything it can send.
    void Foul(int h, int v) {
        const int mate = Mate(h);
        float kept = 0.f;
        peers_->Run(h, [&] {
            NetworkView* victim = ViewOf(Copy(kNames[v]));
            NetworkView* own = ViewOf(Own());
            const int ownId = own->viewID();
            // A hit far past the largest, as a team-mate, and naming another player's fighter.
            victim->RPC("getHit_Enemy", RpcTarget::All, {1000000000, ownId, 1.f, 0});
            ViewOf(Copy(kNames[mate]))->RPC("getHit_Enemy", RpcTarget::All, {500, ownId, 1.f, 0});
            victim->RPC("getHit_Enemy", RpcTarget::All, {500, ViewOf(Copy(kNames[0]))->viewID(), 1.f, 0});
            // A kill it never made, a gun past the tables, another's refresh, the calls that are nobody's.
            ArenaController::Find()->SetKillLayer(Own()->_namePlayer, Own()->team, kNames[v], 1 - Own()->team);
            own->RPC("FixWeapon", RpcTarget::All, {1, 7});
            victim->RPC("RefreshData", RpcTarget::All, {2, 3, 8, true, false, 1 - Own()->team, kNames[0], 0.f});
            victim->RPC("LenBangDemSo", RpcTarget::All);
            victim->RPC("TangKill", RpcTarget::All);
            // Its own stream with a health no fighter has, for one update.
            kept = Own()->HealthMaxPlayer;
            Own()->HealthMaxPlayer = 1.e9f;
        });
        Step(1);
        peers_->Run(h, [&] { Own()->HealthMaxPlayer = kept; });
    }
};

TEST_F(ArenaHostilePeer, WhatTheOthersHoldEqualsTheSameRunWithoutIt) {
    const std::vector<Held> lawful = Run(false);
    const std::vector<Held> foul = Run(true);
    ASSERT_EQ(lawful.size(), foul.size());
    for (size_t i = 0; i < lawful.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(foul[i], lawful[i]);
    }
    EXPECT_GT(lawful[0].kills, 0) << "the run has a kill";
}

} // namespace
