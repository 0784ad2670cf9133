/*
 * Builds what the shell's scenes share: the service objects, the two cameras, and the texts,
 * buttons and boards that dialogs are composed of. The interface helpers use fixed low orders,
 * with the shade at 0, a panel at 3, a button at 5 and a text at 10, so parts stack correctly in
 * whatever sequence they are added. A finished dialog is then lifted as a whole with
 * RaiseDrawOrder, which keeps those distances.
 */
#include "content/sceneries/ShellScenery.h"

#include "content/DialogStyle.h"
#include "content/UiPieces.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AdsVideoController.h"
#include "shell/AudioController.h"
#include "shell/LanguageController.h"
#include "state/SaveGameController.h"

namespace content {

void RegisterShellSprites() {
    engine::SpriteCollection::Register(kShellSprites, {"bar_frame", "bar_fill", "runner", "button", "panel", "shade"});
}

void AddPersistentServices() {
    engine::GameObject::Create("SaveGameController")->AddComponent<SaveGameController>();

    engine::GameObject* sound = engine::GameObject::Create("AudioController");
    auto* music = sound->AddComponent<engine::AudioSource>();
    music->clip = engine::AudioClip::Music("BGmusic");
    music->loop = true;
    auto* audio = sound->AddComponent<AudioController>();
    audio->BGmusic = music;
    // Each table entry holds a pointer to a clip member of AudioController and the name to load
    // into it, so an effect added to the table is filled here without a change to this loop.
    for (const AudioController::Effect& effect : AudioController::Effects())
        audio->*effect.clip = engine::AudioClip::Effect(effect.clipField);

    engine::GameObject::Create("AdsVideoController")->AddComponent<AdsVideoController>();
}

void AddCameras() {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    auto* ui = engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
    ui->isUiCamera = true;
    // The orthographic size is half the visible height, so half the screen's pixels makes one unit
    // one pixel: a height of 720 gives 360.
    ui->orthographicSize = engine::Screen::height / 2.f;
}

engine::TextMesh* AddText(const std::string& name, const std::string& term, engine::Vector2 position, float size,
                          engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    auto* text = go->AddComponent<engine::TextMesh>("", size);
    text->SetDrawSpace(engine::DrawSpace::Ui);
    text->SetSortingOrder(10);
    if (!term.empty()) go->AddComponent<LanguageController>()->term = term;
    return text;
}

// The caption is a child of the button and takes 0.45 of its height, so a button 64 high gets a
// text of size 28.8. It moves and hides with the button.
engine::Button* AddButton(const std::string& name, const std::string& term, engine::Vector2 position,
                          engine::Vector2 size, std::function<void()> onClick,
                          std::initializer_list<engine::KeyCode> keys, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    style::Paint(*AddUiPicture(*go, kShellSprites, "button", size, 5), style::Piece::Button);
    engine::Button* button = MakeIconButton(*go, size, std::move(onClick), nullptr, keys);
    AddText(name + " Caption", term, {}, size.y * 0.45f, &go->transform());
    return button;
}

// Hidden children are included, so parts that are shown later are raised too. The shift is added
// to the present order: a second call raises everything again, and children added after the call
// keep their low orders.
void RaiseDrawOrder(engine::GameObject& root, int by) {
    for (engine::Sprite* sprite : root.GetComponentsInChildren<engine::Sprite>(true))
        sprite->SetSortingOrder(sprite->sortingOrder() + by);
    for (engine::TextMesh* text : root.GetComponentsInChildren<engine::TextMesh>(true))
        text->SetSortingOrder(text->sortingOrder() + by);
}

engine::GameObject* AddBoard(const std::string& name, engine::Vector2 size, engine::Transform* parent) {
    engine::GameObject* board = engine::GameObject::Create(name, parent);
    style::Paint(*AddUiPicture(*board, kShellSprites, "panel", size, 3), style::Piece::Panel);
    board->AddComponent<engine::UiHitBox>(size);
    return board;
}

// The shade is a child of the board, so it shows and hides with it, yet its order 0 keeps it
// behind the panel at 3. It has no tap area of its own; only the board's size takes taps.
engine::GameObject* AddDialogBoard(const std::string& name, engine::Vector2 size, engine::Transform* parent) {
    engine::GameObject* board = AddBoard(name, size, parent);
    // Far past the window's edges, wherever the dialog stands and however far it has scaled in.
    engine::GameObject* shade = engine::GameObject::Create("Shade", &board->transform());
    // Even with the board scaled to half, the shade is still 2000 pixels wide.
    style::Paint(*AddUiPicture(*shade, kShellSprites, "shade", {4000.f, 4000.f}, 0), style::Piece::Shade);
    return board;
}

} // namespace content
