/*
 * Builds the map menu and what opens over it: planets, currency bar, mode buttons, the shop and
 * talent panels and the dialogs. The root object carries SelectMapController, whose fields are
 * filled with the pieces as they are made, while the buttons reach back to it through weak
 * references. The map and panels hang under a scaled root, the dialogs under an unscaled one. Some
 * steps depend on earlier ones, such as the settings dialog, which is given the language dialog.
 */
#include "content/sceneries/CloudScenery.h"
#include "content/sceneries/CoopLobbyScenery.h"
#include "content/sceneries/FaceIcon.h"
#include "content/sceneries/MissionScenery.h"
#include "content/sceneries/PvpDialogScenery.h"
#include "content/sceneries/SelectMapScenery.h"
#include "content/sceneries/ShellScenery.h"
#include "content/sceneries/ShopPanelScenery.h"
#include "content/sceneries/TalentScenery.h"
#include "content/scenes/ShellScenes.h"
#include "menus/MapController.h"
#include "menus/MenuKeys.h"
#include "menus/SelectMapController.h"
#include "menus/WindowStageController.h"
#include "platform/core/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/App.h"
#include "shell/AudioController.h"
#include "shell/IndexController.h"

#include <array>

namespace content {
namespace {

using engine::KeyCode;
using engine::Vector2;
using Root = engine::WeakRef<SelectMapController>;

// Sorting base of the full-screen panels: above the map's pictures at 5 to 7, below the panel
// titles at 55 and the back button at 60.
constexpr int kPanelOrder = 50;
// Index of planet 0's boss; the 16 planets take 160 to 175.
constexpr int kBossSoloFirst = 160;

// Runs a handler of the menu root while it lives.
template <class F> std::function<void()> On(const Root& root, F handler) {
    // The lambda keeps its own copy of the weak reference, so a press after the root is destroyed
    // does nothing.
    return [root, handler] {
        if (root) (root.get()->*handler)();
    };
}

// An empty node without a picture, so that its children can be moved or hidden together; the
// position is relative to the parent.
engine::GameObject* Group(const std::string& name, engine::Transform* parent, Vector2 position) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    return go;
}

// Each entry pairs an icon with the controller field that will hold its number, so one loop can
// make the text and store it through the member pointer.
void AddCurrencyBar(SelectMapController& map, engine::Transform* bar) {
    const std::array<std::pair<const char*, SelectMapController::Text SelectMapController::*>, 4> counters{{
        {"coin", &SelectMapController::textMeshCoin},
        {"gem", &SelectMapController::textmeshGem},
        {"medal", &SelectMapController::textmeshMedal},
        {"point", &SelectMapController::textMeshSkillPoint},
    }};
    for (size_t i = 0; i < counters.size(); ++i) {
        const auto& [icon, field] = counters[i];
        // Icons stand at x -5.8, -3.9, -2.0 and -0.1. A fifth would land at 1.8, on the settings
        // button at 1.55.
        const float x = -5.8f + 1.9f * static_cast<float>(i);
        Picture(std::string(icon) + " icon", bar, {x, 0.f}, {0.36f, 0.36f}, icon, 5);
        engine::TextMesh* text = MenuText(std::string("textMesh ") + icon, bar, {x + 0.8f, 0.f}, 0.3f);
        text->SetColor({0.f, 1.f, 1.f, 1.f});
        map.*field = text;
    }
}

void AddPlanets(SelectMapController& map, const Root& root, engine::Transform* parent) {
    for (int p = 0; p < 16; ++p) {
        // Two rows of eight: planet 10 is column 2 of the lower row, at x -2.55 and y -0.75.
        const Vector2 at{-5.45f + 1.45f * static_cast<float>(p % 8), p < 8 ? 1.25f : -0.75f};
        engine::Button* button =
            SpriteButton("Planet" + std::to_string(p), parent, at, {1.f, 1.f}, "planet1_select",
                         {"", WindowStageController::kPlanetNames[static_cast<size_t>(p)]}, {}, {}, 5);
        // Each name in its own column, so neighbours never read as one.
        engine::TextMesh* name = button->gameObject()->GetComponentInChildren<engine::TextMesh>();
        // The caption is looked up while it is the button's only text; the stage text and the boss
        // button join later.
        name->transform()->SetLocalPosition({0.f, 0.62f});
        // The box is 1.3 wide against a column step of 1.45, which leaves 0.15 between
        // neighbouring names.
        name->SetBox({1.3f, 0.4f});
        auto* planet = button->gameObject()->AddComponent<MapController>();
        planet->idMap = p;
        planet->selectMap = &map;
        // Clicks go to the planet's own controller, which holds idMap, rather than to the map
        // root.
        const engine::WeakRef<MapController> self = planet;
        button->AddOnClick([self] {
            if (self) self->OnclickMap();
        });
        // The stage text hangs under this inner group, while the boss button hangs under the
        // planet's button, so hiding the group leaves the boss button as it is.
        engine::GameObject* group = Group("Planet", button->transform(), {});
        planet->Planet = group;
        planet->textMeshStage = MenuText("textMeshStage", &group->transform(), {0.f, -0.65f}, 0.24f);
        engine::Button* boss = SpriteButton("Boss" + std::to_string(p), button->transform(), {0.5f, -0.35f},
                                            {0.5f, 0.4f}, "boss", {"btn_boss", ""}, {}, {}, 7);
        // OnclickBoss is handed only the button's object, so the index travels on it: planet 3's
        // boss carries 163.
        boss->gameObject()->AddComponent<IndexController>()->index = kBossSoloFirst + p;
        const engine::WeakRef<engine::GameObject> item = boss->gameObject();
        boss->AddOnClick([root, item] {
            // Both must still live: the root to take the call, and the button because it is passed
            // by reference.
            if (root && item) root->OnclickBoss(*item);
        });
        planet->stBoss = boss->gameObject();
        if (p == 0) map.Map1 = button->gameObject();
    }
}

// The equipment shop and the talent panel: their own screens fill them.
constexpr Vector2 kPanelSize{12.8f, 7.6f};

// The panel starts at y -12, spanning -15.8 to -8.2, which is wholly below the -3.8 to 3.8 it
// covers when centred.
engine::GameObject* AddPanel(const std::string& name, const std::string& term, engine::Transform* parent) {
    // The whole screen, so nothing of the map shows through or takes a tap; the title above the panel's tab row.
    engine::GameObject* panel = Picture(name, parent, {0.f, -12.f}, kPanelSize, "panel", kPanelOrder);
    panel->AddComponent<engine::UiHitBox>(kPanelSize);
    MenuText("Title", &panel->transform(), {0.f, 3.12f}, 0.4f, term, kPanelOrder + 5)->SetBox({8.f, 0.6f});
    return panel;
}

} // namespace

