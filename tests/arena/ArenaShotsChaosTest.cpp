// Ten minutes of a four-player arena match in which every fighter fires every gun and uses every weapon skill
// over a network that delays, drops and reorders, loses a player and hands the master over: every shot object
// goes from every client by its lifetime or with its owner, the copies of each fighter agree with their owner,
// and the pots stay equal everywhere.
#include "arena/ArenaController.h"
#include "arena/PlayerArena.h"
#include "arena/PlayerArenaShots.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "support/ArenaWorldsFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::net::NetworkView;
using engine::net::RoomService;

const std::vector<std::string> kNames{"Anna", "Bert", "Cira", "Dena"};

PlayerArena* Copy(const std::string& name) {
    for (const auto& f : ArenaFighter::listPlayerArena())
        if (f && f->_namePlayer == name) return dynamic_cast<PlayerArena*>(f.get());
    return nullptr;
}
PlayerArena* Own() { return dynamic_cast<PlayerArena*>(ArenaFighter::Local()); }

// On the calling world: view id and owner of every arena shot object.
std::map<int, int> ShotObjects() {
    std::map<int, int> out;
    for (NetworkView* v : engine::World::Current().FindObjectsOfType<NetworkView>())
        if (v->instantiated && v->gameObject()->alive() && v->templateName.starts_with(PlayerArenaShots::kPrefix))
            out[v->viewID()] = v->ownerActor();
    return out;
}

// What each fighter does in turn: a loadout and one event of it (every copy raises it, as its skeleton would).
struct Move {
    int type, index; // FixWeapon's
    const char* event;
    const char* animation;
};
const std::vector<Move> kMoves{
    {1, 0, "attack", ""},       {1, 1, "attack", ""},  {1, 2, "attack", ""},        {1, 3, "attack", ""},
    {1, 4, "attack", ""},       {1, 5, "attack", ""},  {1, 6, "attack", "attack1"}, {1, 6, "attack", ""},
    {0, 3, "attackS", ""},      {0, 4, "attackS", ""}, {0, 5, "attackS", ""},       {0, 6, "attackS", ""},
    {0, 6, "attack", "skill3"},
};

class ArenaChaosWorlds : public testing_support::ArenaWorldsFixture {};

