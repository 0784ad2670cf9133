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
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"
#include "support/ArenaFighterWorlds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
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
constexpr int kLoss = 60;
// Before the bots, who go for the point, can have held it the 90 s that end a match.
constexpr int kHandOver = 150;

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
    int kills = 0, blue = 0, red = 0, pointTeam = 0;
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
    h.pointTeam = arena->isTeam;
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

    // The newcomer never heard the calls sent before it came, yet follows a held attack's chain like the others.
    std::vector<std::string> chain;
    for (int f = 0; f < 150; ++f) {
        peers_->Run(1, [] { Own()->OnclickAttack(); });
        Step();
        const std::string now = peers_->Get(3, [] {
            const engine::SkeletonAnimation* sk = Copy(kNames[1])->skeletonAnimationHead.get();
            return sk ? sk->AnimationName() : std::string();
        });
        if (now != "idle" && (chain.empty() || chain.back() != now)) chain.push_back(now);
    }
    ASSERT_GE(chain.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(chain.begin(), chain.begin() + 4),
              (std::vector<std::string>{"attack1", "attack2", "attack3", "attack4"}));
}

// Two players come into the room a twentieth of a second apart over a slow network, so the first one's fighter meets
// the second before its own side is chosen and refreshes the newcomer with no name yet, and so with no side (here
// the first is red: taken for blue, it would stay blue on the newcomer for good). Every copy takes the loadout, then
// the side and name its owner chose, and no client takes that honest refresh for a hostile one.
TEST_F(ArenaFighterMatch, FightersThatMeetBeforeTheirSidesAreChosenEndWithTheSidesTheirOwnersChose) {
    for (int i : {0, 1})
        EnterOne(i);
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(0, [] { return Joined() == 2; }); }, 600));
    for (int w = 0; w < kPlayers; ++w)
        peers_->Run(w, [] { engine::Log::StartCapture(); });
    // A tenth of a second on the way, and the second newcomer a twentieth of one after the first: the first's side
    // takes a round trip to be chosen.
    hub_->SetFaults({.delayPolls = 6});
    for (int i : {2, 3}) {
        peers_->Run(i, [] {
            GameManager::totalCoin = 25000;
            ArenaController::modePlay = 0;
            engine::SceneManager::LoadScene("GamePlayArena");
        });
        Step(3);
    }
    // A fighter still without a name when someone comes after it has refreshed that newcomer without one.
    std::map<int, int> playersAtFirst;
    std::set<int> unnamed;
    const auto everyNameKnown = [] {
        for (const std::string& n : kNames)
            if (!Copy(n)) return false;
        return true;
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            for (int i : {2, 3}) {
                const auto [named, players] = peers_->Get(i, [] {
                    const engine::net::Room* room = engine::net::RoomService::Get().CurrentRoom();
                    return std::pair{!Own() || !Own()->_namePlayer.empty(), room ? room->PlayerCount() : 0};
                });
                if (named) continue;
                playersAtFirst.try_emplace(i, players);
                if (players > playersAtFirst[i]) unnamed.insert(i);
            }
            return All(everyNameKnown);
        },
        600));
    ASSERT_FALSE(unnamed.empty()) << "every fighter had its side before it met a newcomer";
    Step(kSecond);
    for (int p = 0; p < kPlayers; ++p) {
        const int team = peers_->Get(p, [] { return Own()->team; });
        for (int w = 0; w < kPlayers; ++w) {
            SCOPED_TRACE(w * 10 + p);
            EXPECT_EQ(peers_->Get(w, [&] { return Copy(kNames[p])->team; }), team);
        }
    }
    for (const int early : unnamed) {
        const int newcomer = early == 2 ? 3 : 2;
        SCOPED_TRACE(early);
        EXPECT_GE(peers_->Get(newcomer, [&] { return Copy(kNames[early])->countRefresh; }), 1)
            << "the newcomer took the refresh sent without a name";
    }
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        peers_->Run(w, [] {
            engine::Log::StopCapture();
            for (const char* fault : {"outside the name rule", "its side is set once", "for another side"})
                EXPECT_FALSE(engine::Log::CapturedContains(fault)) << fault;
        });
    }
}

