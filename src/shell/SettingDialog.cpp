/*
 * Handles the buttons of the settings dialog. A toggle flips its setting in the game state and
 * redraws both pictures from there, so the dialog keeps no copy of its own. Save and load share
 * SaveOrLoad, which sends a player without a cloud account to the login dialog and otherwise
 * starts the fetch coroutine. The outcome of that fetch decides whether this dialog closes.
 */
#include "shell/SettingDialog.h"

#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "shell/AudioController.h"
#include "shell/ButtonSounds.h"
#include "shell/CloudFetch.h"
#include "shell/DialogLoginMethod.h"
#include "shell/SaveLoadDialog.h"
#include "state/GameManager.h"

namespace {

using G = GameManager;

void Show(engine::Sprite* button, bool on, const char* onSprite, const char* offSprite) {
    if (button) button->SetSprite(on ? onSprite : offSprite);
}

// Only a login with a service has an account on the save server; a guest has none.
bool HasCloudAccount() {
    // The two login types accepted here are the same two that CloudLogin can turn into a server
    // account.
    return G::isLogin == 1 && G::userID && !G::userID->empty() && (G::_typeLogin == 0 || G::_typeLogin == 1);
}

} // namespace

thread_local std::optional<ServerDataUser> SettingDialog::serverDataUser;

void SettingDialog::Start() {
    if (_txtLang) _txtLang->SetText(engine::Localization::CurrentLanguage());
}

void SettingDialog::OnEnable() { ShowToggles(); }

void SettingDialog::ShowToggles() {
    Show(btnMusic, G::key_music != 0, kMusicOn, kMusicOff);
    Show(btnSound, G::key_sound != 0, kSoundOn, kSoundOff);
}

void SettingDialog::OnclickMusic() {
    ButtonSound();
    // Any value other than 0 counts as on, so a stored 2 also becomes 0.
    G::key_music = G::key_music != 0 ? 0 : 1;
    ShowToggles();
}

// The press is heard before the change: when the sound goes off, not when it comes on.
void SettingDialog::OnclickSound() {
    ButtonSound();
    G::key_sound = G::key_sound != 0 ? 0 : 1;
    ShowToggles();
}

void SettingDialog::OnclickLang() {
    ButtonSound();
    if (_dialogLanguage) _dialogLanguage->SetActive(true);
    OnClickClose();
}

void SettingDialog::OnClickClose() {
    ButtonSound();
    gameObject()->SetActive(false);
}

void SettingDialog::SaveOrLoad(int kind) {
    // Checked before the button sound, so an ignored press stays silent.
    if (CloudRequest::Busy()) {
        engine::Log::Warn("settings: a cloud {} asked while a cloud request runs; ignored",
                          kind == 0 ? "save" : "load");
        return;
    }
    ButtonSound();
    if (!HasCloudAccount()) {
        if (ShowLoginDialog(kind)) OnClickClose();
        return;
    }
    if (auto turn = CloudRequest::Begin(kind == 0 ? "a cloud save" : "a cloud load")) {
        _typeSaveLoad = kind;
        StartCoroutine(GetDataUser(std::move(*turn)));
    }
}

bool SettingDialog::ShowLoginDialog(int kind) {
    if (!_dialogLoginMethod) {
        engine::Log::Error("settings: no login dialog to show");
        return false;
    }
    _dialogLoginMethod->ShowDialog(kind);
    _dialogLoginMethod->gameObject()->SetActive(true);
    return true;
}

engine::Routine SettingDialog::GetDataUser(CloudRequest::Turn turn) {
    // Copied before the wait, because the member could change while the coroutine is suspended.
    const int kind = _typeSaveLoad;
    auto outcome = std::make_shared<CloudFetch::Outcome>(CloudFetch::Outcome::Running);
    co_await CloudFetch::GetDataUser(std::move(turn), kind, CloudFetch::Caller::Settings, _loadingLogin,
                                     _dialogSaveLoad, outcome);
    if (*outcome == CloudFetch::Outcome::Shown) gameObject()->SetActive(false);
    // This dialog hides only once the login dialog is really shown; otherwise the player would be
    // left with neither. An outcome other than these two leaves it open.
    if (*outcome == CloudFetch::Outcome::NeedsLogin && ShowLoginDialog(kind)) gameObject()->SetActive(false);
}
