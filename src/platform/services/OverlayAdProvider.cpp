/*
 * Shows a rewarded advert by creating a game object that carries an AdOverlay, and keeps a weak
 * reference to that overlay. While the reference is live, no advert counts as ready and further
 * shows are ignored.
 */
#include "platform/services/OverlayAdProvider.h"

#include "platform/core/GameObject.h"
#include "platform/services/AdOverlay.h"
#include "platform/services/ServiceSettings.h"

namespace engine {

void OverlayAdProvider::Initialize(const std::string& /*gameId*/) { initialized_ = true; }

bool OverlayAdProvider::IsRewardedReady(const std::string& /*placement*/) const {
    return ServiceSettings::Current().advertReady && !showing_;
}

void OverlayAdProvider::ShowRewarded(const std::string& placement, uint64_t request) {
    if (showing_) return;
    GameObject* go = GameObject::Create("Advert");
    go->DontDestroyOnLoad();
    // weak_from_this() is empty unless a shared_ptr owns this provider.
    showing_ = go->AddComponent<AdOverlay>(weak_from_this(), AdCompletion{"local", placement, request},
                                           ServiceSettings::Current().advertSeconds);
}

} // namespace engine
