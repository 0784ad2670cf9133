#pragma once
// The advert network as the game sees it: a rewarded advert that can be ready or not, shown on request,
// and completion events. A completion may arrive on another thread; listeners must only hand it on.
// Every show carries the caller's request number and its completion carries it back, so a late result
// can be told from the one a caller is waiting for.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

struct AdCompletion {
    std::string network;
    std::string placement;
    uint64_t request = 0; // 0: not the result of a rewarded show (an interstitial)
};

class AdProvider {
  public:
    using Listener = std::function<void(const AdCompletion&)>;
    enum class Event { RewardedCompleted, InterstitialCompleted };

    virtual ~AdProvider() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsRewardedReady(const std::string& placement) const = 0;
    // Shows a rewarded advert. Watched to the end: a RewardedCompleted event with REQUEST. Closed early: nothing.
    virtual void ShowRewarded(const std::string& placement, uint64_t request) = 0;
    // A rewarded advert is on show now.
    virtual bool IsShowing() const = 0;

    // Thread-safe; a listener may still run once on another thread just after it is removed.
    int Subscribe(Event event, Listener listener);
    void Unsubscribe(int id);

    // This world's provider: the desktop overlay in the window, a scripted one headless.
    static AdProvider& Current();
    static void Use(std::shared_ptr<AdProvider> provider);

  protected:
    // Any thread.
    void Fire(Event event, const AdCompletion& completion);

  private:
    struct Subscription {
        Event event;
        Listener listener;
    };
    std::mutex mutex_;
    std::map<int, Subscription> listeners_;
    int nextId_ = 1;
};

} // namespace engine
