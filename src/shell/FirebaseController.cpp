#include "shell/FirebaseController.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/services/AppServices.h"
#include "shell/App.h"

void FirebaseController::Init(engine::Transform* parent) {
    App::Firebase = this;
    if (parent) transform()->SetParent(parent);
}

void FirebaseController::Start() {
    // The continuation runs on the SDK's worker thread: it may log and read the SDK, nothing of the game.
    engine::AppServices::CheckAndFixDependenciesAsync([](const engine::AppServices::CheckResult& result) {
        if (result.status() != engine::DependencyStatus::Available) {
            engine::Log::Error("Could not resolve all Firebase dependencies: {}",
                               engine::DependencyStatusName(result.status()));
            return;
        }
        result.DefaultInstance();
    });
}
