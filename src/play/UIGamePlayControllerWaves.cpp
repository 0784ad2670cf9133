// Who comes where and when: the campaign's waves and a boss stage's minions, the boss-solo boss, and the
// batches and boss ladder of "Black Hole". Every pace is a delayed call named after its method.
#include "play/UIGamePlayController.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyKind.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/pool/ObjectPool.h"
#include "state/GameManager.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr float kWaveEvery = 2.5f;
constexpr float kSlotEvery = 0.1f;
constexpr float kMinionsEvery = 7.f;
constexpr float kBatchEvery = 5.f;
constexpr int kWaveWhileAlive = 3;
constexpr int kMinionsWhileAlive = 4;
// The boss-solo stages send one boss each, the first kind of boss on the first of them.
constexpr int kFirstSoloStage = 160;
// Turns a stage into its boss kind: stage 160 gives kFirstBoss, stage 161 the kind after it.
constexpr int kBossSoloOffset = kFirstSoloStage - EnemyKind::kFirstBoss;
constexpr float kPreloadY = -2.02f;
constexpr int kLargestBatch = 24;
constexpr int kLastTier = 12;
constexpr int kLastLadderBoss = EnemyKind::kBoss42;

// The boss ladder of "Black Hole": kills from, kills below and the bosses sent before. Each band sends
// the next boss, from the first kind of boss on.
struct LadderBand {
    int from;
    int below;
    int sent;
};
constexpr std::array<LadderBand, 11> kLadder{{{10, 40, 0},
                                              {40, 80, 1},
                                              {80, 150, 2},
                                              {150, 400, 3},
                                              {400, 700, 4},
                                              {700, 1200, 5},
                                              {1200, 2000, 6},
                                              {2000, 3500, 7},
                                              {3500, 5000, 8},
                                              {5000, 7000, 9},
                                              {7000, 10000, 10}}};
// Below the first band and from the last one on, the last boss comes after the eleventh.
constexpr int kLastBossSent = 11;

std::string EnemyPath(int kind) { return "Enemy/" + std::to_string(kind); }

// Whole positions from -11 to 17, as the upper bound is left out.
float RandomSpawnX() { return static_cast<float>(engine::Random::Range(-11, 18)); }

} // namespace

engine::GameObject* UIGamePlayController::SpawnPooled(int kind) {
    const std::string path = EnemyPath(kind);
    // Without a pool the enemy is built directly, so spawning works either way.
    return pool ? pool->Spawn(path, PosInstance) : engine::Instantiate(path, PosInstance);
}

engine::GameObject* UIGamePlayController::SpawnDirect(int kind) {
    return engine::Instantiate(EnemyPath(kind), PosInstance);
}

void UIGamePlayController::checkIndexEnemy() {
    // Lists each kind of the stage once, in order of first appearance: waves {3, 3, 5} and {5, 9}
    // give {3, 5, 9}. InstanceEnemyBoss1 relies on that order to find the boss at the end.
    listTam.clear();
    if (crrStage < 0 || crrStage >= static_cast<int>(GameManager::DataInstace.size())) return;
    const auto& waves = GameManager::DataInstace[static_cast<std::size_t>(crrStage)];
    for (std::size_t w = 0; w < waves.size(); ++w) {
        for (std::size_t slot = 0; slot < waves[w].size(); ++slot) {
            IndexEnemy = waves[w][slot];
            if (std::find(listTam.begin(), listTam.end(), IndexEnemy) != listTam.end()) continue;
            const std::string path = EnemyPath(IndexEnemy);
            // A kind without a template stays off the list, so it is never drawn as a minion.
            if (!engine::Resources::Exists(path)) {
                engine::Log::Debug("{}{}va{}va{}", IndexEnemy, crrStage, w, slot);
                continue;
            }
            if (pool) {
                // Spawned and put back at once, so the pool already holds one when the first wave
                // asks for this kind.
                if (engine::GameObject* go = pool->Spawn(path, {0.f, kSpawnY, 0.f})) pool->Despawn(go);
            }
            listTam.push_back(IndexEnemy);
        }
    }
}

