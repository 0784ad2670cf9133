#pragma once
// Four real games in one arena room over the in-memory room service, stepped in lock-step with one frame
// clock that the service and every game share: each player enters with a coin stake, a second apart. The
// names pass the name dialog's rule, which every client applies to the names it is told.
#include "arena/ArenaController.h"
#include "arena/ArenaFighter.h"
#include "platform/core/SceneManager.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/RoomService.h"
#include "state/GameManager.h"
#include "support/LobbyFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

namespace testing_support {

class ArenaWorldsFixture : public ::testing::Test {
  protected:
    static constexpr int kPlayers = 4;
    static constexpr int64_t kFrameMs = 1000 / 60;

    explicit ArenaWorldsFixture(uint32_t hubSeed = 7) { Restart(hubSeed); }

    // Four fresh games on a fresh hub, the clock back at its start: a run again from the same seed.
    void Restart(uint32_t hubSeed) {
        peers_.reset();
        now_ = 1'000'000;
        hub_ = engine::net::MemoryHub::Create(hubSeed);
        hub_->SetClock([this] { return now_.load(); });
        peers_ = std::make_unique<LobbyFixture>(std::vector<std::string>{"Anna", "Bert", "Cira", "Dena"},
                                                [this] { return hub_->NewClient(); });
        for (int i = 0; i < kPlayers; ++i)
            peers_->Run(i, [this] { engine::net::RoomService::SetLocalClock([this] { return now_.load(); }); });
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
    // Player i enters the arena with a coin stake.
    void EnterOne(int i) {
        peers_->Run(i, [] {
            GameManager::totalCoin = 25000;
            ArenaController::modePlay = 0;
            engine::SceneManager::LoadScene("GamePlayArena");
        });
        Step(60);
    }
    void Enter() {
        for (int i = 0; i < kPlayers; ++i)
            EnterOne(i);
        ASSERT_TRUE(StepUntil([&] { return All([] { return Joined() == kPlayers; }); }, 600));
    }
    static int Joined() {
        ArenaController* arena = ArenaController::Find();
        return arena ? static_cast<int>(arena->pots().joined().size()) : 0;
    }
    static ArenaFighter* Mine() { return ArenaFighter::Local(); }

    std::shared_ptr<engine::net::MemoryHub> hub_;
    std::atomic<int64_t> now_{1'000'000};
    std::unique_ptr<LobbyFixture> peers_;
};

} // namespace testing_support
