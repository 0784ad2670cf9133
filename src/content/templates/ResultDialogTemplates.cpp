/*
 * Builds the dialogs that end a run, won or lost, from a board, a ribbon, reward rows and a row of
 * buttons. BuildWin and BuildLose both go through AddDialog, which lays out the shared Panel, adds
 * the controller and hands it the texts. Each then adds its own buttons, whose handlers call back
 * into that controller. Raising the draw order and adding DialogKeys come last, when the dialog is
 * complete.
 */
#include "content/templates/ResultDialogTemplates.h"

#include "content/DialogStyle.h"
#include "content/UiPieces.h"
#include "content/sceneries/ShellScenery.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Resources.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"
#include "play/CompleteWinLose.h"
#include "play/SystemLoseController.h"
#include "play/SystemWinController.h"
#include "shell/DialogKeys.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;

constexpr Vector2 kBoardSize{660.f, 480.f};
// The win dialog's four buttons stand 150 apart, which leaves 30 between them. The outer ones,
// centred at 225, end at 285, inside the board's half width of 330.
constexpr Vector2 kButtonSize{120.f, 90.f};
constexpr float kButtonRow = -170.f;

// A button of the dialog's bottom row.
GameObject* RowButton(const std::string& name, const std::string& sprite, float x, GameObject& dialog,
                      std::function<void()> onClick, const engine::Component* owner,
                      std::initializer_list<KeyCode> keys) {
    return UiButton(kResultSprites, name, sprite, {x, kButtonRow}, kButtonSize, 5, &dialog.transform(),
                    std::move(onClick), owner, keys);
}

// A row of the reward: an icon, the amount and, beside it, what the run picked up.
engine::TextMesh* Row(const std::string& name, const std::string& icon, float y, GameObject& dialog,
                      engine::TextMesh** drop) {
    UiPicture(kResultSprites, name + "Icon", icon, {-170.f, y}, {56.f, 56.f}, 5, &dialog.transform());
    // A null DROP leaves the second text out, as for the kills.
    if (drop) *drop = AddText(name + "Drop", "", {120.f, y}, 28.f, &dialog.transform());
    return AddText(name, "", {-40.f, y}, 34.f, &dialog.transform());
}

} // namespace

engine::GameObject* AddResultBanner(GameObject& dialog, Vector2 at, Vector2 size) {
    GameObject* go = UiPicture(kResultSprites, "Banner", "ribbon", at, size, 3, &dialog.transform());
    // The ribbon is the banner's picture; its skeleton keeps the entry's time and then idles.
    auto* sk = go->AddComponent<engine::SkeletonAnimation>("ui/result_banner");
    sk->visible = false;
    sk->state.SetAnimation(0, "start", false);
    go->AddComponent<CompleteWinLose>()->skeleton = sk;
    return go;
}

