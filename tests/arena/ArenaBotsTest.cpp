// The arena bots play as a player would, on four games over the in-memory room service: they reach for the boxes
// their side can reach (the one hanging at the point by a jump), fire the gun at an opponent in line while it has
// bullets, and use their skills, each only while its button is shown and has cooled down; one whose room is gone
// goes back to the map.
#include "arena/BoxWeapon.h"
#include "arena/PlayerArena.h"
#include "arena/PlayerArenaShots.h"
#include "arena/TargetController.h"
#include "headless/ArenaAutoplay.h"
#include "hero/IconSkillController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "support/ArenaFighterWorlds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using testing_support::ArenaFighterWorlds;
using testing_support::Copy;
using testing_support::kNames;
using testing_support::Own;

constexpr int kSecond = 60;

int ShotsOf(const PlayerArena& fighter) {
    const auto* maker = dynamic_cast<const PlayerArenaShots*>(fighter.shots);
    return maker ? maker->shots : 0;
}

int BoxesAtThePoint() {
    int n = 0;
    for (const BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>())
        if (!box->picked && std::abs(box->transform()->position().x) < 0.5f) ++n;
    return n;
}

class ArenaBots : public ArenaFighterWorlds {
  protected:
    int MasterWorld() {
        for (int w = 0; w < kPlayers; ++w)
            if (peers_->Get(w, [] { return engine::net::RoomService::Get().IsMasterClient(); })) return w;
        return -1;
    }
    // The master hangs a box of CONTENT at (X, Y), as a capture does at the point.
    void HangBox(float x, float y, int type, int index) {
        peers_->Run(MasterWorld(), [&] {
            engine::GameObject* box =
                engine::net::RoomService::Get().InstantiateRoomObject(TargetController::kBoxTemplate, {x, y, 0.f}, 0.f);
            ASSERT_NE(box, nullptr);
            box->GetComponent<engine::net::NetworkView>()->RPC("ChangeTypeBox", engine::net::RpcTarget::All,
                                                               {type, index}, true);
        });
    }
    void PlaceOwn(int w, float x) {
        peers_->Run(w, [x] { Own()->transform()->SetPosition({x, 0.2f, 0.f}); });
    }
};

TEST_F(ArenaBots, ABotJumpsForTheBoxAtThePointAndFiresItsGunAtAnOpponentInLine) {
    EnterAndMeet();
    // Only player 0's bot plays; the others stand where they are put, beyond its fight.
    PlaceOwn(0, 1.f);
    for (int w = 1; w < kPlayers; ++w)
        PlaceOwn(w, 12.f);
    Step(10);
    std::vector<int> hanging;
    for (int w = 0; w < kPlayers; ++w)
        hanging.push_back(peers_->Get(w, BoxesAtThePoint));
    HangBox(0.f, 2.f, BoxWeapon::kGun, 0);
    ASSERT_TRUE(StepUntil([&] { return All([&] { return BoxesAtThePoint() == hanging[0] + 1; }); }, kSecond));
    peers_->Run(0, [] { headless::ArenaAutoplay::Start(); });
    ASSERT_TRUE(StepUntil([&] { return !peers_->Get(0, [] { return Own()->isFirst; }); }, 5 * kSecond))
        << "the bot never took the hanging gun box";
    Step(kSecond / 2);
    const int left = peers_->Get(0, BoxesAtThePoint);
    EXPECT_LE(left, hanging[0]) << "the gun box is taken";
    for (int w = 1; w < kPlayers; ++w)
        EXPECT_EQ(peers_->Get(w, BoxesAtThePoint), left) << "on " << w;
    const int before = peers_->Get(0, [] { return ShotsOf(*Own()); });
    EXPECT_EQ(before, 0) << "no shot before an opponent is in line";

    // The opponent walks up within the gun's reach, in line: the bot fires from where it stands.
    const float x = peers_->Get(0, [] { return Own()->transform()->position().x; });
    PlaceOwn(Opponent(0), x + 3.f);
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(0, [] { return ShotsOf(*Own()); }) > 0; }, 3 * kSecond))
        << "the bot never fired at the opponent in line";
    EXPECT_GT(peers_->Get(0, [] { return Own()->transform()->position().x; }),
              4.f - headless::ArenaAutoplay::kGunReach);
}

