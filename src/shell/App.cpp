/*
 * Hands this object's transform to the services as their parent and starts the advert provider
 * unless it is already initialised.
 */
#include "shell/App.h"

#include "platform/services/AdProvider.h"
#include "platform/services/ServiceSettings.h"
#include "shell/AdsController.h"
#include "shell/FirebaseController.h"
#include "shell/MainThreadDispatcher.h"
#include "shell/RateController.h"

// One set of references per thread: a value stored on the main thread is not seen from another.
thread_local engine::WeakRef<AdsController> App::Ad;
thread_local engine::WeakRef<RateController> App::Rate;
thread_local engine::WeakRef<FirebaseController> App::Firebase;

void App::Init() {
    engine::Transform* hub = transform();
    // A service without an instance is skipped and the rest still start.
    if (AdsController* ads = AdsController::Instance()) ads->Init(hub);
    if (RateController* rate = RateController::Instance()) rate->Init(hub);
    if (FirebaseController* firebase = FirebaseController::Instance()) firebase->Init(hub);
    MainThreadDispatcher::Init(hub);
    engine::AdProvider& adverts = engine::AdProvider::Current();
    if (!adverts.IsInitialized()) adverts.Initialize(engine::ServiceSettings::Current().advertGameId);
}
