/*
 * Makes the Facebook and Play Games start-up calls from Awake, then settles through a static weak
 * reference which copy of the object stays.
 */
#include "shell/AdsVideoController.h"

#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/services/FacebookSdk.h"
#include "platform/services/PlayGames.h"
#include "platform/services/ScreenSleep.h"

thread_local engine::WeakRef<AdsVideoController> AdsVideoController::singleton;

void AdsVideoController::Awake() {
    if (engine::FacebookSdk::IsInitialized())
        engine::FacebookSdk::ActivateApp();
    else
        engine::FacebookSdk::Init(InitCallback);
    engine::PlayGames::InitializeInstance();
    engine::PlayGames::Activate();

    // The weak reference reads as empty once its object is gone, so a later copy can then take the
    // place.
    if (singleton && singleton.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    singleton = this;
    gameObject()->DontDestroyOnLoad();
    engine::ScreenSleep::SetNeverSleep();
}

// Static, so an answer that arrives after a surplus copy was destroyed needs no object.
void AdsVideoController::InitCallback() {
    if (engine::FacebookSdk::IsInitialized())
        engine::FacebookSdk::ActivateApp();
    else
        engine::Log::Info("Failed to Initialize the Facebook SDK");
}
