/*
 * Builds the shop screen and wires its buttons to the game modes and dialogs. The mode travels to
 * the next scene through the static flags of GameManager, so each way into a mode sets all three
 * before anything loads or opens. Dialogs are built up front with the scene, and a button merely
 * activates one. The click handlers hold them by weak reference.
 */
#include "content/CloudScenery.h"
#include "content/CoopLobbyScenery.h"
#include "content/GamePlayScene.h"
#include "content/ShellScenery.h"
#include "content/ShellScenes.h"
#include "platform/core/SceneManager.h"
#include "platform/core/WeakRef.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"

namespace content {
namespace {

// The flags are written before the load, so the new scene finds them already set.
void Open(const char* scene, bool defense, bool arena, bool coop) {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    GameManager::isDefense = defense;
    GameManager::isArena = arena;
    GameManager::isDefenseMultiplayer = coop;
    engine::SceneManager::LoadScene(scene);
}

// A button that shows a dialog, with the button sound.
void AddOpener(const std::string& name, const std::string& term, engine::Vector2 at, engine::GameObject* dialog,
               engine::KeyCode key) {
    const engine::WeakRef<engine::GameObject> ref = dialog;
    AddButton(name, term, at, {400.f, 70.f},
              [ref] {
                  if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
                  if (ref) ref->SetActive(true);
              },
              {key});
}

} // namespace

// The map and shops are still to come: for now the first stage, the other modes' scenes, the co-op lobby,
// the language, the settings (with the cloud save) and the player name.
void BuildShop() {
    AddPersistentServices();
    AddCameras();
    AddText("Title", "shop_title", {0.f, 250.f}, 64.f);
    AddButton("BtnStage", "shop_play_stage", {0.f, 100.f}, {420.f, 80.f},
              [] {
                  if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
                  // Clears what an earlier choice of mode left behind, as the flags are static and
                  // outlive a scene.
                  GameManager::isDefense = GameManager::isArena = GameManager::isDefenseMultiplayer = false;
                  StartStage(0);
              },
              {engine::KeyCode::Return});
    AddButton("BtnDefense", "shop_defense", {0.f, 0.f}, {420.f, 80.f},
              [] {
                  GameManager::stageDefense = 0;
                  Open("LoadingGameDefense", true, false, false);
              },
              {engine::KeyCode::D});
    // Arena goes straight to its play scene, while defense passes through a loading scene first.
    AddButton("BtnArena", "shop_arena", {-230.f, -100.f}, {400.f, 80.f},
              [] { Open("GamePlayArena", false, true, false); }, {engine::KeyCode::A});
    // Made ahead of the co-op button because two buttons open this one dialog: co-op when the name
    // is missing, and BtnName at the end.
    engine::GameObject* enterName = AddEnterNameDialog();
    // The co-op lobby needs a player name first, as the online tab of the defense window does.
    const engine::WeakRef<engine::GameObject> lobby = AddCoopLobby(), nameDialog = enterName;
    AddButton("BtnCoop", "shop_coop", {230.f, -100.f}, {400.f, 80.f},
              [lobby, nameDialog] {
                  if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
                  // Co-op counts as defense as well, so both flags go up. They are set at the
                  // click, whichever dialog then opens.
                  GameManager::isDefense = GameManager::isDefenseMultiplayer = true;
                  GameManager::isArena = false;
                  // The name is looked up at each click, not when the scene is built: with an
                  // empty name the click opens the name dialog, and once a name is set the same
                  // button opens the lobby.
                  engine::GameObject* show = GameManager::userName.empty() ? nameDialog.get() : lobby.get();
                  if (show) show->SetActive(true);
              },
              {engine::KeyCode::C});
    const engine::WeakRef<engine::GameObject> dialog = AddLanguageDialogs();
    AddButton("BtnLanguage", "btn_language", {0.f, -220.f}, {420.f, 80.f},
              [dialog] {
                  if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
                  if (dialog) dialog->SetActive(true);
              },
              {engine::KeyCode::L});
    // The settings get the same language dialog that BtnLanguage opens, so one instance serves
    // both.
    AddOpener("BtnSettings", "btn_settings", {-230.f, -310.f}, AddSettingDialog(dialog.get()), engine::KeyCode::S);
    AddOpener("BtnName", "btn_name", {230.f, -310.f}, enterName, engine::KeyCode::N);
}

} // namespace content