namespace {

// The board and texts both dialogs show.
struct Texts {
    // Plain pointers are enough, since AddDialog passes them on to the controller during the same
    // build. The texts themselves belong to objects under the dialog.
    engine::TextMesh* title = nullptr;
    engine::TextMesh* coin = nullptr;
    engine::TextMesh* coinDrop = nullptr;
    engine::TextMesh* gem = nullptr;
    engine::TextMesh* gemDrop = nullptr;
    engine::TextMesh* kill = nullptr;
};

Texts Panel(GameObject& dialog) {
    UiPanel(kResultSprites, "Board", "board", {}, kBoardSize, 1, &dialog.transform());
    AddResultBanner(dialog, {0.f, 180.f}, {420.f, 74.f});
    Texts t;
    // The title shares the ribbon's centre. Its box of 330 by 60 on a ribbon of 420 by 74 leaves
    // 45 free at each end and 7 above and below.
    t.title = AddText("Title", "", {0.f, 180.f}, 40.f, &dialog.transform());
    style::PaintTitle(*t.title);
    // On the ribbon's face, inside its folded ends.
    t.title->SetBox({330.f, 60.f});
    // Rows are 70 apart and icons 56 high, so 14 stays free between icons.
    t.coin = Row("Coin", "icon_coin", 90.f, dialog, &t.coinDrop);
    t.gem = Row("Gem", "icon_gem", 20.f, dialog, &t.gemDrop);
    t.kill = Row("Kill", "icon_kill", -50.f, dialog, nullptr);
    return t;
}

// The dialog's controller on the board, holding its texts; GEMDROP is the dialog's own field for the gems won.
template <class Dialog> Dialog* AddDialog(GameObject& go, engine::WeakRef<engine::TextMesh> Dialog::*gemDrop) {
    const Texts t = Panel(go);
    auto* dialog = go.AddComponent<Dialog>();
    dialog->textMeshStage = t.title;
    dialog->textMeshCoin = t.coin;
    dialog->textMeshCoinDrop = t.coinDrop;
    dialog->textMeshGem = t.gem;
    // The two controllers spell this field differently, textMeshGemDrop and textMeshGemdrop, so
    // the caller passes a pointer to the member. The other text fields have the same names in
    // both, which the template relies on.
    dialog->*gemDrop = t.gemDrop;
    dialog->textMeshKill = t.kill;
    return dialog;
}

void BuildWin(GameObject& go) {
    auto* win = AddDialog(go, &SystemWinController::textMeshGemDrop);
    // The handlers capture a weak reference rather than the raw pointer, so a button does not keep
    // a bare address of the controller. The controller is also passed to UiButton as the owner.
    const engine::WeakRef<SystemWinController> self = win;
    RowButton("BtnHome", "btn_home", -225.f, go, [self] { self->OnclickHome(); }, win, {KeyCode::H, KeyCode::Escape});
    win->btnReplay =
        RowButton("BtnReplay", "btn_replay", -75.f, go, [self] { self->OnclickReplay(); }, win, {KeyCode::R});
    // Return goes on to the next stage here but replays in the lose dialog, which has no next
    // button; Escape leads home in both.
    win->btnNext =
        RowButton("BtnNext", "btn_next", 75.f, go, [self] { self->OnclickNext(); }, win, {KeyCode::N, KeyCode::Return});
    win->_btnX2 = RowButton("BtnX2", "btn_x2", 225.f, go, [self] { self->OnclickX2(); }, win, {KeyCode::X});
    // The call can reach just what already hangs under GO, so further pieces have to be added
    // above it.
    RaiseDrawOrder(go, kPlayDialogOrder);
    go.AddComponent<DialogKeys>();
}

void BuildLose(GameObject& go) {
    auto* lose = AddDialog(go, &SystemLoseController::textMeshGemdrop);
    const engine::WeakRef<SystemLoseController> self = lose;
    RowButton("BtnHome", "btn_home", -90.f, go, [self] { self->OnclickHome(); }, lose, {KeyCode::H, KeyCode::Escape});
    // The controller is given the replay button but not the home button, which nothing here needs
    // to find again.
    lose->btnReplay = RowButton("BtnReplay", "btn_replay", 90.f, go, [self] { self->OnclickReplay(); }, lose,
                                {KeyCode::R, KeyCode::Return});
    RaiseDrawOrder(go, kPlayDialogOrder);
    go.AddComponent<DialogKeys>();
}

} // namespace

// The list covers the pictures of both dialogs; the lose dialog uses all of them but "btn_next"
// and "btn_x2". A picture added to a builder needs its name here too.
void RegisterResultDialogTemplates() {
    engine::SpriteCollection::Register(kResultSprites, {"board", "ribbon", "icon_coin", "icon_gem", "icon_kill",
                                                        "btn_home", "btn_replay", "btn_next", "btn_x2"});
    engine::Resources::RegisterIfAbsent(kWinDialogTemplate, BuildWin);
    engine::Resources::RegisterIfAbsent(kLoseDialogTemplate, BuildLose);
}

} // namespace content
