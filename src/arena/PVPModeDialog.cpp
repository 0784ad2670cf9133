/*
 * Checks a tapped stake in order (already entering, name, balance) and opens the arena only when
 * each check passes.
 */
#include "arena/PVPModeDialog.h"

#include "arena/ArenaController.h"
#include "arena/ArenaPots.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "shell/EnterName.h"
#include "state/GameManager.h"

void PVPModeDialog::CloseDialog() { gameObject()->SetActive(false); }
void PVPModeDialog::ChoiceModeCoin() { Choose(0); }
void PVPModeDialog::ChoiceModeGem() { Choose(1); }

void PVPModeDialog::Choose(int mode) {
    if (entering) return;
    if (!EnterName::IsAcceptedName(GameManager::userName)) {
        if (_EnterName) _EnterName->SetActive(true);
        return;
    }
    const int balance = mode == 0 ? GameManager::totalCoin : GameManager::totalGem;
    if (balance < ArenaPots::Stake(mode)) {
        if (const auto& flash = mode == 0 ? flashCoin : flashGem) flash();
        return;
    }
    // Set only after the checks, so a refused tap can be tried again.
    entering = true;
    // Written before the load is asked for, so the mode is in place when the scene starts.
    ArenaController::modePlay = mode;
    engine::SceneManager::LoadScene(kScene);
}