TEST_F(ArenaChaosWorlds, TenMinutesOfEveryGunAndSkillUnderFaults) {
    Enter();
    ASSERT_TRUE(StepUntil(
        [&] {
            return All([] {
                for (const std::string& n : kNames)
                    if (!Copy(n)) return false;
                return true;
            });
        },
        120));
    std::vector<int> actors;
    for (int i = 0; i < kPlayers; ++i)
        actors.push_back(peers_->Get(i, [] { return RoomService::Get().LocalActor(); }));
    // The sides face each other away from the point, in reach of most shots; each owner brings its fighter back
    // there after a respawn.
    std::vector<float> xs;
    std::vector<bool> faceRight;
    int blue = 0, red = 0;
    for (int i = 0; i < kPlayers; ++i) {
        const bool isBlue = peers_->Get(i, [] { return Own()->team; }) == 0;
        xs.push_back(isBlue ? 8.f + static_cast<float>(blue++) : 12.f + static_cast<float>(red++));
        faceRight.push_back(isBlue);
    }
    auto place = [&](int i) {
        peers_->Run(i, [&, i] {
            if (!Own()->isDeath) Own()->transform()->SetPosition({xs[static_cast<size_t>(i)], 0.2f, 0.f});
        });
    };
    for (int i = 0; i < kPlayers; ++i)
        place(i);
    Step(30);

    std::vector<bool> present(kPlayers, true);
    const int leaver = 3;
    int master = -1;
    for (int i = 0; i < kPlayers; ++i)
        if (peers_->Get(i, [] { return RoomService::Get().IsMasterClient(); })) master = i;
    ASSERT_GE(master, 0);
    // First seen (frame) of each shot object on each world.
    std::vector<std::map<int, int>> seen(kPlayers);
    constexpr int kSeconds = 600, kFps = 60;
    // A shot lives 0.7 s at most, an effect until its animation ends and a beam until its hold ends; with the
    // delay of the way there and back, none outlives this.
    constexpr int kLongestFrames = 4 * kFps;
    int made = 0, skills = 0, beamHolds = 0;
    for (int frame = 0; frame < kSeconds * kFps; ++frame) {
        const int second = frame / kFps;
        if (frame % kFps == 0) {
            const int phase = second / 100;
            hub_->SetFaults({.delayPolls = phase % 2 == 0 ? 9 : 18, // about 150 and 300 ms
                             .streamDropChance = 0.2,
                             .reorderStreams = true});
        }
        if (frame == 200 * kFps) {
            // A player's connection is lost: its fighter and its shots go on every other client.
            hub_->DropClient(leaver + 1);
            present[static_cast<size_t>(leaver)] = false;
        }
        if (frame == 400 * kFps && master != leaver) {
            // The master hands over to the next player.
            peers_->Run(master, [] {
                RoomService& rs = RoomService::Get();
                if (const auto* next = rs.PlayerNext(rs.LocalActor())) rs.SetMasterClient(next->actorNumber);
            });
        }
        // Every half second each present fighter makes its next move.
        if (frame % 30 == 0) {
            const Move& m = kMoves[static_cast<size_t>((frame / 30) % static_cast<int>(kMoves.size()))];
            for (int p = 0; p < kPlayers; ++p) {
                if (!present[static_cast<size_t>(p)]) continue;
                peers_->Run(p, [&] {
                    PlayerArena* f = Own();
                    if (f && !f->isDeath) f->FixWeapon(m.type, m.index);
                });
            }
            for (int w = 0; w < kPlayers; ++w) {
                if (!present[static_cast<size_t>(w)]) continue;
                peers_->Run(w, [&] {
                    for (int p = 0; p < kPlayers; ++p) {
                        if (!present[static_cast<size_t>(p)]) continue;
                        PlayerArena* f = Copy(kNames[static_cast<size_t>(p)]);
                        if (!f || f->isDeath) continue;
                        f->isGun = m.type == 1;
                        f->isright = faceRight[static_cast<size_t>(p)];
                        (m.type == 1 ? f->idGun : f->idWp) = m.index;
                        if (f->IsMine()) f->countBullet = std::max(f->countBullet, 1);
                        f->ActiveSkill(m.event, m.animation);
                        if (f->IsMine() && m.type == 1 && m.index == 6 && std::string(m.animation).empty()) ++beamHolds;
                    }
                });
            }
        }
        if (frame % (5 * kFps) == 0)
            for (int p = 0; p < kPlayers; ++p)
                if (present[static_cast<size_t>(p)]) place(p);
        // A hold ends a quarter of a second later.
        if (frame % 30 == 15)
            for (int p = 0; p < kPlayers; ++p)
                if (present[static_cast<size_t>(p)]) peers_->Run(p, [] { Own()->Gun6(); });
        Step();
        if (frame % 15 != 0) continue;
        for (int w = 0; w < kPlayers; ++w) {
            if (!present[static_cast<size_t>(w)]) continue;
            const std::map<int, int> now = peers_->Get(w, [] { return ShotObjects(); });
            auto& first = seen[static_cast<size_t>(w)];
            for (auto it = first.begin(); it != first.end();)
                it = now.count(it->first) ? std::next(it) : first.erase(it);
            for (const auto& [id, owner] : now) {
                first.emplace(id, frame);
                ASSERT_LE(frame - first[id], kLongestFrames)
                    << "object " << id << " of player " << owner << " outlives its lifetime on world " << w;
                if (frame > 200 * kFps + kFps) {
                    ASSERT_NE(owner, actors[static_cast<size_t>(leaver)])
                        << "a shot of the player who left is still on world " << w;
                }
            }
        }
    }
    for (int p = 0; p < kPlayers; ++p) {
        if (!present[static_cast<size_t>(p)]) continue;
        const auto [shots, used] = peers_->Get(p, [] {
            auto* maker = dynamic_cast<PlayerArenaShots*>(Own()->shots);
            return std::pair{maker->shots, maker->skillRounds};
        });
        made += shots;
        skills += used;
    }
    int deaths = 0;
    peers_->Run(0, [&] {
        for (const auto& f : ArenaFighter::listPlayerArena())
            if (auto* a = dynamic_cast<PlayerArena*>(f.get())) deaths += a->countDeath;
    });
    EXPECT_GT(deaths, 20) << "the shots and skills land";
    EXPECT_FALSE(peers_->Get(0, [] { return ArenaController::Find()->isEnd; })) << "away from the point";
    EXPECT_GT(made, 1000);
    EXPECT_GT(skills, 100);
    EXPECT_GT(beamHolds, 0);

    // A quiet network: every copy comes to its owner's figures, and the shots are all gone.
    hub_->SetFaults({});
    Step(6 * kFps);
    for (int p = 0; p < kPlayers; ++p) {
        if (!present[static_cast<size_t>(p)]) continue;
        const auto owner = peers_->Get(p, [] { return std::pair{Own()->HealthMaxPlayer, Own()->isDeath}; });
        for (int w = 0; w < kPlayers; ++w) {
            if (!present[static_cast<size_t>(w)]) continue;
            SCOPED_TRACE("player " + std::to_string(p) + " on world " + std::to_string(w));
            const auto copy = peers_->Get(w, [&] {
                PlayerArena* f = Copy(kNames[static_cast<size_t>(p)]);
                return f ? std::pair{f->HealthMaxPlayer, f->isDeath} : std::pair{-1.f, false};
            });
            EXPECT_EQ(copy.second, owner.second);
            if (!owner.second) {
                EXPECT_EQ(copy.first, owner.first);
            }
        }
    }
    for (int w = 0; w < kPlayers; ++w) {
        if (!present[static_cast<size_t>(w)]) continue;
        EXPECT_TRUE(peers_->Get(w, [] { return ShotObjects().empty(); })) << w;
        EXPECT_FALSE(peers_->Get(w, [&] { return Copy(kNames[static_cast<size_t>(leaver)]) != nullptr; }))
            << "the fighter of the player who left is gone on world " << w;
        EXPECT_EQ(
            peers_->Get(w,
                        [] {
                            return std::pair{ArenaController::Find()->moneyTeamA, ArenaController::Find()->moneyTeamB};
                        }),
            peers_->Get(0,
                        [] {
                            return std::pair{ArenaController::Find()->moneyTeamA, ArenaController::Find()->moneyTeamB};
                        }))
            << "the pots agree on world " << w;
    }
}

} // namespace