// A skill's button refuses a tap while it cools down, and the fists show two: the bot, fighting an opponent that
// outlasts a minute, uses each skill again only once its button has cooled down, and never the fists' missing third.
TEST_F(ArenaBots, ABotUsesASkillOnlyWhileItsButtonIsShownAndCooledDown) {
    EnterAndMeet();
    const int opponent = Opponent(0);
    for (int w = 0; w < kPlayers; ++w)
        PlaceOwn(w, w == 0 ? 5.f : w == opponent ? 6.f : 14.f);
    for (int w = 0; w < kPlayers; ++w)
        peers_->Run(w, [opponent] { Copy(kNames[opponent])->HealthMaxPlayer = 1e12f; });
    Step(10);
    peers_->Run(0, [] { headless::ArenaAutoplay::Start(); });
    std::array<std::vector<double>, 3> starts;
    std::array<bool, 3> was{};
    for (int frame = 0; frame < 60 * kSecond; ++frame) {
        Step(1);
        peers_->Run(0, [&] {
            const PlayerArena* me = Own();
            ASSERT_EQ(me->idWp, 0) << "no box reached the bot here";
            const std::array<bool, 3> on{me->isSkill1, me->isSkill2, me->isSkill3};
            for (std::size_t b = 0; b < on.size(); ++b) {
                if (on[b] && !was[b]) starts[b].push_back(engine::Time::timeAsDouble);
                was[b] = on[b];
            }
        });
    }
    EXPECT_TRUE(starts[2].empty()) << "the fists have no third skill";
    for (std::size_t b = 0; b < 2; ++b) {
        SCOPED_TRACE("skill " + std::to_string(b + 1));
        const float wait =
            peers_->Get(0, [b] { return Own()->allSkill[b]->GetComponent<IconSkillController>()->timeCD; });
        ASSERT_GT(wait, 0.f);
        ASSERT_GE(starts[b].size(), 2u) << "the skill was used less than twice in a minute";
        for (std::size_t i = 1; i < starts[b].size(); ++i)
            EXPECT_GE(starts[b][i] - starts[b][i - 1], wait - 1.0 / kSecond)
                << "used again " << starts[b][i] - starts[b][i - 1] << " s after its last use";
    }
}

TEST_F(ArenaBots, EveryBotFiresAndUsesSkillsInAShortMatch) {
    EnterAndMeet();
    for (int w = 0; w < kPlayers; ++w)
        peers_->Run(w, [] { headless::ArenaAutoplay::Start(); });
    const auto allPlayed = [&] { return All([] { return ShotsOf(*Own()) > 0 && Own()->skillsUsed > 0; }); };
    for (int second = 0; second < 900 && !allPlayed(); ++second)
        Step(kSecond);
    for (int w = 0; w < kPlayers; ++w)
        peers_->Run(w, [w] {
            const PlayerArena* me = Own();
            EXPECT_GT(ShotsOf(*me), 0) << me->_namePlayer << " on " << w << " gun " << me->idGun << " first "
                                       << me->isFirst << " weapon " << me->idWp;
            EXPECT_GT(me->skillsUsed, 0) << me->_namePlayer << " on " << w;
        });
}

// A player the server lets go of while still connected has no room to play in: it goes back to the map, saying so
// once, instead of pressing into a room that is not there; the others play on.
TEST_F(ArenaBots, APlayerWhoseRoomIsGoneGoesBackToTheMapAndTheOthersPlayOn) {
    EnterAndMeet();
    for (int w = 0; w < kPlayers; ++w)
        peers_->Run(w, [] { headless::ArenaAutoplay::Start(); });
    Step(2 * kSecond);
    peers_->Run(0, [] {
        engine::Log::StartCapture();
        engine::net::RoomService::Get().LeaveRoom();
    });
    ASSERT_TRUE(StepUntil(
        [&] { return peers_->Get(0, [] { return engine::SceneManager::ActiveSceneName() == "Shop"; }); }, kSecond))
        << "the player stayed in the arena without a room";
    Step(kSecond);
    peers_->Run(0, [] {
        engine::Log::StopCapture();
        int told = 0, refused = 0;
        for (const engine::LogLine& line : engine::Log::Captured()) {
            if (line.text.find("the room is gone") != std::string::npos) ++told;
            if (line.text.find("needs a room") != std::string::npos) ++refused;
        }
        EXPECT_EQ(told, 1);
        EXPECT_EQ(refused, 0) << "a press went to a room that is gone";
    });
    for (int w = 1; w < kPlayers; ++w)
        EXPECT_TRUE(peers_->Get(w, [] { return engine::net::RoomService::Get().InRoom() && Own() != nullptr; }))
            << "on " << w;
}

} // namespace
