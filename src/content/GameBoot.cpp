#include "content/GameBoot.h"

#include "content/ButtonPresser.h"
#include "content/HeroReport.h"
#include "content/PhysicsLayers.h"
#include "content/RunReport.h"
#include "content/Scenes.h"
#include "content/ShopPanelScenery.h"
#include "menus/TutorialController.h"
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
    RegisterContent();
    engine::Localization::Preload();
    // The online modes reach the room server of the settings.
    engine::net::RoomService::SetTransportFactory([] {
        const engine::ServiceSettings& s = engine::ServiceSettings::Current();
        return std::make_unique<engine::net::WebSocketTransport>(s.roomServerHost, s.roomServerPort);
    });
    const std::string scene = options.scene.empty() ? kFirstScene : options.scene;
    return engine::SceneManager::LoadSceneImmediate(scene);
}

void Quit() {
    engine::World& world = engine::World::Current();
    world.SendApplicationQuit();
    world.RequestQuit();
}

nlohmann::json Report() {
    nlohmann::json report = nlohmann::json::object();
    report["scene"] = engine::SceneManager::ActiveSceneName();
    report["state"] = SaveGameController::StateToJson();
    // The stage being played is run state, not saved, yet a run's report names it.
    report["state"]["stage"] = GameManager::stage;
    if (nlohmann::json hero = HeroReport(); !hero.is_null()) report["hero"] = hero;
    if (nlohmann::json run = RunReport(); !run.is_null()) report.update(run);
    if (nlohmann::json loadout = LoadoutReport(); !loadout.is_null()) report["loadout"] = loadout;
    if (const ButtonPresser* presser = ButtonPresser::Running()) report["pressed"] = presser->pressed();
    if (!TutorialTaps().empty()) {
        nlohmann::json taps = nlohmann::json::array();
        for (const TutorialTap& tap : TutorialTaps())
            taps.push_back({{"from", {tap.fromT, tap.fromN}}, {"to", {tap.toT, tap.toN}}, {"pressed", tap.pressed}});
        report["tutorialTaps"] = taps;
    }
    return report;
}

} // namespace content
