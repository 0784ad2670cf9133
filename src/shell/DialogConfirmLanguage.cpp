/*
 * Shows the waiting language when enabled and, on confirmation, applies it, saves and reloads;
 * cancelling only hides the dialog.
 */
#include "shell/DialogConfirmLanguage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Localization.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

#include <algorithm>

void DialogConfirmLanguage::OnEnable() {
    if (engine::TextMesh* text = txtLang.get()) text->SetText(engine::Localization::Term("lang_" + lang));
}

void DialogConfirmLanguage::ChangeLanguage() {
    const auto names = engine::Localization::LanguageNames();
    // Checked before anything is changed, so an unknown name reaches neither the localization nor
    // the save.
    if (std::find(names.begin(), names.end(), lang) == names.end()) {
        engine::Log::Error("language confirmation: '{}' is not one of the game's languages; nothing changes", lang);
        gameObject()->SetActive(false);
        return;
    }
    engine::Localization::SetLanguage(lang);
    gameObject()->SetActive(false);
    // Assigned before SaveAllGame, so that the save runs with the new language already in place.
    GameManager::_languageSave = lang;
    SaveGameController::SaveAllGame();
    engine::SceneManager::LoadScene("LoadingShop");
}

void DialogConfirmLanguage::CancelChange() { gameObject()->SetActive(false); }
