// Single-player defense: the stage's first wave and diamonds, the intro panel, the two edge spawners with their
// wave opening and breaks, and one enemy of a wave.
#include "play/UIGamePlayController.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyKind.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "play/DefenseWindows.h"
#include "play/PlayTitle.h"
#include "state/GameManager.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kTutDefenseDelay = 1.f;
constexpr float kRearmFrom = 0.5f;
constexpr float kRearmTo = 1.5f;
constexpr int kBreakEvery = 10;
constexpr const char* kWaveBanner = "Wave";
const engine::Vector3 kBannerAt{0.f, 1.f, 0.f};

// countWave counts from 0 and the player's title from 1, so index 9 is shown as wave 10.
std::string WaveText(int countWave) { return play_title::Wave(countWave + 1); }

} // namespace

int UIGamePlayController::DefenseStage() const {
    const int stage = GameManager::stageDefense;
    return std::clamp(stage, 0, kDefenseStages - 1);
}

void UIGamePlayController::StartDefense() {
    const int stage = DefenseStage();
    // The clamped stage is written back, so everything that reads stageDefense afterwards indexes
    // the tables with a valid entry.
    if (stage != GameManager::stageDefense)
        engine::Log::Error("defense: no stage {}; playing stage {}", GameManager::stageDefense, stage);
    GameManager::stageDefense = stage;
    // Any count from 1 up lets the right spawner open the first wave as soon as the field is
    // empty; at 0 it would wait for an enemy nobody sends.
    countEnemyofTurn = 10;
    // One below the stage's first wave, because opening a wave raises the index first: stage 2
    // starts at 49 and its first wave gets index 50.
    countWave = numberWave[static_cast<std::size_t>(stage)] - 1;
    GameManager::totalDiamond = numberDiamondStageDef[static_cast<std::size_t>(stage)];
    if (systemJoytick) systemJoytick->SetActive(false);
    StartCoroutine(EnableTutDefense(), "EnableTutDefense");
}

engine::Routine UIGamePlayController::EnableTutDefense() {
    co_await engine::Wait(kTutDefenseDelay);
    if (!tut) co_return;
    if (auto* box = tut->GetComponent<engine::UiHitBox>())
        box->SetEnabled(true);
    else
        engine::Log::Error("defense: the intro panel cannot be tapped");
}

void UIGamePlayController::OnclickTutDefense() {
    if (tut) tut->SetActive(false);
    // The right side must go first: it opens the wave and sets maxWave, which the left side then
    // reads. The title below also relies on it, since countWave has already moved on to the opened
    // wave.
    InstanceEnemyDefenseRight();
    InstanceEnemyDefenseLeft();
    InstanceBackground();
    if (textMeshStage) textMeshStage->SetText(play_title::TowerDefense());
    if (textMeshWave) textMeshWave->SetText(WaveText(countWave));
    if (textMeshMaxWave) textMeshMaxWave->SetText("");
    checkBtnSpecial();
    ShowJoytick();
}

void UIGamePlayController::InstanceGameDefense() {
    InstanceEnemyDefenseRight();
    InstanceEnemyDefenseLeft();
}

int UIGamePlayController::WaveTier(int w) const {
    // numberWave ascends, so the last entry that fits wins: wave index 60 passes 0, 10 and 50 but
    // not 200, which gives tier 2. An index below 0 stays at tier 0.
    int tier = 0;
    for (std::size_t t = 0; t < numberWave.size(); ++t)
        if (numberWave[t] <= w) tier = static_cast<int>(t);
    return tier;
}

// The half is cut off: index 0 gives 12 enemies, index 49 gives 36 (from 36.5), and from index 576
// on the cap of 300 holds.
int UIGamePlayController::MaxWaveOf(int w) { return std::min(kMostPerWave, static_cast<int>(w * 0.5f + 12.f)); }

int UIGamePlayController::KindCapOf(int w) {
    if (w < 10) return 5;
    if (w < 50) return 10;
    if (w < 100) return 15;
    return 21;
}