// On the calling world: the copy of the fighter of the player with that actor number.
PlayerArena* CopyOfActor(int actor) {
    for (const auto& f : ArenaFighter::listPlayerArena())
        if (f && f->gameObject()->GetComponent<NetworkView>()->ownerActor() == actor)
            return dynamic_cast<PlayerArena*>(f.get());
    return nullptr;
}

// A player without a name, which every client refuses to show, refreshes with an empty one all match long. Its
// fighter picks a sniper rifle and a skin, falls and respawns: every copy takes the respawn's fresh loadout, a
// newcomer after it takes it too over the picks it hears of first, and back at the point alone the fighter takes it
// on every client.
TEST_F(ArenaFighterMatch, AnUnnamedFightersRefreshesReachEveryCopyAndAfterItsRespawnItTakesThePoint) {
    constexpr int kUnnamed = 1, kNewcomer = 3;
    peers_->Run(kUnnamed, [] { GameManager::userName.clear(); });
    for (int i = 0; i < kNewcomer; ++i)
        EnterOne(i);
    ASSERT_TRUE(StepUntil(
        [&] {
            for (int i = 0; i < kNewcomer; ++i)
                if (peers_->Get(i, [] { return Joined(); }) != kNewcomer) return false;
            return true;
        },
        600));
    Step(kSecond);
    const int actor = peers_->Get(kUnnamed, [] { return engine::net::RoomService::Get().LocalActor(); });
    const int team = peers_->Get(kUnnamed, [] { return Own()->team; });
    int opponent = -1;
    for (int i = 0; i < kNewcomer; ++i)
        if (peers_->Get(i, [] { return Own()->team; }) != team) opponent = i;
    ASSERT_GE(opponent, 0);
    for (int i = 0; i < kNewcomer; ++i)
        peers_->Run(i, [] { Own()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    peers_->Run(kUnnamed, [] {
        Own()->FixWeapon(1, 3);
        Own()->FixWeapon(2, 5);
    });
    Step(30);
    for (int hit = 0; hit < 3; ++hit)
        peers_->Run(opponent, [&] {
            ViewOf(CopyOfActor(actor))->RPC("getHit_Enemy", RpcTarget::All, {2110, ViewOf(Own())->viewID(), 1.1f, 0});
        });
    const auto onEach = [&](int worlds, auto&& f) {
        for (int w = 0; w < worlds; ++w)
            if (!peers_->Get(w, [&] { return f(CopyOfActor(actor)); })) return false;
        return true;
    };
    ASSERT_TRUE(StepUntil([&] { return onEach(kNewcomer, [](PlayerArena* f) { return f->isDeath; }); }, 60));
    ASSERT_TRUE(StepUntil([&] { return onEach(kNewcomer, [](PlayerArena* f) { return !f->isDeath; }); }, 60 * 13));
    EnterOne(kNewcomer);
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(kNewcomer, [&] { return CopyOfActor(actor) != nullptr; }); }, 600));
    Step(kSecond);
    for (int w = 0; w < kPlayers; ++w) {
        SCOPED_TRACE(w);
        peers_->Run(w, [&] {
            const PlayerArena* f = CopyOfActor(actor);
            EXPECT_TRUE(f->_namePlayer.empty());
            EXPECT_EQ(f->team, team);
            EXPECT_EQ(f->idGun, 0);
            EXPECT_EQ(f->skinIDLocal, -1);
            EXPECT_TRUE(f->isFirst);
        });
    }

    // Everybody else away from the point, the unnamed fighter on it.
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [&] { Own()->transform()->SetPosition({i == kUnnamed ? 0.f : 8.f, 0.2f, 0.f}); });
    const int holder = team != 0 ? 1 : 2;
    ASSERT_TRUE(StepUntil(
        [&] {
            return All([&] {
                const engine::GameObject* point = engine::GameObject::FindWithTag(TargetController::kTag);
                return point && point->GetComponent<TargetController>()->isTeam == holder;
            });
        },
        60 * 8));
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

