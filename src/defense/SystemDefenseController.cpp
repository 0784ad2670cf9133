/*
 * Runs the defense window: on start it scales the board up and decides which wave buttons take
 * taps. A tap on the online tab must pass the gate before the panels swap and the lobby starts,
 * while a wave tap writes the mode into GameManager and then loads the scene. Closing scales the
 * board back down and destroys the window's object once the tween ends.
 */
#include "defense/SystemDefenseController.h"

#include "platform/core/Application.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Localization.h"
#include "platform/services/NativeDialogs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"
#include "shell/ButtonSounds.h"
#include "shell/GateAlert.h"
#include "state/GameManager.h"

namespace {

constexpr GateAlert kClosed{"alert_defense_closed"};
constexpr GateAlert kLevel{"alert_defense_online_level"};
constexpr GateAlert kUpdate{"alert_defense_update"};

// Sets picture and hit box together, so a button's look and its response to taps stay in step. A
// dead reference or a missing component is skipped.
void SetButton(const engine::WeakRef<engine::GameObject>& go, const char* sprite, bool tappable) {
    if (!go) return;
    if (auto* picture = go->GetComponent<engine::Sprite>()) picture->SetSprite(sprite);
    if (auto* box = go->GetComponent<engine::UiHitBox>()) box->SetEnabled(tappable);
}

} // namespace

void SystemDefenseController::Start() {
    if (board) {
        board->transform().SetLocalScale({kShrunk, kShrunk, kShrunk});
        engine::Tween::Scale(&board->transform(), 1.f, kScaleTime).SetEase(engine::Ease::OutBack);
    }
    SetWaveDefense();
}

void SystemDefenseController::SetWaveDefense() {
    for (std::size_t i = 0; i < waveDefense.size(); ++i) {
        // The comparison is inclusive: with key_waveDefense at 2, buttons 0, 1 and 2 are open and
        // the rest locked.
        const bool open = static_cast<int>(i) <= GameManager::key_waveDefense;
        SetButton(waveDefense[i], open ? "tab wave" : "tab wave_lock", open);
    }
}

SystemDefenseController::Gate SystemDefenseController::OnlineGate(const ArenaConfig& config, int levelPlayer,
                                                                  const std::string& userName) {
    // The order of the tests decides which alert wins. "0" is the default versionName, so a config
    // that is not open reads as Network with "0" and as Closed with anything else. A level 12
    // player gets Level even if the version differs too.
    if (!config.isOpenArena) return config.versionName != "0" ? Gate::Closed : Gate::Network;
    if (levelPlayer < kOnlineLevel) return Gate::Level;
    if (config.versionName == "0") return Gate::Network;
    if (config.versionName != engine::Application::version()) return Gate::Update;
    if (userName.empty()) return Gate::Name;
    return Gate::Open;
}

void SystemDefenseController::ShowTab(int shown) {
    SetButton(btnAll[0], shown == 0 ? "Btn_2" : "Btn_1", shown != 0);
    SetButton(btnAll[1], shown == 0 ? "Btn_1" : "Btn_2", shown == 0);
    if (systemShopAll[0]) systemShopAll[0]->SetActive(shown == 0);
    if (systemShopAll[1]) systemShopAll[1]->SetActive(shown != 0);
}

void SystemDefenseController::OnclickBtnAll(int index) {
    ButtonSound();
    if (index == 0) {
        ShowTab(0);
        return;
    }
    // Without a reader the default config goes through the gate and ends in the network alert.
    const ArenaConfig config = arenaConfig ? arenaConfig() : ArenaConfig{};
    switch (OnlineGate(config, GameManager::levelPlayer, GameManager::userName)) {
    case Gate::Closed:
        kClosed.Show();
        return;
    case Gate::Network:
        kNoConnectionAlert.Show();
        return;
    case Gate::Level:
        kLevel.Show();
        return;
    case Gate::Update:
        kUpdate.Show();
        return;
    case Gate::Name:
        if (_EnterName) _EnterName->SetActive(true);
        return;
    case Gate::Open:
        ShowTab(1);
        if (startLobby) startLobby();
        return;
    }
}

void SystemDefenseController::OnclickWave(int index) {
    GameManager::isArena = false;
    GameManager::isDefense = true;
    GameManager::stageDefense = index;
    engine::SceneManager::LoadScene("LoadingGameDefense");
}

void SystemDefenseController::OnclickClose() {
    ButtonSound();
    // Switched off at once, so a second tap during the scale-out cannot start another closing.
    if (engine::UiHitBox* box = btnclose.get()) box->SetEnabled(false);
    if (!board) {
        Delete();
        return;
    }
    engine::Tween::Scale(&board->transform(), kShrunk, kScaleTime)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self = engine::WeakRef<SystemDefenseController>(this)] {
            // The window may be gone before the tween ends, hence the weak reference.
            if (self) self->Delete();
        });
}

void SystemDefenseController::Delete() { engine::Destroy(gameObject()); }
