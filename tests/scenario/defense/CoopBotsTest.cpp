// The co-op autoplay on both games in lock-step over the in-memory hub, with the games' own fighters, the real
// co-op enemies and seasoned saves: the fighter defends the castle, and a joiner whose host leaves after the first
// waves holds it alone through the waves after.
#include "support/CoopFixture.h"

#include "defense/EnemyPUN.h"
#include "headless/CoopRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/RoomService.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using engine::net::MemoryHub;
using engine::net::RoomService;
using testing_support::CoopFixture;

namespace {

// Both games on seasoned saves (level 120, the punch and the pistol at 20), met in one match on the hub.
struct BotMatch {
    std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
    CoopFixture p{[this] { return hub->NewClient(); }, false, false, true};
    BotMatch() {
        p.peers.UseFrameClock(*hub);
        for (int i = 0; i < 2; ++i)
            p.Run(i, [] {
                GameManager::levelPlayer = 120;
                GameManager::levelWeapon[0] = 20;
                GameManager::levelGun[0] = 20;
                GameManager::idWp = 0;
                GameManager::idGun = 0;
                GameManager::totalHP = 1;
            });
    }
    // Starts the autoplay on peer I, ending at wave LASTWAVE.
    void Autoplay(int i, int lastWave) {
        p.Run(i, [i, lastWave] {
            headless::StartCoop(
                {i == 0 ? headless::CoopRun::Role::Host : headless::CoopRun::Role::Join, lastWave, true}, "", 0);
        });
    }
};

bool Done(CoopFixture& p, int i) {
    return p.Get(i, [] { return headless::CoopDone(); });
}

std::string Tally(CoopFixture& p, int i) {
    return p.Get(i, [] {
        const DefensePUN* match = DefensePUN::instance;
        return "wave " + std::to_string(match ? match->countWave : -1) + " kills " +
               std::to_string(DefensePUN::tally.kills) + " result \"" + DefensePUN::tally.result + "\" castle " +
               std::to_string(CoopFixture::Castle().level) + "/" + std::to_string(CoopFixture::Castle().curHpMax) +
               " diamonds " + std::to_string(GameManager::totalDiamond) + " master " +
               std::to_string(RoomService::Get().IsMasterClient());
    });
}

TEST(CoopBots, AJoinerWhoseHostLeavesAfterTheFirstWaveHoldsTheCastleToTheThirdAsMaster) {
    BotMatch m;
    CoopFixture& p = m.p;
    ASSERT_TRUE(p.Start());
    m.Autoplay(0, 1);
    m.Autoplay(1, 3);
    ASSERT_TRUE(p.StepUntil([&] { return Done(p, 0); }, 60 * 300)) << Tally(p, 0);
    EXPECT_EQ(p.Wave(0), 1) << Tally(p, 0);
    // The host's game quits.
    p.Run(0, [] { engine::SceneManager::LoadScene("LoadingShop"); });
    const bool done = p.StepUntil([&] { return Done(p, 1); }, 60 * 600);
    ASSERT_TRUE(done) << Tally(p, 1);
    EXPECT_TRUE(p.Get(1, [] { return RoomService::Get().IsMasterClient(); }));
    EXPECT_EQ(p.Get(1, [] { return DefensePUN::tally.result; }), "waves") << Tally(p, 1);
    EXPECT_EQ(p.Wave(1), 3) << Tally(p, 1);
    EXPECT_GT(p.Get(1, [] { return CoopFixture::Castle().curHpMax; }), 0.f) << Tally(p, 1);
}

} // namespace
