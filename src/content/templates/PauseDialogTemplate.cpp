#include "content/templates/PauseDialogTemplate.h"

#include "content/DialogStyle.h"
#include "content/UiPieces.h"
#include "content/sceneries/ShellScenery.h"
#include "content/templates/ResultDialogTemplates.h"
#include "menus/MenuKeys.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiHitBox.h"
#include "play/SystemPause.h"
#include "shell/ButtonShortcut.h"
#include "shell/DialogKeys.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;

constexpr Vector2 kScreen{1280.f, 720.f};
constexpr Vector2 kBoardSize{600.f, 400.f};
constexpr Vector2 kButtonSize{130.f, 110.f};
constexpr Vector2 kToggleSize{100.f, 100.f};
constexpr float kButtonRow = 60.f;
constexpr float kToggleRow = -100.f;

// The whole screen darkened and deaf: taps on the potion, zodiac and pause buttons stay under it. It is not
// on the board, so it takes taps from the first frame, while the board is still small.
void Shade(GameObject& dialog) {
    GameObject* shade = UiPicture(kPauseSprites, "Shade", "shade", {}, kScreen, 0, &dialog.transform());
    style::Paint(*shade->GetComponent<engine::Sprite>(), style::Piece::Shade);
    shade->AddComponent<engine::UiHitBox>(kScreen);
}

// A button of the board's row.
GameObject* RowButton(const std::string& name, const std::string& sprite, float x, GameObject& board,
                      std::function<void()> onClick, const engine::Component* owner, KeyCode key) {
    return UiButton(kPauseSprites, name, sprite, {x, kButtonRow}, kButtonSize, 5, &board.transform(),
                    std::move(onClick), owner, {key});
}

// A switch of the dialog: its picture follows the setting, and its "off" mark lies on it.
GameObject* Switch(const std::string& name, const std::string& sprite, float x, GameObject& board,
                   std::function<void()> onClick, const engine::Component* owner, KeyCode key) {
    GameObject* go = UiPicture(kPauseSprites, name, sprite, {x, kToggleRow}, kToggleSize, 5, &board.transform());
    style::Paint(*go->GetComponent<engine::Sprite>(), style::Piece::Switch);
    go->AddComponent<engine::UiHitBox>(kToggleSize);
    go->AddComponent<engine::Toggle>(sprite, sprite + "_off", true)->AddOnClick(std::move(onClick), owner);
    go->AddComponent<ButtonShortcut>(std::initializer_list<KeyCode>{key});
    GameObject* mark = UiPicture(kPauseSprites, name + "Off", "mark_off", {}, kToggleSize, 6, &go->transform());
    mark->SetActive(false);
    return mark;
}

void Build(GameObject& go, bool arena) {
    Shade(go);
    GameObject* board = UiPanel(kPauseSprites, "Board", "board", {}, kBoardSize, 1, &go.transform());
    auto* pause = go.AddComponent<SystemPause>();
    pause->board = board;
    const engine::WeakRef<SystemPause> self = pause;
    // Continue also answers to the Pause control that opened the dialog (SystemPause::Update).
    const float side = arena ? 100.f : 180.f;
    GameObject* resume = RowButton(
        "BtnContinue", "btn_continue", arena ? -side : 0.f, *board, [self] { self->OnclickContinue(); }, pause,
        KeyCode::Return);
    if (!arena)
        RowButton(
            "BtnReplay", "btn_replay", -side, *board, [self] { self->OnclickReplay(); }, pause, KeyCode::R);
    RowButton(
        "BtnMenu", "btn_home", side, *board, [self] { self->OnclickMenu(); }, pause, KeyCode::Q);
    pause->OFFSound = Switch(
        "BtnSound", "btn_sound", -90.f, *board, [self] { self->OnclickSound(); }, pause, KeyCode::S);
    pause->OFFMusic = Switch(
        "BtnMusic", "btn_music", 90.f, *board, [self] { self->OnclickMusic(); }, pause, KeyCode::M);
    RaiseDrawOrder(go, kPlayDialogOrder);
    // Backspace goes back to the run, as Escape does.
    go.AddComponent<MenuScreen>()->back = resume->GetComponent<engine::Button>();
    go.AddComponent<DialogKeys>();
}

} // namespace

void RegisterPauseDialogTemplate() {
    engine::SpriteCollection::Register(kPauseSprites,
                                       {"shade", "board", "btn_continue", "btn_replay", "btn_home", "btn_sound",
                                        "btn_sound_off", "btn_music", "btn_music_off", "mark_off"});
    engine::Resources::RegisterIfAbsent(SystemPause::kTemplate, [](GameObject& go) { Build(go, false); });
    engine::Resources::RegisterIfAbsent(SystemPause::kArenaTemplate, [](GameObject& go) { Build(go, true); });
}

} // namespace content