void UIGamePlayController::SetWave() {
    // The stored tier only rises, so replaying an early stage does not lower what a later one
    // reached.
    GameManager::key_waveDefense = std::max(GameManager::key_waveDefense, WaveTier(countWave));
}

void UIGamePlayController::TinhMaxWave() { maxWave = MaxWaveOf(countWave); }

void UIGamePlayController::RearmDefenseSpawner(const char* name, void (UIGamePlayController::*spawner)()) {
    // The delay is drawn anew for each call, so the two sides do not send in step. The name is the
    // one CancelInvoke looks for.
    Invoke(name, engine::Random::Range(kRearmFrom, kRearmTo), [this, spawner] { (this->*spawner)(); });
}

void UIGamePlayController::InstanceEnemyDefenseRight() {
    // Needing at least one enemy sent keeps a freshly opened wave, whose field is still empty,
    // from being skipped on the next call.
    if (checkListEnemyDie(0) && countEnemyofTurn >= 1) {
        countEnemyofTurn = 0;
        ++countWave;
        SetWave();
        TinhMaxWave();
        engine::Transform* mid = pointMid ? &pointMid->transform() : nullptr;
        if (engine::GameObject* banner = engine::Instantiate(kWaveBanner, {}, 0.f, mid)) {
            banner->transform().SetLocalPosition(kBannerAt);
            if (auto* number = banner->GetComponent<WaveBannerNumber>())
                number->SetNumberWave(countWave + 1);
            else
                engine::Log::Error("defense: \"{}\" shows no wave number", kWaveBanner);
        }
        // The break starts before the wave's first enemy, at indexes 10, 20 and so on. The left
        // side's pending call comes within 1.5 s, sees checkWave and ends, so EndCheckWave starts
        // one chain per side and not a second one.
        if (countWave != 0 && countWave % kBreakEvery == 0) {
            checkWave = true;
            Invoke("EndCheckWave", kBreakSeconds, [this] { EndCheckWave(); });
        }
        if (textMeshWave) textMeshWave->SetText(WaveText(countWave));
    }
    if (checkWave) {
        CancelInvoke("InstanceEnemyDefenseRight");
        return;
    }
    if (countEnemyofTurn < maxWave) InstanceWaveDefense(1);
    // Re-armed even when the wave is full, since this call is also what notices the empty field.
    RearmDefenseSpawner("InstanceEnemyDefenseRight", &UIGamePlayController::InstanceEnemyDefenseRight);
}

void UIGamePlayController::InstanceEnemyDefenseLeft() {
    if (checkWave) {
        CancelInvoke("InstanceEnemyDefenseLeft");
        return;
    }
    if (countEnemyofTurn < maxWave) InstanceWaveDefense(0);
    RearmDefenseSpawner("InstanceEnemyDefenseLeft", &UIGamePlayController::InstanceEnemyDefenseLeft);
}

void UIGamePlayController::EndCheckWave() {
    // Cleared first, or both spawners would return at once and nothing would start them again.
    checkWave = false;
    InstanceEnemyDefenseRight();
    InstanceEnemyDefenseLeft();
}

void UIGamePlayController::InstanceWaveDefense(int isR) {
    Enemy = engine::Random::Range(0, KindCapOf(countWave));
    // The splitter's half never comes alone: the reflector comes in its place.
    if (Enemy == EnemyKind::kHalf) Enemy = EnemyKind::kReflector;
    const float y = Enemy == EnemyKind::kHoverShooter ? kSpawnY13 : kSpawnY;
    PosInstance = {isR == 1 ? kDefenseRightX : kDefenseLeftX, y, 0.f};
    engine::GameObject* go = SpawnPooled(Enemy);
    if (!go) return;
    const int w = countWave;
    // Stats grow with the wave's number: index 9 passes 12, 6 and 10.
    if (auto* e = go->GetComponent<EnemyController>())
        e->SetDataDefense(static_cast<float>(w + 1) * 1.2f, static_cast<float>(w + 1) * 0.6f, w + 1);
    // Both sides share this count, and a failed spawn is not counted, so a later call fills its
    // place.
    if (PrepareEnemy(go)) ++countEnemyofTurn;
}
