/*
 * Builds the mission, daily reward and gift windows of the stage map, along with the map buttons
 * that lead to them. Each Build function is registered as a template and does its work when that
 * template is instantiated: it adds the window's controller, makes a shaded board, creates the
 * pictures, texts and buttons on it and stores them in the controller's fields. Presses reach the
 * controllers through Call, which ties a method to a weak reference. What the windows then show or
 * pay out is decided by the controllers.
 */
#include "content/sceneries/MissionScenery.h"
#include "content/DialogStyle.h"

#include "content/sceneries/SelectMapScenery.h"
#include "content/sceneries/ShopPanelScenery.h"
#include "menus/BonusMissionController.h"
#include "menus/BonusMissionDailyController.h"
#include "menus/DailyRewardDialog.h"
#include "menus/DialogUpgradeController.h"
#include "menus/MenuKeys.h"
#include "menus/MissionTable.h"
#include "menus/SelectMapController.h"
#include "menus/SystemGiftController.h"
#include "menus/SystemMissionController.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/IndexController.h"
#include "state/GameManagerTables.h"

namespace content {
namespace {

using engine::KeyCode;
using engine::Vector2;

constexpr int kOrder = 100; // over the map, as the planet window
constexpr Vector2 kRow{5.2f, 0.85f};

// Turns a member function into a button callback. The reference is tested when the callback runs,
// not when it is made, so a button that outlives its controller does nothing.
template <class T, class F> std::function<void()> Call(engine::WeakRef<T> self, F handler) {
    return [self, handler] {
        if (self) (self.get()->*handler)();
    };
}

// Lays the shade under a panel of SIZE and returns the panel, under which the window's contents
// go. The panel is at kOrder + 2, so contents need a higher order to be seen; the lowest used for
// them here is kOrder + 4.
engine::GameObject* Board(engine::GameObject& go, Vector2 size) {
    Shade(&go.transform(), kOrder);
    // The dialogs' one dark panel, so the white titles and counters on it read.
    engine::GameObject* board = Picture("board", &go.transform(), {}, size, "board", kOrder + 2);
    style::Paint(*board->GetComponent<engine::Sprite>(), style::Piece::Panel);
    board->AddComponent<engine::UiHitBox>(size);
    return board;
}

// The dot is created hidden, and the caller must keep the returned pointer to be able to show it.
// ORDER is a parameter because the dots in the mission window lie above kOrder while the one on
// the map uses 12.
engine::GameObject* RedDot(engine::Transform* parent, Vector2 at, int order) {
    engine::GameObject* dot = Picture("pointRed", parent, at, {0.18f, 0.18f}, "red dot", order);
    dot->GetComponent<engine::Sprite>()->SetBaseColor({0.9f, 0.15f, 0.15f, 1.f});
    dot->SetActive(false);
    return dot;
}

// A row's bar, texts, reward icon and claim button, named BUTTON for presses.
void FillRow(MissionRow& row, const std::string& button) {
    engine::Transform* at = row.transform();
    row.texhMeshnameMission = MenuText("Name", at, {-1.1f, 0.2f}, 0.2f, {}, kOrder + 10);
    engine::GameObject* bar = engine::GameObject::Create("Bar", at);
    bar->transform().SetLocalPosition(Vector2{-1.1f, -0.16f});
    // The clip is kept in the row, so its visible part can be changed as progress grows. The two
    // number texts are centred 0.4 to either side of the bar's middle and drawn above it.
    auto* clip = bar->AddComponent<engine::ClippedSprite>(kMapSprites, "bar", Vector2{2.8f, 0.2f});
    clip->SetDrawSpace(engine::DrawSpace::Ui);
    clip->SetSortingOrder(kOrder + 6);
    row.clip = clip;
    row.texhMeshprogressMission = MenuText("Progress", at, {-1.5f, -0.16f}, 0.16f, {}, kOrder + 10);
    row.texhMeshMax = MenuText("Max", at, {-0.7f, -0.16f}, 0.16f, {}, kOrder + 10);
    engine::GameObject* icon = Picture("Reward", at, {0.75f, 0.f}, {0.3f, 0.3f}, "gem", kOrder + 6);
    row.SpriteGemAndCoin = icon->GetComponent<engine::Sprite>();
    row.texhMeshCoin = MenuText("Amount", at, {1.2f, 0.f}, 0.18f, {}, kOrder + 10);
    // The claim button is made without a handler, because here the row is known just by its base
    // type. AddRow attaches the handler for the actual row type.
    engine::Button* claim =
        SpriteButton(button, at, {2.0f, 0.f}, {1.0f, 0.5f}, "get_1", {"mission_get_1", ""}, {}, {}, kOrder + 6);
    row.buttonReceive = claim->gameObject();
}

// Two columns of five rows.
engine::GameObject* RowObject(const std::string& name, engine::Transform* page, int k) {
    // K counts down the left column first, then down the right one. K = 7 gives x 2.7 and y 0, the
    // third row on the right.
    return Picture(name, page, {k < 5 ? -2.7f : 2.7f, 1.9f - 0.95f * static_cast<float>(k % 5)}, kRow, "mission row",
                   kOrder + 4);
}

// A row of kind ROW for SLOT at place K of PAGE, named NAME + slot, its claim button BUTTON + slot.
template <class Row>
Row* AddRow(engine::Transform* page, const std::string& name, int k, int slot, const std::string& button) {
    // K decides where the row stands, while SLOT is the mission it stands for and the number in
    // its names. The two differ for some daily rows, so they must not be swapped.
    auto* row = RowObject(name + std::to_string(slot), page, k)->AddComponent<Row>();
    row->typeOfMission = slot;
    FillRow(*row, button + std::to_string(slot));
    // The "template" keyword is required: the row's type depends on the template parameter, and
    // without it the "<" would be read as a comparison.
    row->buttonReceive->template GetComponent<engine::Button>()->AddOnClick(
        Call(engine::WeakRef<Row>(row), &Row::OnclickReceive));
    return row;
}

// Fills both pages when the window is built, so changing tabs needs no new rows. The rows receive
// their limits and rewards from MissionTable by slot.
void BuildMission(engine::GameObject& go) {
    auto* window = go.AddComponent<SystemMissionController>();
    const engine::WeakRef<SystemMissionController> self = window;
    auto* screen = go.AddComponent<MenuScreen>();
    engine::GameObject* board = Board(go, {11.4f, 6.4f});
    window->board = board;
    engine::Transform* b = &board->transform();
    const MissionTable& table = MissionTable::Get();

    // Tab 0 begins as the chosen one: its face is "Btn_2", its hit box is off and its page is
    // active. These starting states have to be changed together.
    for (int tab = 0; tab < 2; ++tab) {
        engine::Button* button = SpriteButton(
            "Tab" + std::to_string(tab), b, {-1.3f + 2.6f * tab, 2.75f}, {2.4f, 0.6f}, tab == 0 ? "Btn_2" : "Btn_1",
            {tab == 0 ? "mission_tab_achievements" : "mission_tab_daily", ""}, {}, {}, kOrder + 6);
        button->gameObject()->AddComponent<IndexController>()->index = tab;
        button->GetComponent<engine::UiHitBox>()->SetEnabled(tab != 0);
        // The handler is added once the button exists, because OnclickBtnAll takes the pressed
        // object itself. Both the window and the button are held weakly and checked before the
        // call.
        const engine::WeakRef<engine::GameObject> item = button->gameObject();
        button->AddOnClick([self, item] {
            if (self && item) self->OnclickBtnAll(*item);
        });
        window->btnAll[static_cast<size_t>(tab)] = button->gameObject();
        engine::GameObject* page = engine::GameObject::Create(tab == 0 ? "Achievements" : "Daily", b);
        page->SetActive(tab == 0);
        window->systemShopAll[static_cast<size_t>(tab)] = page;
        (tab == 0 ? window->pointRed : window->pointRed1) = RedDot(button->transform(), {1.1f, 0.25f}, kOrder + 12);
    }

    engine::Transform* achievements = &window->systemShopAll[0]->transform();
    // Achievement slots are their own places, so slot i reads entry i of the table and stands at
    // place i.
    for (int i = 0; i < MissionTable::kSlots; ++i) {
        auto* row = AddRow<BonusMissionController>(achievements, "Mission", i, i, "Receive");
        row->maxClip = table.Max[static_cast<size_t>(i)];
        row->CoinReceive = table.CoinReceive[static_cast<size_t>(i)];
    }
    engine::Transform* daily = &window->systemShopAll[1]->transform();
    for (int j = 0; j < MissionTable::kDailySlots; ++j) {
        // Daily slots 0 to 2 take the top three places on the left. From slot 3 on, two places are
        // skipped, so slot 3 goes to place 5, the top of the right column.
        auto* row = AddRow<BonusMissionDailyController>(daily, "DailyMission", j < 3 ? j : j + 2, j, "ReceiveDaily");
        row->maxClip = table.MaxDaily[static_cast<size_t>(j)];
        row->CoinReceive = table.CoinReceiveDaily[static_cast<size_t>(j)];
    }

    engine::Button* close = SpriteButton("btnClose", b, {5.1f, 2.75f}, {0.9f, 0.5f}, "btn_close", {"btn_close", ""},
                                         Call(self, &SystemMissionController::OnclickClose), {}, kOrder + 6);
    window->btnclose = close->GetComponent<engine::UiHitBox>();
    screen->back = close;
}

// The picture of each day's reward, as the calendar pays them: coins, gun 3, gems, potions, coins, medals, pet 0,
// coins, gems, medals, weapon 7, coins, gems, skin 9. Items are in the shop's pictures.
struct DayPicture {
    bool item;
    const char* sprite;
};
// Entry d is the picture for day d + 1, so the order must stay in step with the rewards paid. The
// weapon's name points into the string held by GameManagerTables and is valid just as long as that
// string is unchanged.
std::array<DayPicture, DailyRewardDialog::kDays> DayPictures() {
    return {{{false, "coin"},
             {true, DialogUpgradeController::nameSpriteGun[3]},
             {false, "gem"},
             {false, "potion"},
             {false, "coin"},
             {false, "medal"},
             {true, "pet0"},
             {false, "coin"},
             {false, "gem"},
             {false, "medal"},
             {true, GameManagerTables::nameSpriteWeapon[7][0].c_str()},
             {false, "coin"},
             {false, "gem"},
             {true, DialogUpgradeController::nameSpriteSkin[9]}}};
}

// Builds the calendar with all its days in their untaken look. The dialog gets the cells, the
// "taken" marks, the light and the claim button, and changes them to suit the player's day. The
// shop sprites are registered first because some days show an item from that collection.
void BuildDailyReward(engine::GameObject& go) {
    RegisterShopSprites();
    auto* dialog = go.AddComponent<DailyRewardDialog>();
    const engine::WeakRef<DailyRewardDialog> self = dialog;
    auto* screen = go.AddComponent<MenuScreen>();
    engine::GameObject* board = Board(go, {9.4f, 5.4f});
    engine::Transform* b = &board->transform();
    MenuText("Title", b, {0.f, 2.25f}, 0.34f, "daily_title", kOrder + 10);
    // The light is slightly larger than a cell, 1.25 by 1.75 against 1.1 by 1.6, and drawn one
    // order below it, so it shows as a rim around the day it is placed on.
    engine::GameObject* light = Picture("lightCurrentDay", b, {}, {1.25f, 1.75f}, "day light", kOrder + 4);
    light->SetActive(false);
    dialog->_lightCurrentDay = light;
    for (int d = 0; d < DailyRewardDialog::kDays; ++d) {
        // Two rows of seven. For d = 9, day 10, the column is 2, which gives x -1.2 on the lower
        // row at y -0.95.
        const Vector2 at{-3.6f + 1.2f * static_cast<float>(d % 7), d < 7 ? 0.95f : -0.95f};
        engine::GameObject* cell = Picture("Day" + std::to_string(d + 1), b, at, {1.1f, 1.6f}, "day cell", kOrder + 5);
        dialog->_posDays[static_cast<size_t>(d)] = cell;
        engine::TextMesh* day = MenuText("Number", &cell->transform(), {0.f, 0.55f}, 0.18f, {}, kOrder + 10);
        day->SetText(std::to_string(d + 1));
        const DayPicture picture = DayPictures()[static_cast<size_t>(d)];
        engine::GameObject* shown = Picture("Picture", &cell->transform(), {0.f, 0.2f}, {0.42f, 0.42f},
                                            picture.item ? "panel" : picture.sprite, kOrder + 7);
        // An item's picture was created with the "panel" sprite as a stopgap, since Picture is
        // given no collection. The right collection and name are set here.
        if (picture.item) shown->GetComponent<engine::Sprite>()->SetSprite(kShopSprites, picture.sprite);
        MenuText("Reward", &cell->transform(), {0.f, -0.18f}, 0.15f, "daily_reward_" + std::to_string(d + 1),
                 kOrder + 10);
        engine::GameObject* mark =
            Picture("Taken", &cell->transform(), {0.f, -0.5f}, {0.9f, 0.3f}, "day mark", kOrder + 8);
        MenuText("Taken Caption", &mark->transform(), {}, 0.14f, "mission_received", kOrder + 11);
        // The caption is a child of the mark, so hiding the mark hides both.
        mark->SetActive(false);
        dialog->_receiveObjects[static_cast<size_t>(d)] = mark;
    }
    engine::Button* receive = SpriteButton("btnReceive", b, {0.f, -2.2f}, {1.8f, 0.6f}, "get_2", {"daily_claim", ""},
                                           Call(self, &DailyRewardDialog::ReceiveReward), {}, kOrder + 6);
    // The claim button starts hidden and is handed to the dialog, which has to show it.
    receive->gameObject()->SetActive(false);
    dialog->btnReceive = receive->gameObject();
    engine::Button* close = SpriteButton("btnClose", b, {4.1f, 2.25f}, {0.9f, 0.5f}, "btn_close", {"btn_close", ""},
                                         Call(self, &DailyRewardDialog::CloseDialog), {}, kOrder + 6);
    screen->back = close;
}

// Builds the gift window with all three possible gifts prepared and none visible. The controller
// receives them as separate fields, together with the text, the watch button's hit box and the
// close button's hit box.
void BuildGift(engine::GameObject& go) {
    auto* gift = go.AddComponent<SystemGiftController>();
    const engine::WeakRef<SystemGiftController> self = gift;
    auto* screen = go.AddComponent<MenuScreen>();
    engine::GameObject* board = Board(go, {4.8f, 3.4f});
    gift->board = board;
    engine::Transform* b = &board->transform();
    // Clear of the close button.
    MenuText("Title", b, {0.f, 1.3f}, 0.3f, "gift_title", kOrder + 10)->SetBox({3.1f, 0.5f});
    // The three pictures share one position, so no more than one should be visible at a time. Each
    // caption is a child of its picture and appears with it.
    const auto bonus = [&](const char* name, const char* sprite, const char* term) {
        engine::GameObject* picture = Picture(name, b, {0.f, 0.4f}, {0.8f, 0.8f}, sprite, kOrder + 6);
        MenuText(std::string(name) + " Caption", &picture->transform(), {0.f, -0.5f}, 0.16f, term, kOrder + 10);
        picture->SetActive(false);
        return picture;
    };
    gift->bonusCoin = bonus("bonusCoin", "coin", "gift_coins");
    gift->bonusHP = bonus("bonusHP", "potion", "gift_potions");
    gift->bonusGem = bonus("bonusGem", "gem", "gift_gems");
    gift->textMesh = MenuText("textMesh", b, {0.f, -0.45f}, 0.28f, {}, kOrder + 10);
    engine::Button* watch = SpriteButton("btnWatch", b, {0.f, -1.05f}, {1.8f, 0.6f}, "button", {"gift_watch", ""},
                                         Call(self, &SystemGiftController::OnclickWatch), {}, kOrder + 6);
    gift->btnWatch = watch->GetComponent<engine::UiHitBox>();
    // The button's left edge is at x 1.65, just right of the title box, which ends at 1.55.
    // Widening either one makes them overlap.
    engine::Button* close = SpriteButton("btnClose", b, {2.0f, 1.3f}, {0.7f, 0.45f}, "btn_close", {"btn_close", ""},
                                         Call(self, &SystemGiftController::OnclickClose), {}, kOrder + 6);
    gift->btnclose = close->GetComponent<engine::UiHitBox>();
    screen->back = close;
}

} // namespace

// Returns names and registers nothing itself. Pictures such as "coin", "gem" and "panel" are used
// above but are not in this list.
std::vector<std::string> MissionSpriteNames() {
    return {"get_1",    "get_2",     "received", "coin copy", "red dot",     "bar",          "mission row",
            "day cell", "day light", "day mark", "potion",    "btn_mission", "btn_calendar", "btn_gift"};
}

// The names are the keys by which the windows are loaded, so they must match the strings passed to
// Resources::Load. A builder already registered under a name is kept.
void RegisterMissionTemplates() {
    using engine::Resources;
    Resources::RegisterIfAbsent("SelectMap/Mission", BuildMission);
    Resources::RegisterIfAbsent("SelectMap/DailyReward", BuildDailyReward);
    Resources::RegisterIfAbsent("SelectMap/SystemGift", BuildGift);
}

// Adds the three buttons to COLUMN and fills the map's pointRed, Gift and _dailyReward fields. The
// handlers hold the map weakly, so they do not keep it alive.
void AddMissionButtons(SelectMapController& map, engine::Transform* column) {
    const engine::WeakRef<SelectMapController> root = &map;
    using S = SelectMapController;
    engine::Button* mission = SpriteButton("btnMission", column, {5.85f, -1.15f}, {0.9f, 0.5f}, "btn_mission",
                                           {"btn_mission", ""}, Call(root, &S::OnclickMission), {KeyCode::M});
    // On the button's corner, clear of its caption.
    map.pointRed = RedDot(mission->transform(), {0.45f, 0.25f}, 12);
    SpriteButton("btnRank", column, {5.85f, -1.95f}, {0.9f, 0.5f}, "btn_calendar", {"btn_calendar", ""},
                 Call(root, &S::OnClickRank), {KeyCode::R});
    map.Gift = SpriteButton("Gift", column, {5.85f, 2.05f}, {0.9f, 0.5f}, "btn_gift", {"btn_gift", ""},
                            Call(root, &S::OnclickGift), {KeyCode::G})
                   ->gameObject();
    // The calendar is loaded by its template name, so RegisterMissionTemplates has to have run
    // before this.
    map._dailyReward = engine::Resources::Load("SelectMap/DailyReward");
}

} // namespace content
