/*
 * Supplies the map menu with its sprite names, its building helpers and the templates it makes on
 * demand. Registration ties a resource name to a builder function; a builder fills the object it
 * is handed with pictures, texts, tap areas and a controller, then stores the parts in the
 * controller's fields. Taps come back to that controller through weak references. The helpers draw
 * pictures from the one collection kMapSprites, in interface space, and what covers what is
 * settled by the order numbers passed in.
 */
#include "content/sceneries/SelectMapScenery.h"

#include "content/DialogStyle.h"
#include "content/sceneries/MissionScenery.h"

#include "menus/MenuKeys.h"
#include "menus/SelectMapController.h"
#include "menus/StageController.h"
#include "menus/TutorialController.h"
#include "menus/WindowStageController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/LanguageController.h"
#include "state/GameManager.h"

#include <vector>

namespace content {
namespace {

// Drawing orders: the map, a window over it, the hand over everything.
constexpr int kWindowOrder = 100;
// The gap above kWindowOrder leaves room for a window's own layers, which here reach kWindowOrder
// + 12.
constexpr int kHandOrder = 300;
// The whole view in menu units: at 100 pixels a unit this is 1280 by 720 pixels.
constexpr engine::Vector2 kScreen{12.8f, 7.2f};

// The collection is fixed to kMapSprites. The shop's helpers start from a name in this collection
// and then switch the same sprite component to their own.
engine::ClippedSprite* Face(engine::GameObject& go, const std::string& sprite, engine::Vector2 size, int order) {
    // A clipped sprite showing all of itself: the placeholder face without its name label.
    auto* face = go.AddComponent<engine::ClippedSprite>(kMapSprites, sprite, size);
    face->SetDrawSpace(engine::DrawSpace::Ui);
    face->SetSortingOrder(order);
    return face;
}

// Builds one stage button. The reward and won texts stand on the same spot, and the lock lies
// almost over them, so they would overprint if shown together; the controller therefore gets a
// separate handle on each.
void BuildStage(engine::GameObject& go) {
    auto* stage = go.AddComponent<StageController>();
    const engine::WeakRef<StageController> self = stage;
    Face(go, "stage_pick", {0.9f, 0.9f}, kWindowOrder + 6);
    go.AddComponent<engine::UiHitBox>(engine::Vector2{0.9f, 0.9f});
    go.AddComponent<engine::Button>()->AddOnClick([self] {
        if (self) self->OnclickMyself();
    });
    stage->textMeshStage = MenuText("Number", &go.transform(), {0.f, 0.05f}, 0.36f, {}, kWindowOrder + 12);
    stage->LockStage = Picture("Lock", &go.transform(), {0.f, -0.28f}, {0.5f, 0.22f}, "lock", kWindowOrder + 11);
    // A child of the lock picture, so it appears and disappears with the lock.
    MenuText("Lock Caption", &stage->LockStage->transform(), {}, 0.15f, "stage_locked", kWindowOrder + 12);
    engine::TextMesh* reward =
        MenuText("Reward", &go.transform(), {0.f, -0.3f}, 0.17f, "stage_reward", kWindowOrder + 12);
    reward->SetColor(engine::Color::yellow());
    stage->Reward = reward->gameObject();
    engine::TextMesh* won = MenuText("Won", &go.transform(), {0.f, -0.3f}, 0.17f, "stage_won", kWindowOrder + 12);
    won->SetColor(engine::Color::green());
    stage->Won = won->gameObject();
}

// Builds the planet window in layers: the shade at order 100, the board at 102, the close button
// at 106 and the title at 110. The stage buttons also start at 106, so they draw over the board.
void BuildWindowStage(engine::GameObject& go) {
    auto* window = go.AddComponent<WindowStageController>();
    const engine::WeakRef<WindowStageController> self = window;
    auto* screen = go.AddComponent<MenuScreen>();
    Shade(&go.transform(), kWindowOrder);
    engine::GameObject* board = Picture("board", &go.transform(), {}, {6.4f, 3.4f}, "board", kWindowOrder + 2);
    style::Paint(*board->GetComponent<engine::Sprite>(), style::Piece::Panel);
    // Gives the gaps between the board's buttons a tap area too, so a tap there lands on the
    // board.
    board->AddComponent<engine::UiHitBox>(engine::Vector2{6.4f, 3.4f});
    window->board = board;
    window->textMeshtitle = MenuText("Title", &board->transform(), {0.f, 1.35f}, 0.36f, {}, kWindowOrder + 10);
    style::PaintTitle(*window->textMeshtitle);
    engine::Button* close = SpriteButton(
        "btnClose", &board->transform(), {2.75f, 1.43f}, {0.8f, 0.5f}, "btn_close", {"btn_close", ""},
        [self] {
            if (self) self->OnclickClose();
        },
        {}, kWindowOrder + 6);
    window->btnclose = close->GetComponent<engine::UiHitBox>();
    // The screen's back action is tied to the same button, so leaving the window by either way
    // runs OnclickClose.
    screen->back = close;
}

void BuildHand(engine::GameObject& go) {
    auto* hand = go.AddComponent<TutorialController>();
    const engine::WeakRef<TutorialController> self = hand;
    auto* box = go.AddComponent<engine::UiHitBox>(engine::Vector2{0.9f, 0.9f});
    box->SetSortingOrder(kHandOrder);
    hand->_box = box;
    go.AddComponent<engine::Button>()->AddOnClick([self] {
        if (self) self->OnclickHandtutorial();
    });
    // The hand points up at its target from below and to the right, clear of it, its caption under it.
    engine::GameObject* picture = Picture("Hand", &go.transform(), {0.66f, -0.72f}, {0.5f, 0.7f}, "hand", kHandOrder);
    MenuText("Hand Caption", &picture->transform(), {0.1f, -0.5f}, 0.2f, "tutorial_tap", kHandOrder + 1)
        ->SetBox({0.9f, 0.3f});
    hand->_hand = picture;
    // While the hand is closed to taps, a tap on it shows the ring instead.
    engine::GameObject* ring = engine::GameObject::Create("Ring area", &go.transform());
    // Same size and place as the hand's own box but one order lower, 299 against 300, so it gets a
    // tap only when that box does not take it.
    ring->AddComponent<engine::UiHitBox>(engine::Vector2{0.9f, 0.9f})->SetSortingOrder(kHandOrder - 1);
    ring->AddComponent<engine::Button>()->AddOnClick([self] {
        if (self) self->OnClickWrongTut();
    });
}

// The picture is 60 units square on a screen 12.8 wide, so it still reaches past every edge when
// its centre is moved anywhere on the screen. It sits on a child, which leaves the root without a
// picture.
void BuildRing(engine::GameObject& go) {
    engine::GameObject* ring = engine::GameObject::Create("Ring", &go.transform());
    Face(*ring, "ring", {60.f, 60.f}, kHandOrder + 5);
}

} // namespace

void RegisterSelectMapSprites() {
    std::vector<std::string> names{"stage_lock",    "stage_pick", "btn_sound",     "btn_sound off", "btn_music",
                                   "btn_music off", "button",     "board",         "panel",         "dim",
                                   "hand",          "ring",       "boss",          "lock",          "highlight",
                                   "coin",          "gem",        "medal",         "point",         "btn_back",
                                   "btn_close",     "tab wave",   "tab wave_lock", "Btn_1",         "Btn_2"};
    // Two pictures for each of ten planets, from "planet1_lock" to "planet10_select".
    for (int n = 1; n <= 10; ++n) {
        names.push_back("planet" + std::to_string(n) + "_lock");
        names.push_back("planet" + std::to_string(n) + "_select");
    }
    for (const char* flag : {"cn", "th", "es", "po", "id", "vi", "ko", "jp", "ru", "en"})
        names.push_back(flag);
    // The mission screens draw from this same collection, so their names must be in the list
    // before the one Register call below.
    for (const std::string& name : MissionSpriteNames())
        names.push_back(name);
    engine::SpriteCollection::Register(kMapSprites, names);
}

void RegisterSelectMapTemplates() {
    using engine::Resources;
    Resources::RegisterIfAbsent("SelectMap/WindowStage", BuildWindowStage);
    Resources::RegisterIfAbsent("SelectMap/Stage", BuildStage);
    Resources::RegisterIfAbsent("Tutorial", BuildHand);
    Resources::RegisterIfAbsent("TutorialZoom", BuildRing);
    RegisterMissionTemplates();
}

// Assembles face, tap area, button, optional keys and caption on one object. The caption's size
// follows the height up to a cap: 0.5 high gives 0.21, while 0.8 would give 0.336 and is held at
// 0.26.
engine::Button* SpriteButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size, const std::string& sprite, const Caption& caption,
                             std::function<void()> onClick, std::initializer_list<engine::KeyCode> keys, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    Face(*go, sprite, size, order);
    go->AddComponent<engine::UiHitBox>(size);
    auto* button = go->AddComponent<engine::Button>();
    // Callers may pass no handler and add one afterwards, which they need when the handler refers
    // to the button's own object.
    if (onClick) button->AddOnClick(std::move(onClick));
    if (keys.size() > 0) go->AddComponent<MenuKey>(keys);
    engine::TextMesh* text =
        MenuText(name + " Caption", &go->transform(), {}, std::min(size.y * 0.42f, 0.26f), caption.term, order + 4);
    // MenuText attaches a LanguageController only for a non-empty term, so the other branch can
    // rely on finding one.
    if (caption.term.empty())
        text->SetText(caption.text);
    else
        text->GetComponent<LanguageController>()->after = caption.text;
    return button;
}

engine::TextMesh* MenuText(const std::string& name, engine::Transform* parent, engine::Vector2 position, float size,
                           const std::string& term, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    auto* text = go->AddComponent<engine::TextMesh>("", size);
    text->SetDrawSpace(engine::DrawSpace::Ui);
    text->SetSortingOrder(order);
    // Without a term there is no LanguageController, which leaves the text to whoever calls
    // SetText on it.
    if (!term.empty()) go->AddComponent<LanguageController>()->term = term;
    return text;
}

engine::GameObject* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size, const std::string& sprite, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    Face(*go, sprite, size, order);
    return go;
}

// The picture is exactly the size of the screen and is placed at the parent's origin, so the
// parent must stand at the screen's centre, unscaled, for the shade to cover everything.
engine::GameObject* Shade(engine::Transform* parent, int order) {
    engine::GameObject* shade = Picture("Shade", parent, {}, kScreen, "dim", order);
    style::Paint(*shade->GetComponent<engine::Sprite>(), style::Piece::Shade);
    shade->AddComponent<engine::UiHitBox>(kScreen);
    return shade;
}

} // namespace content
