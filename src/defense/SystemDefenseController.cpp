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
#include "state/GameManager.h"

namespace {

struct Alert {
    const char* title;
    const char* message;
    const char* titleVi;
    const char* messageVi;
};

constexpr Alert kClosed{"Closed!", "The feature is closed. Please come back later!", "Bảo trì!",
                        "Đang tạm thời đóng cửa để bảo trì. Xin vui lòng quay lại sau!"};
constexpr Alert kNetwork{"Network Connection Failed!", "Please check your internet connection!", "Kết nối!",
                         "Xin vui lòng kiểm tra kết nối mạng!"};
constexpr Alert kLevel{"Level required!", "The arena requires korvath level 30!", "Yêu cầu cấp !",
                       "Đạt cấp độ 30 của Korvath để tham gia chế độ này!"};
constexpr Alert kUpdate{"Update!", "Please update the latest version!", "Cập nhật!",
                        "Xin vui lòng cập nhật phiên bản mới nhất để tham gia chế độ này!"};

void ShowAlert(const Alert& alert) {
    const bool vi = engine::Localization::SystemLanguage() == "Vietnamese";
    engine::NativeDialogs::Current().ShowAlert(vi ? alert.titleVi : alert.title, vi ? alert.messageVi : alert.message);
}

void ButtonSound() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
}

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
        const bool open = static_cast<int>(i) <= GameManager::key_waveDefense;
        SetButton(waveDefense[i], open ? "tab wave" : "tab wave_lock", open);
    }
}

SystemDefenseController::Gate SystemDefenseController::OnlineGate(const ArenaConfig& config, int levelPlayer,
                                                                  const std::string& userName) {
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
    const ArenaConfig config = arenaConfig ? arenaConfig() : ArenaConfig{};
    switch (OnlineGate(config, GameManager::levelPlayer, GameManager::userName)) {
    case Gate::Closed:
        ShowAlert(kClosed);
        return;
    case Gate::Network:
        ShowAlert(kNetwork);
        return;
    case Gate::Level:
        ShowAlert(kLevel);
        return;
    case Gate::Update:
        ShowAlert(kUpdate);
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
    if (engine::UiHitBox* box = btnclose.get()) box->SetEnabled(false);
    if (!board) {
        Delete();
        return;
    }
    engine::Tween::Scale(&board->transform(), kShrunk, kScaleTime)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self = engine::WeakRef<SystemDefenseController>(this)] {
            if (self) self->Delete();
        });
}

void SystemDefenseController::Delete() { engine::Destroy(gameObject()); }
