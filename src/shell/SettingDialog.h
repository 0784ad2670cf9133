#pragma once
// The settings dialog of the map: music and sound toggles, the language, a cloud save and a cloud load, close.
// Its toggle pictures follow the two settings whenever it is shown.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "shell/CloudRequest.h"
#include "state/ServerDataUser.h"

#include <optional>

namespace engine {
class Sprite;
class TextMesh;
} // namespace engine

class DialogLoginMethod;
class SaveLoadDialog;

class SettingDialog : public engine::Behaviour {
  public:
    // Filled by the scene.
    engine::Sprite* btnMusic = nullptr;
    engine::Sprite* btnSound = nullptr;
    engine::WeakRef<engine::GameObject> _dialogLanguage;
    engine::WeakRef<DialogLoginMethod> _dialogLoginMethod;
    engine::WeakRef<SaveLoadDialog> _dialogSaveLoad;
    engine::TextMesh* _txtLang = nullptr;
    engine::WeakRef<engine::GameObject> _loadingLogin;

    int _typeSaveLoad = 0; // 0 cloud save, 1 cloud load
    // The last record fetched, by this dialog or the login dialog; lives for the run, never stored.
    static thread_local std::optional<ServerDataUser> serverDataUser;

    static constexpr const char* kMusicOn = "btn_music";
    static constexpr const char* kMusicOff = "btn_music off";
    static constexpr const char* kSoundOn = "btn_sound";
    static constexpr const char* kSoundOff = "btn_sound off";

    void Start() override;
    void OnEnable() override;

    void OnclickMusic();
    void OnclickSound();
    void OnclickLang();
    void OnClickClose();
    void OnClickSave() { SaveOrLoad(0); }
    void OnClickLoad() { SaveOrLoad(1); }

  private:
    void SaveOrLoad(int kind);
    bool ShowLoginDialog(int kind);
    engine::Routine GetDataUser(CloudRequest::Turn turn);
    void ShowToggles();
};
