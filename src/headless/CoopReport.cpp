#include "headless/CoopReport.h"

#include "defense/CastlePUN.h"
#include "defense/DefensePUN.h"
#include "defense/DefenseTower.h"
#include "headless/CoopRun.h"
#include "platform/core/GameObject.h"
#include "state/GameManager.h"

namespace headless {

nlohmann::json CoopReport() {
    const CoopRun* run = CoopRun::Running();
    if (!run) return nullptr;
    const DefensePUN::Tally& t = DefensePUN::tally;
    const bool host = run->config().role == CoopRun::Role::Host;
    nlohmann::json coop = {
        {"role", !run->matched() || t.role.empty() ? (host ? "master" : "joiner") : t.role},
        {"masterChanged", t.masterChanged},
        {"room", t.room},
        {"wave", nullptr},
        {"castleHealth", nullptr},
        {"castleLevel", nullptr},
        {"towers", nlohmann::json::array()},
        {"diamonds", GameManager::totalDiamond},
        {"diamondsGained", t.diamondsGained},
        {"diamondsSpent", t.diamondsSpent},
        {"kills", t.kills},
        {"medals", GameManager::medalDrop},
        {"result", t.result.empty() ? "timeout" : t.result},
    };
    if (const DefensePUN* match = DefensePUN::instance) coop["wave"] = match->countWave;
    if (const CastlePUN* castle = engine::FindObjectOfType<CastlePUN>()) {
        coop["castleHealth"] = castle->curHpMax;
        coop["castleLevel"] = castle->level;
        for (const auto& slot : castle->systemGun)
            if (slot)
                if (const DefenseTower* tower = slot->GetComponentInChildren<DefenseTower>(true))
                    coop["towers"].push_back(tower->level);
    }
    return coop;
}

} // namespace headless
