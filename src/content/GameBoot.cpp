/*
 * Takes a thread's world from nothing to its opening scene, and asks it to end. Boot sets the
 * application's globals and the random seed, resets the game state and opens the preferences
 * before it registers content and loads a scene. A failed data folder ends it early, with nothing
 * registered.
 */
#include "content/GameBoot.h"

#include "content/AlertDialog.h"
#include "content/scenes/Scenes.h"
#include "content/templates/PhysicsLayers.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/net/RoomService.h"
#include "platform/net/WebSocketTransport.h"
#include "platform/services/Localization.h"
#include "platform/services/ServiceSettings.h"
#include "platform/store/PrefsStore.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

namespace content {

void RegisterContent() {
    engine::LayerMask::NameLayers(kPhysicsLayers);
    RegisterScenes();
}

bool Boot(const BootOptions& options) {
    engine::Application::headless = options.headless;
    engine::Application::persistentDataPath = options.dataDir;
    engine::Random::InitState(options.seed);
    // The game state is per thread and outlives a world: a new world starts from the defaults.
    GameManager::ResetToDefaults();
    if (!engine::PlayerPrefs::OpenDataFolder(options.dataDir)) {
        engine::Log::Error("cannot open the data folder {}", options.dataDir);
        return false;
    }
    // Scene names must be registered before the load at the end can find a builder for them.
    RegisterContent();
    UseAlertDialogAsFallback();
    engine::Localization::Preload();
    // The online modes reach the room server of the settings.
    engine::net::RoomService::SetTransportFactory([] {
        // Read when a transport is made, not at boot, so a later change of the settings reaches
        // the next connection.
        const engine::ServiceSettings& s = engine::ServiceSettings::Current();
        return std::make_unique<engine::net::WebSocketTransport>(s.roomServerHost, s.roomServerPort);
    });
    const std::string scene = options.scene.empty() ? kFirstScene : options.scene;
    return engine::SceneManager::LoadSceneImmediate(scene);
}

void Quit() {
    engine::World& world = engine::World::Current();
    // The quit message goes out first, while the world has not yet been asked to stop.
    world.SendApplicationQuit();
    world.RequestQuit();
}

} // namespace content
