/*
 * Builds the settings dialog with the login and cloud save dialogs behind it, and the separate
 * dialog for the player's name. Each follows one pattern: make a board, put the dialog's component
 * on it, fill the component's fields with the texts and objects it will change, wire buttons to
 * its methods through AddCall, and close with Finish. The logic lives in those components; here
 * they only receive their pieces. SettingDialog holds the login and save dialogs, and the login
 * dialog holds the same save dialog.
 */
#include "content/sceneries/CloudScenery.h"

#include "content/DialogStyle.h"

#include "content/UiPieces.h"
#include "content/sceneries/FaceIcon.h"
#include "content/sceneries/ShellScenery.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextInputField.h"
#include "platform/ui/TextMesh.h"
#include "shell/DialogKeys.h"
#include "shell/DialogLoginMethod.h"
#include "shell/EnterName.h"
#include "shell/LoginSocial.h"
#include "shell/SaveLoadDialog.h"
#include "shell/SettingDialog.h"

#include <array>

namespace content {
namespace {

using engine::KeyCode;

// A button that calls METHOD of the component while it lives.
template <class T>
engine::Button* AddCall(T* target, void (T::*method)(), const std::string& name, const std::string& term,
                        engine::Vector2 at, engine::Vector2 size, std::initializer_list<KeyCode> keys,
                        engine::Transform* parent) {
    // The weak reference makes a late click harmless: if the component is gone, the method is not
    // called.
    const engine::WeakRef<T> ref = target;
    return AddButton(
        name, term, at, size,
        [ref, method] {
            if (ref) (ref.get()->*method)();
        },
        keys, parent);
}

// Hidden over everything else of the dialog while the server is asked.
engine::GameObject* AddBusy(engine::Transform* parent) {
    engine::GameObject* busy = AddBoard("Loading", {320.f, 90.f}, parent);
    AddText("Text", "loading", {}, 32.f, &busy->transform());
    // Raised above its siblings on the board; each dialog keeps the returned object in
    // _loadingLogin to show and hide it.
    RaiseDrawOrder(*busy, 20);
    busy->SetActive(false);
    return busy;
}

// A built dialog takes the taps over the scene and the keys while shown; it starts hidden.
void Finish(engine::GameObject& dialog, int order = kDialogOrder) {
    // Called last by each builder, so the draw order is raised and the object hidden with all its
    // pieces in place.
    dialog.AddComponent<DialogKeys>();
    RaiseDrawOrder(dialog, order);
    dialog.SetActive(false);
}

SaveLoadDialog* AddSaveLoadDialog(engine::Transform* parent) {
    engine::GameObject* board = AddDialogBoard("SaveLoadDialog", {820.f, 560.f}, parent);
    engine::Transform* t = &board->transform();
    auto* dialog = board->AddComponent<SaveLoadDialog>();
    // The title, the notification and the main button's caption start empty, and the dialog is
    // given a pointer to each.
    dialog->_txtTitle = AddText("Title", "", {0.f, 240.f}, 40.f, t);
    dialog->_txtLoadSaveNoti = AddText("Notification", "", {0.f, 185.f}, 22.f, t);
    AddText("Device", "save_device", {-200.f, 130.f}, 30.f, t);
    AddText("Server", "save_server", {200.f, 130.f}, 30.f, t);
    // Pointers to members let one loop fill both columns. The entries of device, server, lines and
    // icons match by index, so a new row needs one in all four, at the same place, and a larger
    // array size.
    const std::array<engine::TextMesh * SaveLoadDialog::*, 6> device{
        &SaveLoadDialog::_txtAccountIDCurrent, &SaveLoadDialog::_txtLevelCurrent, &SaveLoadDialog::_txtNameCurrent,
        &SaveLoadDialog::_txtCoinCurrent,      &SaveLoadDialog::_txtGemCurrent,   &SaveLoadDialog::_txtMedalCurrent};
    const std::array<engine::TextMesh * SaveLoadDialog::*, 6> server{
        &SaveLoadDialog::_txtAccountIDServer, &SaveLoadDialog::_txtLevelServer, &SaveLoadDialog::_txtNameServer,
        &SaveLoadDialog::_txtCoinServer,      &SaveLoadDialog::_txtGemServer,   &SaveLoadDialog::_txtMedalServer};
    const std::array<const char*, 6> lines{"Account", "Level", "Name", "Coins", "Gems", "Medals"};
    // The counts are bare numbers: each has its currency's picture before it.
    const std::array<const char*, 6> icons{nullptr, nullptr, nullptr, "coin", "gem", "medal"};
    for (size_t i = 0; i < lines.size(); ++i) {
        // Rows step down by 40 from 85: the first is at 85, the fourth at -35, the last at -115,
        // which leaves room above the buttons at -220.
        const float y = 85.f - static_cast<float>(i) * 40.f;
        // The sign of x picks the column: -200 lies under the "Device" heading and fills the
        // device fields, 200 lies under "Server".
        for (const float x : {-200.f, 200.f}) {
            engine::TextMesh* text =
                AddText(std::string(lines[i]) + (x < 0.f ? " Device" : " Server"), "", {x, y}, 24.f, t);
            // The box is smaller than the grid, 360 against 400 between columns and 36 against 40
            // between rows, so neighbouring boxes do not meet.
            text->SetBox({360.f, 36.f});
            (x < 0.f ? dialog->*device[i] : dialog->*server[i]) = text;
            // Only the last three rows have a picture. It sits 80 left of the column's middle, at
            // -280 and 120.
            if (icons[i])
                AddUiPicture(*engine::GameObject::Create(std::string(lines[i]) + " Icon", t), kSettingSprites, icons[i],
                             {26.f, 26.f}, 4)
                    ->transform()
                    ->SetLocalPosition({x - 80.f, y});
        }
    }
    engine::Button* main = AddCall(dialog, &SaveLoadDialog::ButtonLoadSave, "BtnLoadSave", "", {-150.f, -220.f},
                                   {260.f, 72.f}, {KeyCode::Return}, t);
    // The caption is a child of the button, so it is fetched from there and not from the button's
    // own object.
    dialog->_txtLoadSaveBtn = main->gameObject()->GetComponentInChildren<engine::TextMesh>();
    AddCall(dialog, &SaveLoadDialog::ButtonCancel, "BtnCancel", "btn_cancel", {150.f, -220.f}, {260.f, 72.f},
            {KeyCode::Escape}, t);
    dialog->_loadingLogin = AddBusy(t);
    Finish(*board);
    return dialog;
}

DialogLoginMethod* AddLoginDialog(SaveLoadDialog* saveLoad, engine::Transform* parent) {
    engine::GameObject* board = AddDialogBoard("DialogLoginMethod", {620.f, 520.f}, parent);
    engine::Transform* t = &board->transform();
    AddText("Title", "login_title", {0.f, 210.f}, 40.f, t);
    // With Google Play Games, and without it (Facebook only).
    engine::GameObject* withPlayGames = engine::GameObject::Create("DialogGG", t);
    // Each group has its own Facebook button, at the same place and on the same key F. Showing
    // both groups together would stack the two buttons.
    engine::GameObject* facebookOnly = engine::GameObject::Create("DialogGC", t);
    auto* dialog = board->AddComponent<DialogLoginMethod>();
    dialog->_dialogGG = withPlayGames;
    dialog->_dialogGC = facebookOnly;
    dialog->saveloadDialog = saveLoad;
    AddCall(dialog, &DialogLoginMethod::LoginWithFB, "BtnFacebook", "login_facebook", {0.f, 110.f}, {420.f, 72.f},
            {KeyCode::F}, &withPlayGames->transform());
    AddCall(dialog, &DialogLoginMethod::LoginWithGG, "BtnPlayGames", "login_playgames", {0.f, 20.f}, {420.f, 72.f},
            {KeyCode::P}, &withPlayGames->transform());
    AddCall(dialog, &DialogLoginMethod::LoginWithFB, "BtnFacebook", "login_facebook", {0.f, 110.f}, {420.f, 72.f},
            {KeyCode::F}, &facebookOnly->transform());

    // The guest login has its own component on a child panel, outside both groups, so hiding
    // either group leaves its button in place. It is given the same two groups as the dialog.
    engine::GameObject* guestPanel = engine::GameObject::Create("LoginSocial", t);
    auto* guest = guestPanel->AddComponent<LoginSocial>();
    guest->_dialogGG = withPlayGames;
    guest->_dialogGC = facebookOnly;
    AddCall(guest, &LoginSocial::LoginWithGuest, "BtnGuest", "login_guest", {0.f, -80.f}, {420.f, 72.f}, {KeyCode::H},
            &guestPanel->transform());

    // Hangs on the board itself, so the dialog can be closed whichever group is showing.
    AddCall(dialog, &DialogLoginMethod::CloseDialog, "BtnClose", "btn_close", {0.f, -200.f}, {240.f, 64.f},
            {KeyCode::Escape}, t);
    dialog->_loadingLogin = AddBusy(t);
    Finish(*board);
    return dialog;
}

// A toggle of the settings: its face is the picture the dialog switches.
engine::Sprite* AddToggle(SettingDialog* dialog, void (SettingDialog::*method)(), const std::string& name,
                          const std::string& term, const char* sprite, engine::Vector2 at, KeyCode key,
                          engine::Transform* parent) {
    // AddCall makes an ordinary button first; its sprite is then swapped for the toggle's picture
    // and repainted, so a switch does not look like a plain button. The sprite is returned because
    // the dialog changes the picture later.
    engine::Button* button = AddCall(dialog, method, name, term, at, {240.f, 80.f}, {key}, parent);
    auto* face = button->GetComponent<engine::Sprite>();
    face->SetSprite(kSettingSprites, sprite);
    style::Paint(*face, style::Piece::Switch);
    IconBesideCaption(*button->gameObject());
    return face;
}

} // namespace

engine::GameObject* AddSettingDialog(engine::GameObject* languageDialog, engine::Transform* parent) {
    // Registered before any of the dialogs is built, as the save dialog's icons and the toggles'
    // faces come from this collection.
    engine::SpriteCollection::Register(kSettingSprites,
                                       {SettingDialog::kMusicOn, SettingDialog::kMusicOff, SettingDialog::kSoundOn,
                                        SettingDialog::kSoundOff, "coin", "gem", "medal"});
    // Built from the inside out: the login dialog needs the save dialog's pointer, and the
    // settings need both. They hang under the same parent as the settings board, not under the
    // board, so hiding the settings does not hide them.
    SaveLoadDialog* saveLoad = AddSaveLoadDialog(parent);
    DialogLoginMethod* login = AddLoginDialog(saveLoad, parent);

    engine::GameObject* board = AddDialogBoard("SettingDialog", {660.f, 580.f}, parent);
    engine::Transform* t = &board->transform();
    auto* dialog = board->AddComponent<SettingDialog>();
    dialog->_dialogLanguage = languageDialog;
    dialog->_dialogLoginMethod = login;
    dialog->_dialogSaveLoad = saveLoad;
    AddText("Title", "settings_title", {0.f, 240.f}, 40.f, t);
    dialog->_txtLang = AddText("Language", "", {0.f, 185.f}, 26.f, t);
    // Both toggles are built with their "on" picture, whatever the player's saved choice is;
    // showing the real state is left to the dialog, which holds the two sprites.
    dialog->btnMusic = AddToggle(dialog, &SettingDialog::OnclickMusic, "BtnMusic", "settings_music",
                                 SettingDialog::kMusicOn, {-150.f, 100.f}, KeyCode::M, t);
    dialog->btnSound = AddToggle(dialog, &SettingDialog::OnclickSound, "BtnSound", "settings_sound",
                                 SettingDialog::kSoundOn, {150.f, 100.f}, KeyCode::X, t);
    // L is the shop's language key too. Keys need to differ only within one dialog, since a shown
    // dialog takes them for itself.
    AddCall(dialog, &SettingDialog::OnclickLang, "BtnLanguage", "btn_language", {0.f, 0.f}, {300.f, 72.f}, {KeyCode::L},
            t);
    AddCall(dialog, &SettingDialog::OnClickSave, "BtnCloudSave", "settings_cloud_save", {-150.f, -100.f}, {280.f, 72.f},
            {KeyCode::U}, t);
    AddCall(dialog, &SettingDialog::OnClickLoad, "BtnCloudLoad", "settings_cloud_load", {150.f, -100.f}, {280.f, 72.f},
            {KeyCode::G}, t);
    AddCall(dialog, &SettingDialog::OnClickClose, "BtnClose", "btn_close", {0.f, -215.f}, {240.f, 64.f},
            {KeyCode::Escape}, t);
    dialog->_loadingLogin = AddBusy(t);
    Finish(*board);
    // Only the settings board is returned. The login and save dialogs are reached through the
    // fields set above.
    return board;
}

engine::GameObject* AddEnterNameDialog(engine::Transform* parent) {
    engine::GameObject* board = AddDialogBoard("EnterName", {600.f, 320.f}, parent);
    engine::Transform* t = &board->transform();
    auto* dialog = board->AddComponent<EnterName>();
    AddText("Title", "name_title", {0.f, 110.f}, 36.f, t);
    engine::GameObject* field = AddBoard("Field", {440.f, 64.f}, t);
    // AddBoard takes no position, so the field is moved afterwards; the typed text is its child
    // and stays centred on it.
    field->transform().SetLocalPosition({0.f, 20.f});
    engine::TextMesh* typed = AddText("Text", "", {}, 30.f, &field->transform());
    // The input field sits on the same object as the text mesh that displays what is typed.
    dialog->_txtEnterName = typed->gameObject()->AddComponent<engine::TextInputField>();
    AddCall(dialog, &EnterName::EnteredName, "BtnOk", "btn_ok", {-130.f, -100.f}, {220.f, 64.f}, {KeyCode::Return}, t);
    AddCall(dialog, &EnterName::CloseDialog, "BtnClose", "btn_close", {130.f, -100.f}, {220.f, 64.f}, {KeyCode::Escape},
            t);
    // Takes a draw order of its own in place of the default one that the other dialogs here use.
    Finish(*board, kOverDialogsOrder);
    return board;
}

} // namespace content
