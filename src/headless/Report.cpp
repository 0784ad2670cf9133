#include "headless/Report.h"

#include "content/sceneries/ShopPanelScenery.h"
#include "headless/ButtonPresser.h"
#include "headless/CoopReport.h"
#include "headless/HeroReport.h"
#include "headless/RunReport.h"
#include "menus/TutorialController.h"
#include "platform/core/SceneManager.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

namespace headless {

nlohmann::json Report() {
    nlohmann::json report = nlohmann::json::object();
    report["scene"] = engine::SceneManager::ActiveSceneName();
    report["state"] = SaveGameController::StateToJson();
    // The stage being played is run state, not saved, yet a run's report names it.
    report["state"]["stage"] = GameManager::stage;
    if (nlohmann::json hero = HeroReport(); !hero.is_null()) report["hero"] = hero;
    if (nlohmann::json run = RunReport(); !run.is_null()) report.update(run);
    if (nlohmann::json coop = CoopReport(); !coop.is_null()) report["coop"] = coop;
    if (nlohmann::json loadout = content::LoadoutReport(); !loadout.is_null()) report["loadout"] = loadout;
    if (const ButtonPresser* presser = ButtonPresser::Running()) report["pressed"] = presser->pressed();
    if (!TutorialTaps().empty()) {
        nlohmann::json taps = nlohmann::json::array();
        for (const TutorialTap& tap : TutorialTaps())
            taps.push_back({{"from", {tap.fromT, tap.fromN}}, {"to", {tap.toT, tap.toN}}, {"pressed", tap.pressed}});
        report["tutorialTaps"] = taps;
    }
    return report;
}

} // namespace headless
