/*
 * Asks the player for a rating and acts on the answer: a store page, a mail to support or nothing.
 * The store addresses come from the service settings, with fallbacks, and Init registers the
 * object with App.
 */
#include "shell/RateController.h"

#include "platform/core/Application.h"
#include "platform/core/Transform.h"
#include "platform/services/Links.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/ServiceSettings.h"
#include "shell/App.h"
#include "state/GameManager.h"

#include <string_view>

void RateController::Awake() {
    Singleton::Awake();
    // An id that is already set wins; the service settings only fill an empty one.
    if (IosAppId.empty()) IosAppId = engine::ServiceSettings::Current().iosAppId;
}

void RateController::Init(engine::Transform* parent) {
    App::Rate = this;
    if (parent) transform()->SetParent(parent);
}

std::string RateController::StoreLink() {
    const std::string& storeId = engine::ServiceSettings::Current().androidStoreId;
    return "market://details?id=" + (storeId.empty() ? std::string(engine::Application::identifier()) : storeId);
}

void RateController::OpenStore() { engine::Links::Open(StoreLink()); }

void RateController::ShowPrompt() {
    // The callback captures a copy of the id instead of this object, so it can answer even after
    // the controller is gone.
    const std::string iosAppId = IosAppId;
    engine::NativeDialogs::Current().ShowRatingRequest([iosAppId](engine::RatingAnswer answer) {
        switch (answer) {
        case engine::RatingAnswer::Rate: {
            const std::string_view platform = engine::Application::platform();
            if (platform == "IPhonePlayer")
                engine::Links::Open("itms-apps://itunes.apple.com/app/id" + iosAppId + "?action=write-review");
            else if (platform == "Android")
                engine::Links::Open(StoreLink());
            // Set for the Rate answer on every platform, including those where no link opens;
            // Feedback and Decline leave the value as it was.
            GameManager::rate = 1;
            break;
        }
        case engine::RatingAnswer::Feedback:
            engine::Links::Open("mailto:" + engine::ServiceSettings::Current().supportEmail);
            break;
        case engine::RatingAnswer::Decline:
            break;
        }
    });
}
