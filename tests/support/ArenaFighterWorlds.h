#pragma once
// The arena fighter on four games in one room: each player's copy of every fighter by name, and a room whose
// fighters have all met, out of their base zones, with their sides known.
#include "arena/PlayerArena.h"
#include "platform/net/NetworkView.h"
#include "support/ArenaWorldsFixture.h"

#include <string>
#include <vector>

namespace testing_support {

inline const std::vector<std::string> kNames{"Anna", "Bert", "Cira", "Dena"};

// On the calling world: the copy of the named player's fighter.
inline PlayerArena* Copy(const std::string& name) {
    for (const auto& f : ArenaFighter::listPlayerArena())
        if (f && f->_namePlayer == name) return dynamic_cast<PlayerArena*>(f.get());
    return nullptr;
}
inline PlayerArena* Own() { return dynamic_cast<PlayerArena*>(ArenaFighter::Local()); }
inline engine::net::NetworkView* ViewOf(PlayerArena* f) {
    return f->gameObject()->GetComponent<engine::net::NetworkView>();
}

class ArenaFighterWorlds : public ArenaWorldsFixture {
  protected:
    // Entered, every name known everywhere, everybody out of the base zones.
    void EnterAndMeet() {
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
        for (int i = 0; i < kPlayers; ++i)
            peers_->Run(i, [] { Own()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
        Step(30);
        for (int i = 0; i < kPlayers; ++i)
            teams_.push_back(peers_->Get(i, [] { return Own()->team; }));
    }
    // A player of the other side than player i.
    int Opponent(int i) const {
        for (int j = 0; j < kPlayers; ++j)
            if (teams_[j] != teams_[i]) return j;
        return -1;
    }
    int Mate(int i) const {
        for (int j = 0; j < kPlayers; ++j)
            if (j != i && teams_[j] == teams_[i]) return j;
        return -1;
    }
    // Player `from` sends a hit call on its copy of player `to`'s fighter, naming `attacker`'s fighter.
    void SendHit(int from, int to, int attacker, engine::net::NetArgs tail) {
        peers_->Run(from, [&] {
            engine::net::NetArgs args{tail[0], ViewOf(Copy(kNames[attacker]))->viewID(), tail[1], tail[2]};
            ViewOf(Copy(kNames[to]))->RPC("getHit_Enemy", engine::net::RpcTarget::All, args);
        });
    }
    float HealthOn(int world, int player) {
        return peers_->Get(world, [&] { return Copy(kNames[player])->HealthMaxPlayer; });
    }
    std::vector<int> teams_;
};

} // namespace testing_support
