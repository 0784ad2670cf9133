#pragma once
// Adverts on the desktop: a rewarded advert is a full-screen overlay that counts down and then counts as
// watched; its close button (or Escape) skips it, which reports nothing, as a network does for a skipped
// advert. Readiness comes from the settings; one advert shows at a time.
#include "platform/core/WeakRef.h"
#include "platform/services/AdProvider.h"

#include <memory>

namespace engine {

class AdOverlay;

class OverlayAdProvider : public AdProvider, public std::enable_shared_from_this<OverlayAdProvider> {
  public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(const std::string& gameId) override;
    bool IsRewardedReady(const std::string& placement) const override;
    void ShowRewarded(const std::string& placement, uint64_t request) override;
    bool IsShowing() const override { return static_cast<bool>(showing_); }

    // From the overlay, when its countdown ran out.
    void Watched(const AdCompletion& completion) { Fire(Event::RewardedCompleted, completion); }

  private:
    bool initialized_ = false;
    WeakRef<AdOverlay> showing_;
};

} // namespace engine
