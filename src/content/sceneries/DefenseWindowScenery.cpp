/*
 * Builds the defense mode window and registers it as a template. The builder creates a shaded
 * board with two tabs, a page for each tab and a close button, and stores them in the fields of
 * SystemDefenseController. Presses go through weak references to that controller, which does the
 * switching of tabs and the choice of wave. When a stage map exists, the window also borrows its
 * name dialog and is given a function that swaps the window for the map's lobby.
 */
#include "content/sceneries/DefenseWindowScenery.h"
#include "content/DialogStyle.h"
#include "platform/ui/Sprite.h"

#include "content/sceneries/SelectMapScenery.h"
#include "defense/SystemDefenseController.h"
#include "menus/MenuKeys.h"
#include "menus/SelectMapController.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitBox.h"
#include "play/UIGamePlayController.h"
#include "shell/IndexController.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;

constexpr int kWindowOrder = 100;
constexpr Vector2 kBoard{7.f, 4.4f};
// The first wave index of each defense stage, as the play scene's driver holds them.
constexpr std::array<int, UIGamePlayController::kDefenseStages> kFirstWaves{0,    10,   50,   200,  500,
                                                                            1000, 3000, 5000, 10000};

void BuildDefenseWindow(GameObject& go) {
    auto* screen = go.AddComponent<MenuScreen>();
    auto* window = go.AddComponent<SystemDefenseController>();
    const engine::WeakRef<SystemDefenseController> self = window;
    Shade(&go.transform(), kWindowOrder);
    GameObject* board = Picture("board", &go.transform(), {}, kBoard, "board", kWindowOrder + 2);
    style::Paint(*board->GetComponent<engine::Sprite>(), style::Piece::Panel);
    board->AddComponent<engine::UiHitBox>(kBoard);
    window->board = board;
    engine::Transform* b = &board->transform();

    const char* tabTerms[] = {"defense_single", "defense_online"};
    const KeyCode tabKeys[] = {KeyCode::V, KeyCode::C};
    // The tabs stand at x -1.2 and 1.2. Tab 0 starts as the chosen one, with the "Btn_2" face, a
    // disabled hit box and its page visible; these three must agree with each other when the
    // starting tab is changed.
    for (int i = 0; i < 2; ++i) {
        engine::Button* tab = SpriteButton(
            "Tab" + std::to_string(i), b, {-1.2f + 2.4f * static_cast<float>(i), 1.75f}, {2.2f, 0.6f},
            i == 0 ? "Btn_2" : "Btn_1", {tabTerms[i], ""}, [self, i] { self->OnclickBtnAll(i); }, {tabKeys[i]},
            kWindowOrder + 6);
        // The index travels with the button object, so code that is handed just the object can
        // tell which tab it is.
        tab->gameObject()->AddComponent<IndexController>()->index = i;
        // The shown tab cannot be tapped again.
        tab->GetComponent<engine::UiHitBox>()->SetEnabled(i != 0);
        window->btnAll[static_cast<std::size_t>(i)] = tab->gameObject();
    }

    GameObject* waves = GameObject::Create("Waves", b);
    window->systemShopAll[0] = waves;
    // Buttons fill a grid of three columns, row by row. For i = 5 the column is 2 and the row 1,
    // giving x 2.2 and y -0.15; the label shows wave 1001 and the key is '6'. The key is computed
    // from '1', so it stays a digit for at most nine stages.
    for (int i = 0; i < UIGamePlayController::kDefenseStages; ++i) {
        engine::Button* wave = SpriteButton(
            "Wave" + std::to_string(i), &waves->transform(),
            {-2.2f + 2.2f * static_cast<float>(i % 3), 0.7f - 0.85f * static_cast<float>(i / 3)}, {2.f, 0.7f},
            "tab wave", {"defense_wave", std::to_string(kFirstWaves[static_cast<std::size_t>(i)] + 1)},
            [self, i] { self->OnclickWave(i); }, {static_cast<KeyCode>('1' + i)}, kWindowOrder + 6);
        wave->gameObject()->AddComponent<IndexController>()->index = i;
        window->waveDefense.emplace_back(wave->gameObject());
    }
    // The online page is an empty, hidden object. It fills the second entry of systemShopAll, so
    // both tabs have a page.
    GameObject* online = GameObject::Create("Online", b);
    online->SetActive(false);
    window->systemShopAll[1] = online;

    engine::Button* close = SpriteButton(
        "btnClose", b, {3.f, 1.75f}, {0.8f, 0.5f}, "btn_close", {"btn_close", ""}, [self] { self->OnclickClose(); },
        {KeyCode::Escape}, kWindowOrder + 6);
    window->btnclose = close->GetComponent<engine::UiHitBox>();
    screen->back = close;

    // The online tab reads what the stage map heard of the online modes, and opens the map's name dialog and lobby.
    window->arenaConfig = [] {
        return SystemDefenseController::ArenaConfig{SelectMapController::isOpenArena, SelectMapController::versionName};
    };
    // The map is looked up once, while the window is being built. Without one, _EnterName and
    // startLobby are left untouched.
    if (auto* map = engine::World::Current().FindObjectOfType<SelectMapController>()) {
        window->_EnterName = map->_dialogEnterName;
        // The map's lobby dialog takes the window's place, so closing it leads back to the map.
        const engine::WeakRef<SelectMapController> m = map;
        // The lobby is opened first and the window deleted last, because the function being run is
        // itself stored in the window.
        window->startLobby = [m, self] {
            if (m) m->OpenDefenseOnline();
            if (self) self->Delete();
        };
    }
}

} // namespace

void RegisterDefenseWindowTemplate() {
    engine::Resources::RegisterIfAbsent(kDefenseWindowTemplate, BuildDefenseWindow);
}

} // namespace content
