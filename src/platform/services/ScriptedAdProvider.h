#pragma once
// Adverts without a display. Readiness comes from the settings until a caller sets it; a shown advert waits
// for the script to say how it ends: watched (here or from another thread) or closed early. With autoWatch
// (headless runs) every advert is watched at once.
#include "platform/services/AdProvider.h"

#include <deque>
#include <vector>

namespace engine {

class ScriptedAdProvider : public AdProvider {
  public:
    ScriptedAdProvider();

    bool IsInitialized() const override { return initialized_; }
    void Initialize(const std::string& gameId) override;
    bool IsRewardedReady(const std::string& placement) const override;
    void ShowRewarded(const std::string& placement, uint64_t request) override;
    bool IsShowing() const override { return !showing_.empty(); }

    void SetReady(bool ready) { ready_ = ready; }
    void SetAutoWatch(bool on) { autoWatch_ = on; }
    // End the oldest advert on show; false when none is showing.
    bool Watch();
    bool WatchFromThread();
    bool CloseEarly();
    // The network's interstitial-completed event, which no show of ours asked for.
    void CompleteInterstitial();

    const std::string& gameId() const { return gameId_; }
    // Every rewarded show asked for, oldest first.
    const std::vector<AdCompletion>& shown() const { return shown_; }
    size_t showing() const { return showing_.size(); }

  private:
    bool TakeShowing(AdCompletion& out);

    bool initialized_ = false;
    std::string gameId_;
    bool ready_;
    bool autoWatch_ = false;
    std::vector<AdCompletion> shown_;
    std::deque<AdCompletion> showing_;
};

} // namespace engine
