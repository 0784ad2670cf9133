#pragma once
// The save/load dialog: the device's progress beside the server's record (account id in green, level, name,
// coins, gems, medals), then an upload of the device's progress (kind 0) or a load of the record (kind 1).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "shell/CloudRequest.h"
#include "state/ServerDataUser.h"

namespace engine {
class TextMesh;
}

class SaveLoadDialog : public engine::Behaviour {
  public:
    // Filled by the scene.
    engine::TextMesh* _txtTitle = nullptr;
    engine::TextMesh* _txtLoadSaveNoti = nullptr;
    engine::TextMesh* _txtLoadSaveBtn = nullptr;
    engine::TextMesh* _txtAccountIDCurrent = nullptr;
    engine::TextMesh* _txtLevelCurrent = nullptr;
    engine::TextMesh* _txtNameCurrent = nullptr;
    engine::TextMesh* _txtCoinCurrent = nullptr;
    engine::TextMesh* _txtGemCurrent = nullptr;
    engine::TextMesh* _txtMedalCurrent = nullptr;
    engine::TextMesh* _txtAccountIDServer = nullptr;
    engine::TextMesh* _txtLevelServer = nullptr;
    engine::TextMesh* _txtNameServer = nullptr;
    engine::TextMesh* _txtCoinServer = nullptr;
    engine::TextMesh* _txtGemServer = nullptr;
    engine::TextMesh* _txtMedalServer = nullptr;
    engine::WeakRef<engine::GameObject> _loadingLogin;

    // Set when the dialog is filled.
    int _typeDialog = 0;
    ServerDataUser _dataUser;

    // Called by the fetch only.
    void ShowDialog(int kind, const ServerDataUser& record);
    void ButtonLoadSave();
    void ButtonCancel();

  private:
    engine::Routine SaveServer(CloudRequest::Turn turn);
};
