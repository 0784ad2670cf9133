/*
 * Passes the chosen language to the confirmation dialog and closes this one; without a
 * confirmation dialog it stays open.
 */
#include "shell/LanguageDialogController.h"

#include "platform/core/Log.h"
#include "shell/DialogConfirmLanguage.h"

void LanguageDialogController::Select(const std::string& language) {
    engine::GameObject* confirm = dialogConfirm.get();
    DialogConfirmLanguage* pending = confirm ? confirm->GetComponent<DialogConfirmLanguage>() : nullptr;
    if (!pending) {
        engine::Log::Error("language dialog: no confirmation dialog to hand {} to", language);
        return;
    }
    // Set before activation, because the confirmation's OnEnable reads lang to show its name.
    pending->lang = language;
    confirm->SetActive(true);
    CloseDialog();
}

void LanguageDialogController::CloseDialog() { gameObject()->SetActive(false); }
