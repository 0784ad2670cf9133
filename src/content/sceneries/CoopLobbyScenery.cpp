/*
 * Builds the co-op lobby out of interface objects and wires it to SystemDefenseOnline.
 * AddCoopLobby first registers the sprites and two templates, then makes the board, puts the lobby
 * component on it and fills that component's fields with the texts, areas and button it works
 * with. BuildRoomItem and BuildLoadDefenseMultiplayer run later, when their templates are
 * instantiated. Button handlers hold weak references and pass each press to the lobby or row
 * component, so the game logic stays in those classes. The board is returned hidden.
 */
#include "content/sceneries/CoopLobbyScenery.h"

#include "content/sceneries/ShellScenery.h"
#include "defense/LoadDefenseMultiplayer.h"
#include "defense/RoomItem.h"
#include "defense/SystemDefenseOnline.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/WeakRef.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AudioController.h"

namespace content {
namespace {

constexpr const char* kLobbySprites = "CoopLobby";
// Rows are laid out in lobby units: a hundred interface pixels each.
constexpr float kLobbyUnit = 100.f;
// A row's background is drawn at this order, its player icons one above and its texts two above,
// so the layers of a row keep their order whatever the sequence in which they were added.
constexpr int kRowOrder = kDialogOrder + 10;

engine::Sprite* AddSprite(engine::GameObject& go, const char* sprite, engine::Vector2 size, int order) {
    auto* s = go.AddComponent<engine::Sprite>(kLobbySprites, sprite, size);
    s->SetDrawSpace(engine::DrawSpace::Ui);
    s->SetSortingOrder(order);
    return s;
}

engine::TextMesh* AddRowText(const char* name, engine::Vector2 at, float size, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    auto* text = go->AddComponent<engine::TextMesh>("", size);
    text->SetDrawSpace(engine::DrawSpace::Ui);
    text->SetSortingOrder(kRowOrder + 2);
    return text;
}

// Makes an empty room row: the fields of RoomItem are pointed at freshly built sprites and texts,
// which hold no room data yet. Sizes and positions are in lobby units, so a row has to hang under
// an area made by AddLobbyArea to appear at its proper size.
void BuildRoomItem(engine::GameObject& go) {
    constexpr engine::Vector2 kRowSize{4.6f, 0.7f};
    auto* row = go.AddComponent<RoomItem>();
    row->sprBackground = AddSprite(go, "tab wave", kRowSize, kRowOrder);
    row->boxCollider = go.AddComponent<engine::UiHitBox>(kRowSize);
    // The click handler tests a weak reference at each press, so a press that arrives after the
    // row is gone does nothing.
    const engine::WeakRef<RoomItem> ref = row;
    go.AddComponent<engine::Button>()->AddOnClick([ref] {
        if (ref) ref->OnClickJoin();
    });
    engine::Transform* t = &go.transform();
    row->txtRoomName = AddRowText("RoomName", {-1.f, 0.f}, 0.24f, t);
    row->txtPlayerName = AddRowText("PlayerName", {-1.f, 0.f}, 0.2f, t);
    // Slot 1 sits at x 1.1 and slot 2 at x 1.7. Both begin with the "P_non" picture.
    for (int slot = 1; slot <= 2; ++slot) {
        engine::GameObject* icon = engine::GameObject::Create(slot == 1 ? "PlayerIcon1" : "PlayerIcon2", t);
        icon->transform().SetLocalPosition({1.1f + 0.6f * static_cast<float>(slot - 1), 0.f});
        (slot == 1 ? row->sprPlayerIcon1 : row->sprPlayerIcon2) =
            AddSprite(*icon, "P_non", {0.5f, 0.5f}, kRowOrder + 1);
    }
}

void BuildLoadDefenseMultiplayer(engine::GameObject& go) {
    go.AddComponent<engine::net::NetworkView>();
    go.AddComponent<LoadDefenseMultiplayer>();
}

// An interface transform whose children are placed in lobby units.
engine::Transform* AddLobbyArea(const char* name, engine::Vector2 at, engine::Transform* parent) {
    // The scale applies to the children, not to AT, which is in the parent's units. A row of 4.6
    // by 0.7 thus covers 460 by 70 on the 900 by 600 board.
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalScale({kLobbyUnit, kLobbyUnit, 1.f});
    return &go->transform();
}

} // namespace

void RegisterCoopLobbyTemplates() {
    engine::SpriteCollection::Register(kLobbySprites, {"create", "ready", "unready", "tab wave", "tab wave_close",
                                                       "tab wave_lock", "P_man", "P_non", "P_ready"});
    // A builder already registered under either name is kept, so calling this function again, as
    // AddCoopLobby does, leaves the templates as they are.
    engine::Resources::RegisterIfAbsent(SystemDefenseOnline::kRoomItemTemplate, BuildRoomItem);
    engine::Resources::RegisterIfAbsent(LoadDefenseMultiplayer::kTemplate, BuildLoadDefenseMultiplayer);
}

engine::GameObject* AddCoopLobby(engine::Transform* parent) {
    RegisterCoopLobbyTemplates();
    engine::GameObject* board = AddDialogBoard("SystemDefenseOnline", {900.f, 600.f}, parent);
    engine::Transform* t = &board->transform();
    // The view gets the fixed id that SystemDefenseOnline declares, instead of one chosen here.
    board->AddComponent<engine::net::NetworkView>()->SetViewID(SystemDefenseOnline::kViewId);
    auto* lobby = board->AddComponent<SystemDefenseOnline>();
    AddText("Title", "coop_lobby", {0.f, 260.f}, 40.f, t);
    lobby->txtConnection = AddText("Connection", "", {0.f, -180.f}, 26.f, t);
    lobby->roomParent = AddLobbyArea("RoomParent", {0.f, 190.f}, t);
    lobby->container = AddLobbyArea("Container", {-250.f, 130.f}, t);

    engine::GameObject* main = engine::GameObject::Create("BtnCreateRoom", t);
    main->transform().SetLocalPosition({250.f, -250.f});
    AddSprite(*main, "create", {220.f, 70.f}, kRowOrder);
    // Its role's name, which the lobby sets with the role.
    AddText("BtnCreateRoom Caption", "coop_create", {}, 30.f, &main->transform())->SetSortingOrder(kRowOrder + 2);
    main->AddComponent<engine::UiHitBox>(engine::Vector2{220.f, 70.f});
    const engine::WeakRef<SystemDefenseOnline> ref = lobby;
    main->AddComponent<engine::Button>()->AddOnClick([ref] {
        if (ref) ref->OnClickCreateRoom();
    });
    lobby->btnCreateRoom = main;
    AddButton(
        "BtnLeave", "btn_leave_room", {0.f, -250.f}, {220.f, 70.f},
        [ref] {
            if (ref) ref->LeftRoom();
        },
        {engine::KeyCode::Q}, t);
    const engine::WeakRef<engine::GameObject> self = board;
    AddButton(
        "BtnClose", "btn_back", {-250.f, -250.f}, {220.f, 70.f},
        [self] {
            if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
            // Closing hides the board and does not destroy it, so the same lobby object can be
            // shown again.
            if (self) self->SetActive(false);
        },
        {engine::KeyCode::Escape}, t);
    // This comes after the last child is added, so the whole tree is in place when its order is
    // raised.
    RaiseDrawOrder(*board, kDialogOrder);
    board->SetActive(false);
    return board;
}

} // namespace content
