/*
 * Carries a rewarded advert from the request to its payout. A request gets a number and is stored
 * as the one pending reward, the provider shows the advert, and the completion event brings the
 * number back. Completions and the refusal when no advert is ready both go through Post onto the
 * main thread queue, and Deliver compares numbers before it runs the callback. OnEnable and
 * OnDisable bracket the time in which completions are heard.
 */
#include "shell/AdsController.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/services/ServiceSettings.h"
#include "shell/App.h"

void AdsController::Init(engine::Transform* parent) {
    App::Ad = this;
    if (parent) transform()->SetParent(parent);
}

bool AdsController::IsRewardedAdReady() {
    return engine::AdProvider::Current().IsRewardedReady(engine::ServiceSettings::Current().rewardedPlacement);
}

bool AdsController::IsRewardedAdShowing() { return engine::AdProvider::Current().IsShowing(); }

void AdsController::ShowRewardedAd(RewardCallback callback) {
    const uint64_t request = ++lastRequest_;
    // Replaces a reward that is still waiting, whose callback then never runs. Stored before the
    // provider is called, so a result always has its request to meet.
    _onCompleteShowAd = PendingReward{request, false, nullptr, std::move(callback)};
    if (IsRewardedAdReady()) {
        engine::AdProvider::Current().ShowRewarded(engine::ServiceSettings::Current().rewardedPlacement, request);
        return;
    }
    // Even the refusal goes through the queue, so the callback does not run inside this call and
    // the overload with an owner can still fill in the pending reward.
    EventAd(false, request);
}

void AdsController::ShowRewardedAd(const engine::Component* owner, RewardCallback callback) {
    ShowRewardedAd(std::move(callback));
    _onCompleteShowAd->owned = owner != nullptr;
    if (owner) _onCompleteShowAd->owner = owner->lifetime();
}

void AdsController::ShowInterstitialAd(const std::function<void()>& callback) { ShowInterstitialAd("", callback); }

void AdsController::ShowInterstitialAd(const std::string& placement, const std::function<void()>& /*callback*/) {
    interstitialRequests_.push_back(placement);
}

void AdsController::EventAd(bool isComplete, uint64_t request) {
    Post(MainThreadDispatcher::s_executionQueue(), this, isComplete, request);
}

void AdsController::InterstitialAdCompletedHandler(const engine::AdCompletion& /*completion*/) {
    // No rewarded request asked for it: a pending reward waits for its own result.
}

void AdsController::RewardedAdCompletedHandler(const std::shared_ptr<MainThreadDispatcher::ExecutionQueue>& queue,
                                               const engine::WeakRef<AdsController>& self,
                                               const engine::AdCompletion& completion) {
    Post(queue, self, true, completion.request);
}

void AdsController::OnEnable() {
    engine::AdProvider& provider = engine::AdProvider::Current();
    // Taken here and carried by the lambda, so the completion handler needs neither a lookup nor a
    // live controller on the provider's thread.
    auto queue = MainThreadDispatcher::s_executionQueue();
    engine::WeakRef<AdsController> self(this);
    subscriptions_.push_back(
        provider.Subscribe(engine::AdProvider::Event::RewardedCompleted, [queue, self](const engine::AdCompletion& c) {
            RewardedAdCompletedHandler(queue, self, c);
        }));
    subscriptions_.push_back(
        provider.Subscribe(engine::AdProvider::Event::InterstitialCompleted, InterstitialAdCompletedHandler));
}

void AdsController::OnDisable() {
    engine::AdProvider& provider = engine::AdProvider::Current();
    for (int id : subscriptions_)
        provider.Unsubscribe(id);
    subscriptions_.clear();
}

void AdsController::Post(const std::shared_ptr<MainThreadDispatcher::ExecutionQueue>& queue,
                         const engine::WeakRef<AdsController>& self, bool isComplete, uint64_t request) {
    if (!queue) return;
    queue->Enqueue([self, isComplete, request] {
        if (AdsController* ads = self.get()) ads->Deliver(isComplete, request);
    });
}

void AdsController::Deliver(bool isComplete, uint64_t request) {
    if (!_onCompleteShowAd) return;
    // With request 2 pending, a late result of request 1 stops here and leaves 2 waiting.
    if (_onCompleteShowAd->request != request) {
        engine::Log::Info("advert: result of request {} arrived after request {}; it pays nothing", request,
                          _onCompleteShowAd->request);
        return;
    }
    // Emptied before the callback runs: the callback may ask for another advert, and a reset
    // afterwards would wipe that new request.
    PendingReward pending = std::move(*_onCompleteShowAd);
    _onCompleteShowAd.reset();
    // A request made without an owner has owned false and skips this check.
    if (pending.owned && !(pending.owner && pending.owner->alive)) {
        engine::Log::Info("advert: the one who asked for request {} is gone; its callback is dropped", request);
        return;
    }
    if (pending.callback) pending.callback(isComplete);
}
