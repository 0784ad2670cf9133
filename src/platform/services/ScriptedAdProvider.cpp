/*
 * Plays adverts as two lists: a history of each rewarded show, and a queue of those still waiting
 * for an end. Watching or closing takes the oldest from the queue; watching fires
 * RewardedCompleted, closing early fires nothing.
 */
#include "platform/services/ScriptedAdProvider.h"

#include "platform/services/ServiceSettings.h"

#include <thread>

namespace engine {
namespace {
constexpr const char* kNetwork = "local";
} // namespace

// Readiness is read once, here; settings replaced later do not change it, SetReady() does.
ScriptedAdProvider::ScriptedAdProvider() : ready_(ServiceSettings::Current().advertReady) {}

void ScriptedAdProvider::Initialize(const std::string& gameId) {
    gameId_ = gameId;
    initialized_ = true;
}

bool ScriptedAdProvider::IsRewardedReady(const std::string& /*placement*/) const { return ready_; }

void ScriptedAdProvider::ShowRewarded(const std::string& placement, uint64_t request) {
    const AdCompletion show{kNetwork, placement, request};
    shown_.push_back(show);
    showing_.push_back(show);
    if (autoWatch_) Watch();
}

bool ScriptedAdProvider::TakeShowing(AdCompletion& out) {
    if (showing_.empty()) return false;
    out = showing_.front();
    showing_.pop_front();
    return true;
}

bool ScriptedAdProvider::Watch() {
    AdCompletion done;
    // Taken off the queue before Fire, so the ended advert no longer counts as showing while the
    // event goes out.
    if (!TakeShowing(done)) return false;
    Fire(Event::RewardedCompleted, done);
    return true;
}

bool ScriptedAdProvider::WatchFromThread() {
    AdCompletion done;
    if (!TakeShowing(done)) return false;
    std::thread network([this, done] { Fire(Event::RewardedCompleted, done); });
    // Joining here means Fire has returned on the other thread before the caller goes on.
    network.join();
    return true;
}

bool ScriptedAdProvider::CloseEarly() {
    AdCompletion skipped;
    return TakeShowing(skipped);
}

void ScriptedAdProvider::CompleteInterstitial() { Fire(Event::InterstitialCompleted, {kNetwork, "video", 0}); }

} // namespace engine