void BuildShop() {
    AddPersistentServices();
    // The advert hub, also when the menu is the first scene run (tests, --scene Shop).
    if (App* app = App::Instance()) app->Init();
    AddCameras();

    engine::GameObject* rootObject = engine::GameObject::Create("SelectMap");
    // Everything under this root is laid out in menu units, and this scale turns one unit into
    // kMenuPixelsPerUnit pixels.
    rootObject->transform().SetLocalScale({kMenuPixelsPerUnit, kMenuPixelsPerUnit, 1.f});
    // Its back button is linked further down, once btnBack exists.
    rootObject->AddComponent<MenuScreen>();
    engine::Transform* r = &rootObject->transform();
    auto* map = rootObject->AddComponent<SelectMapController>();
    // Button handlers capture this weak reference; the raw pointer serves only while the scene is
    // being built.
    const Root root = map;
    using S = SelectMapController;

    AddPlanets(*map, root, &Group("Map", r, {})->transform());

    engine::GameObject* top = Group("stbtn", r, {0.f, 2.8f});
    map->stbtn = top;
    AddCurrencyBar(*map, &top->transform());
    // The switches are wide enough for "Sound: on" and "Music: off" on one line or two, never split in a word.
    map->btnSound = SpriteButton("btnSound", &top->transform(), {2.825f, 0.f}, {1.35f, 0.5f}, "btn_sound", {},
                                 On(root, &S::OnclickSound))
                        ->gameObject();
    map->btnMusic = SpriteButton("btnMusic", &top->transform(), {4.275f, 0.f}, {1.35f, 0.5f}, "btn_music", {},
                                 On(root, &S::OnclickMusic))
                        ->gameObject();
    for (engine::GameObject* button : {map->btnSound.get(), map->btnMusic.get()})
        IconBesideCaption(*button);
    map->btnLanguage = SpriteButton("btnLanguage", &top->transform(), {5.65f, 0.f}, {1.2f, 0.5f}, "en", {},
                                    On(root, &S::OpenSelectLanguage), {KeyCode::L})
                           ->gameObject();

    engine::GameObject* socialGroup = Group("socialBtn", r, {});
    map->socialBtn = socialGroup;
    engine::Transform* social = &socialGroup->transform();
    SpriteButton("btnRate", social, {5.85f, 1.25f}, {0.9f, 0.5f}, "button", {"btn_rate", ""},
                 On(root, &S::OnclickRate));
    SpriteButton("btnFacebook", social, {5.85f, 0.45f}, {0.9f, 0.5f}, "button", {"btn_facebook", ""},
                 On(root, &S::OnClickFB));

    engine::GameObject* down = Group("DOWN", r, {0.f, -5.f});
    map->DOWN = down;
    engine::Transform* d = &down->transform();
    // The group sits at y -5, so a local 2.2 puts the row at -2.8, mirroring the top bar at 2.8.
    const float bar = 2.2f;
    map->btnShop = SpriteButton("btnShop", d, {-4.8f, bar}, {1.4f, 0.6f}, "button", {"btn_shop", ""},
                                On(root, &S::OnclickShop), {KeyCode::S})
                       ->gameObject();
    map->btnTalent = SpriteButton("btnTalent", d, {-3.2f, bar}, {1.4f, 0.6f}, "button", {"btn_talent", ""},
                                  On(root, &S::OnclickTalent), {KeyCode::T})
                         ->gameObject();
    SpriteButton("btnEndless", d, {-0.4f, bar}, {1.6f, 0.6f}, "button", {"btn_endless", ""},
                 On(root, &S::OnclickEndLess), {KeyCode::E});
    SpriteButton("btnDefense", d, {1.4f, bar}, {1.6f, 0.6f}, "button", {"btn_defense", ""},
                 On(root, &S::OnclickModeDefense), {KeyCode::D});
    SpriteButton("btnArena", d, {3.2f, bar}, {1.6f, 0.6f}, "button", {"btn_arena", ""}, On(root, &S::ShowPVPDialog),
                 {KeyCode::A});
    // Centred 0.48 below the arena button, whose lower edge is 0.3 below its own centre, so the
    // text clears it.
    map->txtArena = MenuText("txtArena", d, {3.2f, bar - 0.48f}, 0.22f);

    // Over the panels it leads back from.
    engine::Button* back = SpriteButton("btnBack", r, {-5.7f, 4.5f}, {1.1f, 0.55f}, "btn_back", {"btn_back", ""},
                                        On(root, &S::OnclickBack), {}, kPanelOrder + 10);
    map->btnBack = back->gameObject();
    // Starts inactive and at y 4.5, above the top edge of a centred panel at 3.8.
    back->gameObject()->SetActive(false);
    rootObject->GetComponent<MenuScreen>()->back = back;

    // Each panel is made and stored on the root before it is filled, because the filling call
    // reads it back from that field.
    map->Shop = AddPanel("Shop", "shop_title", r);
    BuildShopPanel(*map, *map->Shop.get());
    map->systemTalent = AddPanel("systemTalent", "talent_title", r);
    AddTalentWindow(*map, *map->systemTalent.get());
    map->pointMid = Group("pointMid", r, {});

    // The language dialogs in screen pixels, over the map.
    engine::GameObject* dialogs = engine::GameObject::Create("Dialogs");
    // Comes before the settings dialog, which takes the language dialog as an argument.
    engine::GameObject* languages = AddLanguageDialogs(&dialogs->transform());
    // Gives a dialog a MenuScreen whose back button is the child of the given name. If no such
    // child is found, back stays null and the dialog is still built.
    const auto screenOf = [](engine::GameObject& dialog, const char* backName) {
        engine::Transform* back = dialog.transform().Find(backName);
        dialog.AddComponent<MenuScreen>()->back = back ? back->gameObject().GetComponent<engine::Button>() : nullptr;
    };
    screenOf(*languages, "BtnClose");
    // AddLanguageDialogs returns only the language dialog, so its confirmation has to be found by
    // name under the shared parent.
    if (engine::Transform* confirm = dialogs->transform().Find("DialogConfirmLanguage"))
        screenOf(confirm->gameObject(), "BtnNo");
    map->_dialogLanguage = languages;
    map->_dialogSetting = AddSettingDialog(languages, &dialogs->transform());
    // Kept weak because the btnName handler below captures it; AddPvpDialog needs it too, so this
    // dialog is made first.
    const engine::WeakRef<engine::GameObject> name = AddEnterNameDialog(&dialogs->transform());
    map->_dialogEnterName = name;
    engine::GameObject* lobby = AddCoopLobby(&dialogs->transform());
    screenOf(*lobby, "BtnClose");
    map->_dialogDefenseOnline = lobby;
    map->pvpDialog = AddPvpDialog(*map, name.get(), &dialogs->transform());
    // Fills the gap in the top bar: it spans x 1.05 to 2.05, and the sound switch begins at 2.15.
    SpriteButton("btnSetting", &top->transform(), {1.55f, 0.f}, {1.0f, 0.5f}, "button", {"btn_settings", ""},
                 On(root, &S::OnclickSetting), {KeyCode::O});
    SpriteButton("btnName", social, {5.85f, -0.35f}, {0.9f, 0.5f}, "button", {"btn_name", ""},
                 [name] {
                     // This handler opens the dialog directly instead of going through the root,
                     // so it plays the button sound itself.
                     if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
                     if (name) name->SetActive(true);
                 },
                 {KeyCode::N});
    AddMissionButtons(*map, social);

    engine::GameObject::Create("MenuKeys")->AddComponent<MenuKeys>();
}

} // namespace content