void UIGamePlayController::InstanceEnemy() {
    const int waves = WaveCount();
    if (countWave < waves && !checkWin) {
        // Armed before anything is sent, so the timer goes on while the field is too full for a
        // new wave. It ends once the waves are used up or the run is won.
        Invoke("InstanceEnemy", kWaveEvery, [this] { InstanceEnemy(); });
        // A wave still coming out is not started over.
        if (checkListEnemyDie(kWaveWhileAlive) && !IsInvoking("InstanceWave")) InstanceWave();
    }
    // Stage indexes 9, 19 and so on are boss stages. The minions start when the last slot of the
    // last wave has been sent.
    if ((crrStage + 1) % 10 == 0 && waves > 0 && countWave == waves) {
        InstanceEnemyBoss();
        // A last wave of one slot ends inside this very call, after the timer was armed again;
        // left alone, that timer would start a second chain of minion groups.
        CancelInvoke("InstanceEnemy");
    }
}

void UIGamePlayController::InstanceWave() {
    const int waves = WaveCount();
    // Both indexes into the table rest on this test, so it must stay ahead of the lookup.
    if (countWave < 0 || countWave >= waves) {
        engine::Log::Error("stage {}: no wave {} to send", crrStage, countWave);
        return;
    }
    const auto& wave =
        GameManager::DataInstace[static_cast<std::size_t>(crrStage)][static_cast<std::size_t>(countWave)];
    if (countEnemyofTurn >= 0 && countEnemyofTurn < static_cast<int>(wave.size())) {
        Enemy = wave[static_cast<std::size_t>(countEnemyofTurn)];
        PosInstance = {RandomSpawnX(), SpawnHeight(Enemy), 0.f};
        PrepareEnemy(SpawnPooled(Enemy));
    } else {
        engine::Log::Error("stage {} wave {}: no slot {}", crrStage, countWave, countEnemyofTurn);
    }
    // The slot counts as used even when its enemy did not load or the wave is empty, so a bad
    // entry cannot hold up the waves after it.
    ++countEnemyofTurn;
    if (countEnemyofTurn < static_cast<int>(wave.size())) {
        Invoke("InstanceWave", kSlotEvery, [this] { InstanceWave(); });
    } else {
        // Back to slot 0 before the next wave, which InstanceEnemy starts on a later tick.
        countEnemyofTurn = 0;
        ++countWave;
    }
}

void UIGamePlayController::InstanceEnemyBoss() {
    // Returning without a new call ends the chain for good; nothing here starts it again.
    if (GameManager::isStop) {
        CancelInvoke("InstanceEnemyBoss");
        return;
    }
    // The boss counts among the four while it is listed, so with it alive a group comes at three
    // minions or fewer.
    if (checkListEnemyDie(kMinionsWhileAlive)) InstanceEnemyBoss1();
    Invoke("InstanceEnemyBoss", kMinionsEvery, [this] { InstanceEnemyBoss(); });
}

void UIGamePlayController::InstanceEnemyBoss1() {
    // The boss is the last kind to appear; the minions are the stage's other kinds.
    const int kinds = static_cast<int>(listTam.size()) - 1;
    if (kinds <= 0) {
        engine::Log::Error("stage {}: no kinds besides the boss to send as minions", crrStage);
        countTurnEndless = 0;
        return;
    }
    // Counts the minions of the current group, up to randomEnemy. The test comes after the spawn,
    // so a group has at least one.
    ++countTurnEndless;
    // The upper bound is left out, so from {3, 5, 9} this draws 3 or 5 and never the boss.
    Enemy = listTam[static_cast<std::size_t>(engine::Random::Range(0, kinds))];
    PosInstance = {RandomSpawnX(), kSpawnY, 0.f};
    PrepareEnemy(SpawnPooled(Enemy));
    if (countTurnEndless < randomEnemy)
        Invoke("InstanceEnemyBoss1", kSlotEvery, [this] { InstanceEnemyBoss1(); });
    else
        countTurnEndless = 0;
}

void UIGamePlayController::checkIndexBoss() {
    const std::string path = EnemyPath(crrStage - kBossSoloOffset);
    if (!engine::Resources::Exists(path)) {
        engine::Log::Error("boss stage {}: no template \"{}\"", crrStage, path);
        return;
    }
    if (pool)
        if (engine::GameObject* go = pool->Spawn(path, {0.f, kPreloadY, 0.f})) pool->Despawn(go);
}

