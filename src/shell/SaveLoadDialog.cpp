/*
 * Shows the device's progress next to a server record and carries out the choice the player
 * confirms. ShowDialog has to run first, because it keeps the kind and the record that
 * ButtonLoadSave acts on later. A load applies the kept record to the game state and opens the
 * Shop scene. A save runs as a coroutine that gets a login token, sends the device's progress,
 * reports the result in an alert and hides the dialog.
 */
#include "shell/SaveLoadDialog.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Localization.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/TextMesh.h"
#include "shell/AudioController.h"
#include "shell/CloudFetch.h"
#include "state/CloudLogin.h"
#include "state/DataUser.h"
#include "state/GameManager.h"
#include "state/SaveScript.h"

#include <string>

namespace {

using G = GameManager;
using engine::Localization;

void Set(engine::TextMesh* text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string AccountLine(const std::string& id) {
    return Localization::Term("save_account") + "<color=green>" + id + "</color>";
}

std::string LevelLine(int level) { return Localization::Term("save_level") + " " + std::to_string(level); }

// An answer as a log line: short, and without the control characters a hostile server could send.
std::string Printable(const std::string& answer) {
    std::string out = answer.substr(0, 120);
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
    // compare below 0x20 and turn into a question mark.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

void UploadFailed() {
    engine::NativeDialogs::Current().ShowAlert(CloudFetch::kFailedTitle, CloudFetch::kCheckConnection);
}

// The record's progress; a key it lacks or holds wrongly reads as the device's value, as a load would copy it.
DataUser RecordData(const ServerDataUser& record) {
    // With exceptions off, malformed text parses to a discarded value, so a broken record does not
    // throw here.
    return DataUser::Read(nlohmann::json::parse(record.userData, nullptr, false), DataUser::FromGameState());
}

} // namespace

void SaveLoadDialog::ShowDialog(int kind, const ServerDataUser& record) {
    _typeDialog = kind;
    _dataUser = record;
    const bool save = kind == 0;
    Set(_txtTitle, Localization::Term(save ? "save_title" : "load_title"));
    Set(_txtLoadSaveNoti, Localization::Term(save ? "save_notification" : "load_notification"));
    Set(_txtLoadSaveBtn, Localization::Term(save ? "btn_save" : "btn_load"));

    Set(_txtAccountIDCurrent, AccountLine(G::userID.value_or("")));
    Set(_txtLevelCurrent, LevelLine(G::levelPlayer));
    Set(_txtNameCurrent, G::userName);
    Set(_txtCoinCurrent, std::to_string(G::totalCoin));
    Set(_txtGemCurrent, std::to_string(G::totalGem));
    Set(_txtMedalCurrent, std::to_string(G::totalMedal));

    const DataUser server = RecordData(record);
    Set(_txtAccountIDServer, AccountLine(record.userID));
    Set(_txtLevelServer, LevelLine(server.levelPlayer));
    Set(_txtNameServer, record.userName);
    Set(_txtCoinServer, std::to_string(server.totalCoin));
    Set(_txtGemServer, std::to_string(server.totalGem));
    Set(_txtMedalServer, std::to_string(server.totalMedal));
}

void SaveLoadDialog::ButtonLoadSave() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    if (_typeDialog == 0) {
        // Without a turn the press does nothing more. A granted turn moves into the coroutine,
        // whose frame owns it until the upload is over.
        if (auto turn = CloudRequest::Begin("a cloud save")) StartCoroutine(SaveServer(std::move(*turn)));
        return;
    }
    // The record is read again here, so a key it lacks takes the game state's value at the press,
    // not the one from when the dialog was filled.
    RecordData(_dataUser).ApplyToGameState();
    engine::Log::Info("cloud: the server record of {} is loaded", _dataUser.userID);
    engine::SceneManager::LoadScene("Shop");
}

void SaveLoadDialog::ButtonCancel() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    gameObject()->SetActive(false);
}

engine::Routine SaveLoadDialog::SaveServer([[maybe_unused]] CloudRequest::Turn turn) {
    auto login = std::make_shared<CloudLogin::Outcome>();
    co_await CloudLogin::ServerToken(login);
    if (!login->token) {
        engine::Log::Error("cloud: no login token for the account ({}); nothing is uploaded",
                           login->requestFailed ? login->error : "no login");
        UploadFailed();
    } else {
        // Taken after the wait for the token, so the upload carries the progress of this moment
        // rather than that of the press.
        const std::string data = DataUser::FromGameState().ToJsonText();
        if (_loadingLogin) _loadingLogin->SetActive(true);
        const engine::WebResult answer =
            co_await SaveScript::SetUserData(G::userID.value_or(""), G::userName, data, *login->token);
        // The reference is weak and is tested again, since the object may have been destroyed
        // during the wait.
        if (_loadingLogin) _loadingLogin->SetActive(false);
        // Success needs both a request that got through and a body of exactly "1"; any other body
        // counts as a failed upload.
        if (answer.failed) {
            engine::Log::Error("cloud: the upload failed: {}", answer.error);
            UploadFailed();
        } else if (answer.body == "1") {
            engine::NativeDialogs::Current().ShowAlert("Success", "Game saved successfully");
        } else {
            engine::Log::Error("cloud: the server did not store the upload; it answered \"{}\"",
                               Printable(answer.body));
            UploadFailed();
        }
    }
    gameObject()->SetActive(false);
}
