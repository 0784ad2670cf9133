#pragma once
// Rewarded adverts for the game. ShowRewardedAd runs its callback at most once, on the main thread at a later
// dispatcher drain: false when no advert was ready, true when it was watched to the end, never when the player
// closed it early. Each request is numbered and the network hands the number back, so a result only ever pays
// the request that asked for it: a late result of an earlier press, and an interstitial completion, pay nothing.
// A callback given with an owner (the dialog that asked) is dropped unrun once the owner is gone.
#include "platform/core/WeakRef.h"
#include "platform/services/AdProvider.h"
#include "shell/MainThreadDispatcher.h"
#include "shell/Singleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AdsController : public Singleton<AdsController> {
  public:
    using RewardCallback = std::function<void(bool)>;

    void Init(engine::Transform* parent);
    bool IsRewardedAdReady();
    // A rewarded advert is on show now.
    bool IsRewardedAdShowing();
    void ShowRewardedAd(RewardCallback callback);
    void ShowRewardedAd(const engine::Component* owner, RewardCallback callback);
    // Interstitials are not shown in this game; the callback is never called. The placements asked for are kept.
    void ShowInterstitialAd(const std::function<void()>& callback);
    void ShowInterstitialAd(const std::string& placement, const std::function<void()>& callback);
    const std::vector<std::string>& interstitialRequests() const { return interstitialRequests_; }

    // Main thread: hands the result of REQUEST to the next drain.
    void EventAd(bool isComplete, uint64_t request);
    // Receivers of the network's completion events, on any thread: they read only what they are given.
    static void InterstitialAdCompletedHandler(const engine::AdCompletion& completion);
    static void RewardedAdCompletedHandler(const std::shared_ptr<MainThreadDispatcher::ExecutionQueue>& queue,
                                           const engine::WeakRef<AdsController>& self,
                                           const engine::AdCompletion& completion);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct PendingReward {
        uint64_t request;
        bool owned;
        std::shared_ptr<const engine::Lifetime> owner;
        RewardCallback callback;
    };

    // Any thread: only queues; the owner is looked at on the main thread.
    static void Post(const std::shared_ptr<MainThreadDispatcher::ExecutionQueue>& queue,
                     const engine::WeakRef<AdsController>& self, bool isComplete, uint64_t request);
    void Deliver(bool isComplete, uint64_t request);

    std::optional<PendingReward> _onCompleteShowAd;
    uint64_t lastRequest_ = 0;
    std::vector<int> subscriptions_;
    std::vector<std::string> interstitialRequests_;
};