void UIGamePlayController::InstanceBossSoLo() {
    Enemy = crrStage - kBossSoloOffset;
    PosInstance = {RandomSpawnX(), SpawnHeight(Enemy), 0.f};
    PrepareEnemy(SpawnPooled(Enemy));
}

void UIGamePlayController::checkIndexEndLess() {
    // "Black Hole" makes its enemies directly: the preload only builds each kind below the reflector once.
    for (int kind = EnemyKind::kFirstOrdinary; kind < EnemyKind::kReflector; ++kind) {
        IndexEnemy = kind;
        const std::string path = EnemyPath(kind);
        if (!engine::Resources::Exists(path)) {
            engine::Log::Error("\"Black Hole\": no template \"{}\"", path);
            continue;
        }
        // Without a pool nothing is built here, and the loop only reports missing templates.
        engine::GameObject* go = pool ? pool->Spawn(path, {0.f, kPreloadY, 0.f}) : nullptr;
        if (go) engine::Destroy(go);
    }
}

void UIGamePlayController::InstanceEnemyEndless() {
    // The largest batch takes 2.3 s to come out (23 gaps of 0.1 s), so it is done before the next
    // tick could start another over it.
    Invoke("InstanceEnemyEndless", kBatchEvery, [this] { InstanceEnemyEndless(); });
    if (checkListEnemyDie(kWaveWhileAlive)) SinhConEndless();
}

void UIGamePlayController::SinhConEndless() {
    ++countTurnEndless;
    // Its batches are of the ordinary kinds below the witch.
    Enemy = engine::Random::Range(EnemyKind::kFirstOrdinary, EnemyKind::kWitch);
    PosInstance = {RandomSpawnX(), SpawnHeight(Enemy), 0.f};
    if (engine::GameObject* go = SpawnDirect(Enemy)) {
        if (auto* e = go->GetComponent<EnemyController>()) e->SetDataEndless(Ihp, static_cast<float>(Idmg), ICoin);
        PrepareEnemy(go);
    }
    if (countTurnEndless < EnemyEndless) {
        Invoke("SinhConEndless", kSlotEvery, [this] { SinhConEndless(); });
    } else {
        // Each finished batch makes the next one larger by one, 8 then 9, until 24.
        if (EnemyEndless < kLargestBatch) ++EnemyEndless;
        countTurnEndless = 0;
    }
    // Asked after each enemy sent, so a boss arrives along with a batch and not at the moment of
    // the kill.
    if (const int boss = EndlessBossDue()) InstanceBossEndless(boss);
    // Comes after the boss, so the boss still has the tier it was earned on and the next enemy
    // gets the raised one.
    checkIhpAndIdmg();
}

int UIGamePlayController::EndlessBossDue() const {
    // At 45 kills with one boss sent this gives kFirstBoss + 1. Sending it raises countBoss to 2,
    // so the rest of that band gives 0 and the next boss waits for kill 80.
    for (const LadderBand& band : kLadder)
        if (countKill1 >= band.from && countKill1 < band.below)
            return countBoss == band.sent ? EnemyKind::kFirstBoss + band.sent : 0;
    return countBoss == kLastBossSent ? kLastLadderBoss : 0;
}

void UIGamePlayController::InstanceBossEndless(int kind) {
    PosInstance = {RandomSpawnX(), SpawnHeight(kind), 0.f};
    if (engine::GameObject* go = SpawnDirect(kind)) {
        if (auto* e = go->GetComponent<EnemyController>()) e->SetDataEndless(Ihp, static_cast<float>(Idmg), ICoin);
        PrepareEnemy(go);
    }
    if (kind == kLastLadderBoss) {
        // The ladder starts over, with its first boss due again at 10 kills. The tier in a is
        // kept, so the second round is as strong as the first one ended.
        countBoss = 0;
        countKill1 = 0;
    } else {
        // Counted even when the template did not load, so a missing boss does not stop the ladder.
        ++countBoss;
    }
    if (a < kLastTier) ++a;
}

void UIGamePlayController::checkIhpAndIdmg() {
    // One tier indexes all three tables: after the first boss, tier 1 gives 1.5, 2 and 25. The
    // clamp keeps it within the 13 entries of the shorter ones.
    const auto tier = static_cast<std::size_t>(std::clamp(a, 0, kLastTier));
    Ihp = arrayHp[tier];
    Idmg = arrayDmg[tier];
    ICoin = arrayCoin[tier];
}