// Every player's bot through a whole match, to its end by the point or the clock, while the network delays (0 to
// 300 ms, changing every 10 s), loses and reorders stream updates, a player's connection is lost at 60 s and the
// master's at 300 s, which hands the room over. Every 30 s the bots stand still for a moment: 1 s after, each
// copy stands within 0.5 of its owner.
TEST_F(ArenaFighterMatch, BotsPlayAWholeMatchThroughAnUnreliableNetworkALostPlayerAndAHandOver) {
    EnterAndMeet();
    std::vector<bool> present(kPlayers, true);
    int paid = 0;
    for (int w = 0; w < kPlayers; ++w)
        peers_->Run(w, [&] {
            const ArenaController* arena = ArenaController::Find();
            paid += arena->stakePaid ? arena->stakeTaken : 0;
        });
    // Kills as each killer's own client counts them; the lost player's up to its loss.
    std::vector<int> kills(kPlayers, 0);
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] { headless::ArenaAutoplay::Start(); });
    std::mt19937 rng(5);
    std::vector<std::multiset<std::string>> feeds(kPlayers);
    std::vector<std::vector<engine::WeakRef<LayerKill>>> rows(kPlayers);
    const auto collectFeeds = [&] {
        for (int w = 0; w < kPlayers; ++w)
            if (present[w])
                peers_->Run(w, [&] {
                    auto& known = rows[w];
                    std::erase_if(known, [](const auto& r) { return !r; });
                    for (LayerKill* row : engine::FindObjectsOfType<LayerKill>()) {
                        if (std::any_of(known.begin(), known.end(), [&](const auto& r) { return r.get() == row; }))
                            continue;
                        known.emplace_back(row);
                        feeds[w].insert(row->txtKiller->text() + ">" + row->txtVictim->text());
                    }
                });
    };
    const auto hold = [&](bool on) {
        for (int w = 0; w < kPlayers; ++w)
            if (present[w]) peers_->Run(w, [on] { headless::ArenaAutoplay::Running()->hold = on; });
    };
    const auto masterWorld = [&] {
        int master = 0;
        for (int w = 0; w < kPlayers && master == 0; ++w)
            if (present[w])
                master = peers_->Get(w, [] { return engine::net::RoomService::Get().CurrentRoom()->masterActor; });
        for (int w = 0; w < kPlayers; ++w)
            if (present[w] && peers_->Get(w, [] { return engine::net::RoomService::Get().LocalActor(); }) == master)
                return w;
        return -1;
    };
    int checkedStops = 0, dropped = -1, oldMaster = -1;
    const auto allEnded = [&] {
        for (int w = 0; w < kPlayers; ++w)
            if (present[w] && !peers_->Get(w, [] { return ArenaController::Find()->isEnd; })) return false;
        return true;
    };
    int second = 1;
    for (; second <= 660 && !allEnded(); ++second) {
        if (second % 10 == 0)
            hub_->SetFaults(
                {.delayPolls = static_cast<int>(rng() % 19), .streamDropChance = 0.2, .reorderStreams = true});
        if (second == kLoss) {
            // A player's connection is lost; the others play on.
            const int master = masterWorld();
            dropped = master == kPlayers - 1 ? kPlayers - 2 : kPlayers - 1;
            kills[dropped] = peers_->Get(dropped, [] { return Own()->countKillArena; });
            hub_->DropClient(dropped + 1);
            present[dropped] = false;
        }
        if (second == kHandOver) {
            // The master leaves mid-match: another client takes the room over.
            oldMaster = masterWorld();
            kills[oldMaster] = peers_->Get(oldMaster, [] { return Own()->countKillArena; });
            hub_->DropClient(oldMaster + 1);
            present[oldMaster] = false;
        }
        if (second % 30 == 20) {
            hold(true);
            Step(kSecond);
            std::map<std::string, float> owners;
            for (int w = 0; w < kPlayers; ++w)
                if (present[w])
                    peers_->Run(w, [&] {
                        const PlayerArena* me = Own();
                        if (!me->isDeath && me->transform()->position().y <= 0.2f)
                            owners[me->_namePlayer] = me->transform()->position().x;
                    });
            for (int w = 0; w < kPlayers; ++w)
                if (present[w])
                    peers_->Run(w, [&] {
                        for (const auto& [name, x] : owners) {
                            const PlayerArena* copy = Copy(name);
                            if (!copy || copy->isDeath || copy == Own()) continue;
                            EXPECT_NEAR(copy->transform()->position().x, x, 0.5f)
                                << name << " on " << w << " at " << second;
                            ++checkedStops;
                        }
                    });
            hold(false);
        }
        for (int f = 0; f < kSecond; f += 30) {
            Step(30);
            collectFeeds();
        }
    }
    hub_->SetFaults({});
    Step(3 * kSecond);

    for (int w = 0; w < kPlayers; ++w)
        if (present[w])
            peers_->Run(w, [w] {
                const ArenaController* arena = ArenaController::Find();
                EXPECT_TRUE(arena->isEnd) << w << " clock " << arena->ClockValue() << " code " << arena->endCode
                                          << " point " << arena->isTeam << " hold " << arena->timeTeam;
            });
    ASSERT_TRUE(allEnded());
    EXPECT_GT(checkedStops, 5);
    ASSERT_GE(oldMaster, 0) << "the match still ran at the hand-over; it ended at " << second << " code "
                            << peers_->Get(0, [] { return ArenaController::Find()->endCode; });
    const int newMaster = masterWorld();
    EXPECT_NE(newMaster, oldMaster);
    EXPECT_TRUE(present[newMaster]);

    std::vector<int> remaining;
    for (int w = 0; w < kPlayers; ++w)
        if (present[w]) remaining.push_back(w);
    const int first = remaining.front();
    const Held reference = peers_->Get(first, HeldHere);
    const int endCode = peers_->Get(first, [] { return ArenaController::Find()->endCode; });
    int received = 0;
    for (int w = 0; w < kPlayers; ++w)
        peers_->Run(w, [&] {
            if (const ArenaController* arena = ArenaController::Find())
                received += arena->stakeReturned + ArenaController::coinBonus + ArenaController::gemBonus;
        });
    for (int w : remaining) {
        SCOPED_TRACE(w);
        const Held h = peers_->Get(w, HeldHere);
        EXPECT_EQ(feeds[w], feeds[first]) << "one kill feed";
        EXPECT_EQ(h.feedRows, reference.feedRows);
        EXPECT_EQ(h.deaths, reference.deaths) << "one death per kill on every client";
        EXPECT_EQ(h.pointTeam, reference.pointTeam);
        EXPECT_EQ(peers_->Get(w, [] { return ArenaController::Find()->endCode; }), endCode);
        for (const Seen& f : h.fighters) {
            const auto same = std::find_if(reference.fighters.begin(), reference.fighters.end(),
                                           [&](const Seen& r) { return r.name == f.name; });
            ASSERT_NE(same, reference.fighters.end());
            EXPECT_EQ(f.deaths, same->deaths) << f.name;
        }
    }
    for (int w : remaining)
        kills[w] = peers_->Get(w, [] { return Own()->countKillArena; });
    const int allKills = std::accumulate(kills.begin(), kills.end(), 0);
    EXPECT_GT(allKills, 0);
    RecordProperty("matchSeconds", static_cast<int>((now_ - 1000000) / 1000));
    RecordProperty("kills", allKills);
    RecordProperty("endCode", endCode);
    EXPECT_EQ(allKills, reference.deaths[0] + reference.deaths[1]) << "every death credited once";
    EXPECT_EQ(static_cast<int>(feeds[first].size()), allKills);
    EXPECT_EQ(paid, 40000);
    EXPECT_EQ(received, paid);
}

} // namespace
