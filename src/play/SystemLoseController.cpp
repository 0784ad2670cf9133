/*
 * Shows the result of a lost stage or arena match. RunEnd fills crrStage and countKillE right
 * after creating the dialog, and Start reads them. The reward texts stay at 0, with the loot
 * picked up in brackets beside them.
 */
#include "play/SystemLoseController.h"

#include "platform/core/SceneManager.h"
#include "platform/ui/DialogPop.h"
#include "platform/ui/TextMesh.h"
#include "shell/AudioController.h"
#include "shell/ButtonSounds.h"
#include "state/GameManager.h"

namespace {} // namespace

std::string SystemLoseController::Title(int stage) {
    // Stage indexes start at 0: 12 is "Stage 13", 160 is "Boss 1", 175 is "Boss 16", and 176 or
    // more is "Black Hole".
    if (stage < 160) return "Stage " + std::to_string(stage + 1) + " Failed";
    if (stage <= 175) return "Boss " + std::to_string(stage - 159) + " Failed";
    return "Black Hole Failed";
}

void SystemLoseController::Start() {
    engine::DialogPop::PopIn(transform(), {.smallScale = 0.1f});
    const bool arena = GameManager::isArena;
    Write(textMeshStage, arena ? std::string("PVP Battle Complete") : Title(crrStage));
    Write(textMeshCoin, "0");
    Write(textMeshCoinDrop, "(+" + std::to_string(arena ? 0 : GameManager::coinDrop) + ")");
    Write(textMeshGem, "0");
    Write(textMeshGemdrop, "(+" + std::to_string(arena ? 0 : GameManager::gemDrop) + ")");
    Write(textMeshKill, std::to_string(countKillE));
    if (btnReplay && (arena || GameManager::Tutorial == 1)) btnReplay->SetActive(false);
}

void SystemLoseController::OnclickReplay() {
    ButtonSound();
    // The play scene takes its stage from here, so it is set before loading.
    GameManager::stage = crrStage;
    engine::SceneManager::LoadScene("LoadingGamePlay");
}

void SystemLoseController::OnclickHome() {
    ButtonSound();
    engine::SceneManager::LoadScene("LoadingShop");
}

void SystemLoseController::Write(const Text& text, const std::string& value) {
    if (text) text->SetText(value);
}
