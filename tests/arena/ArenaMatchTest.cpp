// Four real games meet in one arena room over the in-memory room service: two a side, a stake in each pot,
// the clock, the capture point taken by one side alone, the weapon boxes, and the end that pays each winner
// the same share on every client.
#include "arena/ArenaController.h"
#include "arena/ArenaFighter.h"
#include "arena/BoxWeapon.h"
#include "arena/StandInFighter.h"
#include "arena/TargetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/RoomService.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"
#include "support/LobbyFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

using engine::net::MemoryHub;
using engine::net::RoomService;
using testing_support::LobbyFixture;

constexpr int kPlayers = 4;
constexpr int64_t kFrameMs = 1000 / 60;

class ArenaMatch : public ::testing::Test {
  protected:
    ArenaMatch() : hub_(MemoryHub::Create(7)) {
        // The service's clock runs with the games' frames, so the match clock does too.
        hub_->SetClock([this] { return now_.load(); });
        peers_ = std::make_unique<LobbyFixture>(std::vector<std::string>{"Ann", "Ben", "Cid", "Dee"},
                                                [this] { return hub_->NewClient(); });
        for (int i = 0; i < kPlayers; ++i)
            peers_->Run(i, [this] { RoomService::SetLocalClock([this] { return now_.load(); }); });
    }

    void Step(int frames = 1) {
        for (int f = 0; f < frames; ++f) {
            peers_->Step();
            now_ += kFrameMs;
        }
    }
    bool StepUntil(const std::function<bool()>& pred, int maxFrames) {
        for (int f = 0; f < maxFrames; ++f) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    template <class F> bool All(F&& f) {
        for (int i = 0; i < kPlayers; ++i)
            if (!peers_->Get(i, f)) return false;
        return true;
    }
    // Each player enters with a coin stake, a second apart.
    void Enter() {
        for (int i = 0; i < kPlayers; ++i) {
            peers_->Run(i, [] {
                GameManager::totalCoin = 25000;
                ArenaController::modePlay = 0;
                engine::SceneManager::LoadScene("GamePlayArena");
            });
            Step(60);
        }
        ASSERT_TRUE(StepUntil([&] { return All([] { return Joined() == kPlayers; }); }, 600));
    }
    static int Joined() {
        ArenaController* arena = ArenaController::Find();
        return arena ? static_cast<int>(arena->pots().joined().size()) : 0;
    }
    static ArenaFighter* Mine() { return ArenaFighter::Local(); }

    std::shared_ptr<MemoryHub> hub_;
    std::atomic<int64_t> now_{1'000'000};
    std::unique_ptr<LobbyFixture> peers_;
};

TEST_F(ArenaMatch, FourPlayersMeetTwoASideWithBothStakesInEachPot) {
    Enter();
    EXPECT_EQ(hub_->RoomCount(), 1);
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        peers_->Run(i, [] {
            ArenaController* arena = ArenaController::Find();
            ASSERT_NE(arena, nullptr);
            EXPECT_EQ(arena->moneyTeamA, 20000);
            EXPECT_EQ(arena->moneyTeamB, 20000);
            EXPECT_EQ(GameManager::totalCoin, 15000);
            EXPECT_EQ(arena->RedCount(), 2);
            EXPECT_EQ(arena->BlueCount(), 2);
            ArenaFighter* mine = Mine();
            ASSERT_NE(mine, nullptr);
            const float x = mine->transform()->position().x;
            if (mine->team == 0)
                EXPECT_TRUE(x >= -16.f && x <= -14.f) << x;
            else
                EXPECT_TRUE(x >= 22.f && x <= 24.f) << x;
            EXPECT_EQ(ArenaFighter::listPlayerArena().size(), static_cast<size_t>(kPlayers));
        });
    }
}

TEST_F(ArenaMatch, ASideAloneAtThePointHoldsItAndNinetySecondsPayEachOfItsPlayers) {
    Enter();
    // The blue players walk onto the point: 1.9 from it counts.
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] {
            ArenaFighter* mine = Mine();
            if (mine->team == 0) mine->transform()->SetPosition({1.9f, 0.2f, 0.f});
        });
    ASSERT_TRUE(StepUntil(
        [&] {
            return All([] {
                auto* point = engine::GameObject::FindWithTag(TargetController::kTag);
                return point && point->GetComponent<TargetController>()->isTeam == 2;
            });
        },
        120));
    int boxesAtPoint = 0;
    peers_->Run(0, [&] {
        for (BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>())
            if (box->transform()->position().y == 2.f) ++boxesAtPoint;
    });
    EXPECT_EQ(boxesAtPoint, 1);
    ASSERT_TRUE(StepUntil([&] { return All([] { return ArenaController::Find()->isEnd; }); }, 60 * 95));
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        peers_->Run(i, [] {
            const ArenaController* arena = ArenaController::Find();
            EXPECT_EQ(arena->endCode, 0);
            const bool blue = Mine()->team == 0;
            EXPECT_EQ(ArenaController::coinBonus, blue ? 20000 : 0);
            EXPECT_EQ(GameManager::totalCoin, blue ? 35000 : 15000);
        });
    }
}

TEST_F(ArenaMatch, TheClockRunsFromNineFiftyNineAndBoxPairsFallAtBothBases) {
    Enter();
    // Away from the bases, so that nobody takes a box as it falls.
    for (int i = 0; i < kPlayers; ++i)
        peers_->Run(i, [] { Mine()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    ASSERT_TRUE(StepUntil([&] { return All([] { return ArenaController::Find()->ClockValue() <= 594; }); }, 600));
    for (int i = 0; i < kPlayers; ++i)
        EXPECT_EQ(peers_->Get(i, [] { return ArenaController::Find()->timesBoxLeft; }), 17)
            << "the first pair falls at 595, and the count reaches every client";
    const std::string shown = peers_->Get(0, [] { return ArenaController::Find()->timeArenaTxt->text(); });
    EXPECT_TRUE(shown == "9:55" || shown == "9:54") << shown;
    for (int i = 1; i < kPlayers; ++i)
        EXPECT_EQ(peers_->Get(i, [] { return ArenaController::Find()->timeArenaTxt->text(); }), shown);
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        int bases = 0;
        peers_->Run(i, [&] {
            for (BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>()) {
                const float x = box->transform()->position().x;
                if ((x >= -16.f && x <= -14.f) || (x >= 22.f && x <= 24.f)) ++bases;
                EXPECT_EQ(box->type, BoxWeapon::kMelee);
                EXPECT_TRUE(box->indexWeapon >= 1 && box->indexWeapon <= 6);
            }
        });
        EXPECT_EQ(bases, 2);
    }
}

} // namespace
