/*
 * Builds an alert as a small tree of objects: a root, a shade that spans the screen, and a board
 * carrying the heading, the message and one button. The message is cut into lines by Wrapped
 * before it is shown. Draw order and key handling go on the root once all the pieces hang under
 * it. UseAlertDialogAsFallback hands this builder to NativeDialogs, which then decides when an
 * alert comes here.
 */
#include "content/AlertDialog.h"

#include "content/DialogStyle.h"
#include "content/UiPieces.h"
#include "content/sceneries/ShellScenery.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/WeakRef.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/DialogKeys.h"

#include <sstream>

namespace content {
namespace {

// Above every other dialog: an alert may come from a button of one.
constexpr int kAlertOrder = 1000;
constexpr engine::Vector2 kScreen{4000.f, 4000.f};
constexpr engine::Vector2 kBoardSize{640.f, 340.f};
constexpr std::size_t kLineLength = 38;

// The text cut at spaces into lines that fit the board.
std::string Wrapped(const std::string& text) {
    // Reading word by word drops the message's own line breaks and runs of spaces; a blank message
    // gives an empty string.
    std::istringstream words(text);
    std::string out, line, word;
    while (words >> word) {
        // The 1 is the joining space: a line of 32 takes a word of 5 (38) but not one of 6 (39).
        // An empty line accepts a word of any length, so an overlong word stands whole on its own
        // line. Lengths are bytes, so accented UTF-8 text breaks sooner than its letters suggest.
        if (!line.empty() && line.size() + 1 + word.size() > kLineLength) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

} // namespace

engine::GameObject* ShowAlertDialog(const std::string& title, const std::string& message) {
    engine::GameObject* dialog = engine::GameObject::Create(kAlertDialogName);
    engine::GameObject* shade = engine::GameObject::Create("Shade", &dialog->transform());
    style::Paint(*AddUiPicture(*shade, kShellSprites, "shade", kScreen, 0), style::Piece::Shade);
    shade->AddComponent<engine::UiHitBox>(kScreen);
    engine::GameObject* board = AddBoard("Board", kBoardSize, &dialog->transform());
    engine::TextMesh* heading = AddText("Title", "", {0.f, 110.f}, 36.f, &board->transform());
    heading->SetText(title);
    style::PaintTitle(*heading);
    AddText("Message", "", {0.f, 20.f}, 26.f, &board->transform())->SetText(Wrapped(message));
    // The button hangs under the dialog it destroys, so its click holds the dialog weakly and does
    // nothing once it is gone.
    const engine::WeakRef<engine::GameObject> self = dialog;
    engine::Button* ok = AddButton(
        "BtnOk", "", {0.f, -110.f}, {200.f, 72.f},
        [self] {
            if (self) engine::Destroy(self.get());
        },
        {engine::KeyCode::Return, engine::KeyCode::Escape, engine::KeyCode::Backspace}, &board->transform());
    if (auto* caption = ok->gameObject()->GetComponentInChildren<engine::TextMesh>()) caption->SetText("OK");
    RaiseDrawOrder(*dialog, kAlertOrder);
    dialog->AddComponent<DialogKeys>();
    return dialog;
}

void UseAlertDialogAsFallback() {
    engine::NativeDialogs::SetAlertFallback(
        [](const std::string& title, const std::string& message) { ShowAlertDialog(title, message); });
}

} // namespace content
