/*
 * Puts what this client knows of a co-op match into one JSON object. The static tally and counters
 * need no live object; the match, castle and fighters are looked up in the world, and the run
 * gives its role and the partner last seen. Whatever has nothing behind it stays null or empty, so
 * the keys are the same at every stage of a run.
 */
#include "headless/CoopReport.h"

#include "defense/CastlePUN.h"
#include "defense/DefensePUN.h"
#include "defense/DefenseTower.h"
#include "defense/PlayerPUN.h"
#include "headless/CoopFighterBot.h"
#include "headless/CoopRun.h"
#include "platform/core/GameObject.h"
#include "state/GameManager.h"

namespace headless {
namespace {

nlohmann::json Fighter(const std::optional<CoopFighterBot::Seen>& f) {
    if (!f) return nullptr;
    return {{"idWp", f->idWp},     {"idGun", f->idGun}, {"idSkin", f->idSkin},
            {"health", f->health}, {"shots", f->shots}, {"dead", f->dead}};
}

std::optional<CoopFighterBot::Seen> Seen(const PlayerPUN* f) {
    if (!f) return std::nullopt;
    return CoopFighterBot::Of(*f);
}

} // namespace

nlohmann::json CoopReport() {
    const CoopRun* run = CoopRun::Running();
    if (!run) return nullptr;
    const DefensePUN::Tally& t = DefensePUN::tally;
    const bool host = run->config().role == CoopRun::Role::Host;
    // The role the run was asked for stands in until a match was met and the tally names one.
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
    coop["fighter"] = Fighter(Seen(CoopFighterBot::Own()));
    const PlayerPUN* partner = CoopFighterBot::Partner();
    // Once the partner's copy is gone, the run's last snapshot of it is reported instead.
    coop["partner"] = Fighter(partner ? Seen(partner) : run->partnerSeen());
    if (const DefensePUN* match = DefensePUN::instance) coop["wave"] = match->countWave;
    if (const CastlePUN* castle = engine::FindObjectOfType<CastlePUN>()) {
        coop["castleHealth"] = castle->curHpMax;
        coop["castleLevel"] = castle->level;
        // Slots without a tower add nothing: levels 3 and 5 in the first and third slot give [3,
        // 5].
        for (const auto& slot : castle->systemGun)
            if (slot)
                if (const DefenseTower* tower = slot->GetComponentInChildren<DefenseTower>(true))
                    coop["towers"].push_back(tower->level);
    }
    return coop;
}

} // namespace headless
