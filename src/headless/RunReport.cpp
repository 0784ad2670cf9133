#include "headless/RunReport.h"

#include "defense/DefenseTower.h"
#include "defense/MyTowerController.h"
#include "enemies/EnemyController.h"
#include "headless/AutoplayBot.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"

namespace headless {
namespace {

// The castle and towers at the end of a defense run, with what the bot bought.
nlohmann::json DefenseReport(const AutoplayBot& bot) {
    using G = GameManager;
    const DefenseAutoplay::Tally& t = bot.defenseTally();
    nlohmann::json report = {
        {"stage", G::stageDefense},           {"key_waveDefense", G::key_waveDefense},
        {"castleUpgrades", t.castleUpgrades}, {"towerUpgrades", t.towerUpgrades},
        {"diamondsGained", G::diamondDrop},   {"diamondsSpent", t.diamondsSpent},
        {"diamonds", G::totalDiamond},        {"medals", G::medalDrop},
    };
    if (const auto* driver = engine::FindObjectOfType<UIGamePlayController>()) report["wave"] = driver->countWave;
    nlohmann::json towers = nlohmann::json::array();
    if (const auto* castle = engine::FindObjectOfType<MyTowerController>()) {
        report["castleHealth"] = castle->curHpMax;
        report["castleLevel"] = castle->level;
        const int open = MyTowerController::LookIndex(castle->level);
        for (int i = 0; i < open; ++i) {
            const auto& go = castle->systemGun[static_cast<std::size_t>(i)];
            const auto* tower = go ? go->GetComponentInChildren<DefenseTower>(true) : nullptr;
            towers.push_back({{"slot", i},
                              {"tower", tower ? tower->gameObject()->name() : ""},
                              {"level", tower ? tower->level : 0}});
        }
    }
    report["towers"] = towers;
    return report;
}

// The enemies still alive, so that a run that hit the limit says who was left and where: the animation it
// plays and the flags that hold its AI back.
nlohmann::json AliveEnemies() {
    nlohmann::json alive = nlohmann::json::array();
    for (const auto& ref : GameManager::AllEnemy) {
        const engine::GameObject* go = ref.get();
        const auto* e = go ? go->GetComponent<EnemyController>() : nullptr;
        if (!e || e->isdeath) continue;
        const engine::Vector3 at = go->transform().position();
        const engine::SkeletonAnimation* sk = e->skeletonAnimationHead.get();
        nlohmann::json flags = nlohmann::json::array();
        const std::pair<const char*, bool> named[] = {
            {"isattack", e->isattack}, {"isAttacking", e->isAttacking}, {"ishurt", e->ishurt},
            {"isSkill", e->isSkill},   {"isShield", e->isShield},       {"isMove", e->isMove},
            {"isDown", e->isDown},     {"isFall", e->isFall},           {"isFly", e->isFly},
            {"isRun", e->isRun},       {"isJump", e->isJump},           {"isInstance", e->isInstance},
        };
        for (const auto& [name, set] : named)
            if (set) flags.push_back(name);
        alive.push_back({{"kind", e->typeOfEnemy},
                         {"x", at.x},
                         {"y", at.y},
                         {"health", e->HealthMaxEnemy},
                         {"state", {{"animation", sk ? sk->AnimationName() : ""}, {"flags", flags}}}});
    }
    return alive;
}

} // namespace

nlohmann::json RunReport() {
    const AutoplayBot* bot = AutoplayBot::Running();
    if (!bot) return nullptr;
    const AutoplayBot::Tally& t = bot->tally();
    nlohmann::json report = {
        {"result", t.result},         {"gameSeconds", engine::Time::timeAsDouble},
        {"waves", t.waves},           {"spawned", t.spawned},
        {"killed", t.killed},         {"coinsGained", t.coinsGained},
        {"gemsGained", t.gemsGained}, {"gunShots", t.gunShots},
        {"skillsUsed", t.skillsUsed}, {"specialsUsed", t.specialsUsed},
    };
    if (t.result == "timeout") report["aliveAtEnd"] = AliveEnemies();
    if (GameManager::isDefense) report["defense"] = DefenseReport(*bot);
    return report;
}

} // namespace headless
