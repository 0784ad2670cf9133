#pragma once
// The login dialog: Facebook login or Google Play Games sign-in, then the fetch of the account's server record
// and the save/load dialog of the kind the settings dialog asked for.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "platform/services/FacebookSdk.h"

class SaveLoadDialog;

class DialogLoginMethod : public engine::Behaviour {
  public:
    // Filled by the scene.
    engine::WeakRef<engine::GameObject> _dialogGG; // shown when the dialog is made
    engine::WeakRef<engine::GameObject> _dialogGC; // hidden when the dialog is made
    engine::WeakRef<SaveLoadDialog> saveloadDialog;
    engine::WeakRef<engine::GameObject> _loadingLogin;
    int _typeSaveLoad = 0; // 0 save, 1 load: set by the settings dialog

    static constexpr const char* kLoginFailedTitle = "Login Failed";

    void Awake() override;
    void LoginWithFB();
    void LoginWithGG();
    void CloseDialog();
    void ShowDialog(int kind) { _typeSaveLoad = kind; }

  private:
    void AuthCallback(const engine::FacebookSdk::LoginResult& result);
    void AfterSignIn(bool success);
    void LoginFailed();
    void GetDataUser();
    engine::Routine FetchRecord();
};
