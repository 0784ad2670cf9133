#include "content/scenes/DefenseScene.h"

#include "content/DialogStyle.h"
#include "content/UiPieces.h"
#include "content/sceneries/CastleNextLevel.h"
#include "content/sceneries/ShellScenery.h"
#include "content/sceneries/SlotMarker.h"
#include "content/scenes/FieldPieces.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/PlayStage.h"
#include "content/scenes/TowerBuilders.h"
#include "content/templates/DefenseTemplates.h"
#include "defense/BuffaloDoor.h"
#include "defense/CannonGun.h"
#include "defense/IceGun.h"
#include "defense/LazeGun.h"
#include "defense/LightingGun.h"
#include "defense/MyTowerController.h"
#include "defense/NormalGun.h"
#include "hero/CameraFollow.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "play/PointRedController.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"

#include <array>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

constexpr float kGroundY = -2.15f;
constexpr Vector2 kTowerPicture{0.9f, 0.7f};
constexpr Vector2 kSlotPad{0.9f, 0.3f};
constexpr int kDefenseStages = UIGamePlayController::kDefenseStages;
constexpr Vector2 kTowerButton{130.f, 70.f};
constexpr Vector2 kIntroCard{900.f, 240.f};
// Low enough to leave a finger's room under the castle's level button.
constexpr Vector2 kIntroCardAt{0.f, 50.f};
constexpr Vector2 kPanel{440.f, 240.f};
// The whole field, from the left spawn edge to the right one with a margin, the castle in the middle, the ground
// low on the screen.
constexpr float kFieldLeft = UIGamePlayController::kDefenseLeftX - 1.5f;
constexpr float kFieldRight = UIGamePlayController::kDefenseRightX + 1.5f;
constexpr float kFieldGroundShare = 0.22f;
constexpr TowerField kTowerField{kTowerPicture, DefenseShotTemplate};

void AddGround() {
    // The defense field's ground; its scenery comes with the intro panel's tap.
    engine::Instantiate("Arena/Platform/0");
}

// The intro panel: it takes taps once the driver enables its box, 1 s after the start.
void AddIntroPanel(UIGamePlayController& driver) {
    // A card over the field under the castle's level and bar, so the castle and its slots show round it; a tap
    // anywhere starts.
    GameObject* tut = UiPicture(kDefenseSprites, "tut", "tut", kIntroCardAt, kIntroCard, 90, nullptr);
    style::Paint(*tut->GetComponent<engine::Sprite>(), style::Piece::Panel);
    AddText("TutTitle", "scene_defense", {0.f, 75.f}, 50.f, &tut->transform())->SetSortingOrder(91);
    AddText("TutText", "defense_tut", {0.f, 0.f}, 28.f, &tut->transform())->SetSortingOrder(91);
    // The blinking point leads the tap line, which starts after it in every language.
    engine::TextMesh* tap = AddText("TutTap", "defense_tut_tap", {-85.f, -80.f}, 30.f, &tut->transform());
    tap->SetSortingOrder(91);
    tap->SetAlignment(engine::TextAlign::Left);
    tap->SetBox({800.f, 44.f});
    GameObject* point =
        UiPicture(kDefenseSprites, "TutPoint", "point_red", {-110.f, -80.f}, {24.f, 24.f}, 91, &tut->transform());
    point->GetComponent<engine::Sprite>()->SetBaseColor({0.9f, 0.15f, 0.15f, 1.f});
    point->AddComponent<PointRedController>();
    const engine::WeakRef<UIGamePlayController> d = &driver;
    const engine::WeakRef<GameObject> panel = tut;
    MakeIconButton(*tut, {1280.f, 960.f},
                   [d, panel] {
                       // The key waits for the panel to take taps, as a finger does.
                       const auto* box = panel ? panel->GetComponent<engine::UiHitBox>() : nullptr;
                       if (d && box && box->enabled()) d->OnclickTutDefense();
                   },
                   &driver, {KeyCode::Return});
    tut->GetComponent<engine::UiHitBox>()->SetEnabled(false);
    driver.tut = tut;
}

// A label of the castle's upgrade panel, over the panel, in its box.
engine::TextMesh* PanelText(const std::string& name, const std::string& term, Vector2 at, float size, Vector2 box,
                            engine::Transform* parent) {
    engine::TextMesh* text = AddText(name, term, at, size, parent);
    text->SetSortingOrder(32);
    text->SetBox(box);
    return text;
}

void AddCastleHud(MyTowerController& castle) {
    GameObject* hud = UiItem("SystemCastle", {0.f, 230.f}, nullptr);
    GameObject* btn =
        UiPicture(kDefenseSprites, "BtnTower", "btn_tower", {-190.f, 0.f}, {100.f, 60.f}, 5, &hud->transform());
    style::Paint(*btn->GetComponent<engine::Sprite>(), style::Piece::Button);
    const engine::WeakRef<MyTowerController> c = &castle;
    MakeIconButton(*btn, {100.f, 60.f}, [c] { c->OnclickTower(); }, &castle, {KeyCode::T});
    castle.textMeshLevelTowerBtn = AddText("TextLevelBtn", "", {}, 26.f, &btn->transform());
    UiPicture(kDefenseSprites, "CastleFrame", "castle_frame", {40.f, 0.f}, {300.f, 22.f}, 4, &hud->transform());
    GameObject* bar = UiItem("CastleBar", {40.f, 0.f}, &hud->transform());
    castle.clipHP = AddUiPicture<engine::ClippedSprite>(*bar, kDefenseSprites, "castle_bar", {300.f, 22.f}, 5);
    castle.clipHP->SetClipRect(0.f, 0.f, 1.f, 1.f);

    GameObject* counter = UiItem("Diamonds", {420.f, 300.f}, nullptr);
    UiPicture(kDefenseSprites, "DiamondIcon", "diamond", {-40.f, 0.f}, {36.f, 36.f}, 5, &counter->transform());
    castle.TextMeshDiamond = AddText("TextDiamond", "", {20.f, 0.f}, 30.f, &counter->transform());

    // The upgrade panel, shown by the castle's button.
    GameObject* panel = UiPicture(kDefenseSprites, "SystemUpgrade", "panel", {0.f, 40.f}, kPanel, 30, nullptr);
    style::Paint(*panel->GetComponent<engine::Sprite>(), style::Piece::Panel);
    panel->AddComponent<engine::UiHitBox>(kPanel);
    engine::Transform* p = &panel->transform();
    castle.textMeshLevelTower = PanelText("TextLevelTower", "", {0.f, 85.f}, 32.f, {420.f, 44.f}, p);
    style::PaintTitle(*castle.textMeshLevelTower);
    PanelText("PriceCaption", "defense_price", {-110.f, 30.f}, 26.f, {180.f, 36.f}, p);
    castle.textMeshPrice = PanelText("TextPrice", "", {60.f, 30.f}, 30.f, {140.f, 36.f}, p);
    UiPicture(kDefenseSprites, "PriceIcon", "diamond", {150.f, 30.f}, {30.f, 30.f}, 31, p);
    // What the next level brings: its health, the castle healed full.
    UiPicture(kDefenseSprites, "NextHealthIcon", "heart", {-180.f, -20.f}, {30.f, 30.f}, 31, p);
    auto* next = panel->AddComponent<CastleNextLevel>();
    next->castle = &castle;
    next->text = PanelText("TextNextHealth", "", {20.f, -20.f}, 26.f, {340.f, 36.f}, p);
    GameObject* up = UiPicture(kDefenseSprites, "BtnUpgradeTower", "btn_upgrade", {-80.f, -80.f}, {150.f, 56.f}, 31, p);
    style::Paint(*up->GetComponent<engine::Sprite>(), style::Piece::Button);
    MakeIconButton(*up, {150.f, 56.f}, [c] { c->OnclickUpgradeTower(); }, &castle, {KeyCode::Y});
    PanelText("UpgradeCaption", "defense_upgrade", {}, 24.f, {140.f, 50.f}, &up->transform());
    GameObject* close =
        UiPicture(kDefenseSprites, "BtnCloseUpgrade", "btn_close", {120.f, -80.f}, {120.f, 56.f}, 31, p);
    style::Paint(*close->GetComponent<engine::Sprite>(), style::Piece::Button);
    MakeIconButton(*close, {120.f, 56.f}, [c] { c->OnclickCloseUpgrade(); }, &castle, {KeyCode::X});
    PanelText("CloseCaption", "btn_close", {}, 24.f, {110.f, 50.f}, &close->transform());
    panel->SetActive(false);
    castle.systemUpgrade = panel;
}

MyTowerController* AddCastle(UIGamePlayController& driver) {
    engine::SkeletonAnimation* sk = AddCastleObject({kCastleX, kGroundY, 0.f});
    auto* castle = sk->gameObject()->AddComponent<MyTowerController>();
    castle->skeletonTower = sk;
    castle->_UIGamePlay = &driver;
    AddCastleHud(*castle);
    return castle;
}

// A tower's upgrade button in the row under the castle's bar, with its level and price labels; KEY presses it.
GameObject* TowerButton(int slot, const std::string& icon, DefenseTower& tower, KeyCode key) {
    const float x = -375.f + 150.f * static_cast<float>(slot);
    GameObject* btn =
        UiPicture(kDefenseSprites, "BtnGun" + std::to_string(slot), icon, {x, 160.f}, kTowerButton, 5, nullptr);
    const engine::WeakRef<DefenseTower> t = &tower;
    MakeIconButton(*btn, kTowerButton, [t] { t->OnclickUpgrade(); }, &tower, {key});
    tower.textMeshLevel = AddText("TextLevel", "", {0.f, 14.f}, 22.f, &btn->transform());
    tower.textMeshprice = AddText("TextPrice", "", {0.f, -16.f}, 22.f, &btn->transform());
    return btn;
}

// Slots 0 to 5, by the castle: the rapid-fire gun looks right, the frost and the cannon look left; the beam and
// the lightning stand on the walls; the ram guards the gate.
void AddTowers(MyTowerController& castle) {
    const float x = kCastleX;
    const TowerField& f = kTowerField;
    std::array<DefenseTower*, MyTowerController::kSlots> towers{
        AddNormalGun<NormalGun>(f, "NormalGun", {x + 1.f, 0.2f, 0.f}, true),
        AddIceGun<IceGun>(f, "IceGun", {x - 1.f, 0.2f, 0.f}, false),
        AddLazeGun<LazeGun>(f, "LazeGun", {x - 0.6f, 0.8f, 0.f}),
        nullptr,
        AddBuffaloDoor<BuffaloDoor>(f, "BuffaloDoor", {x, -1.7f, 0.f}),
        AddCannonGun<CannonGun>(f, "CannonGun", {x - 1.f, 1.1f, 0.f}, false)};
    towers[3] = AddLightingGun<LightingGun>(f, "LightingGun", {x + 0.6f, 0.8f, 0.f});
    static constexpr const char* kIcons[] = {"gun_normal",   "gun_ice",     "gun_laze",
                                             "gun_lighting", "gun_buffalo", "gun_cannon"};
    static constexpr KeyCode kKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                        KeyCode::Alpha4, KeyCode::Alpha5, KeyCode::Alpha6};
    for (std::size_t i = 0; i < towers.size(); ++i) {
        engine::Transform* slot = towers[i]->transform()->parent();
        castle.systemGun[i] = slot ? &slot->gameObject() : towers[i]->gameObject();
        GameObject* pad = WorldPicture(
            "Slot" + std::to_string(i), "slot_locked",
            Vector3(towers[i]->transform()->position()) - Vector3{0.f, kTowerPicture.y / 2.f, 0.f}, kSlotPad, 1);
        pad->AddComponent<SlotMarker>()->tower = castle.systemGun[i].get();
        castle.systemBtn[i] = TowerButton(static_cast<int>(i), kIcons[i], *towers[i], kKeys[i]);
    }
}

// The camera holds the whole field still: the castle, its slots and both edges the waves come from.
void FrameField() {
    GameObject* go = GameObject::Find("Main Camera");
    auto* camera = go ? go->GetComponent<engine::Camera>() : nullptr;
    if (!camera) return;
    if (auto* follow = go->GetComponent<CameraFollow>()) follow->Player = nullptr;
    const float halfWidth = (kFieldRight - kFieldLeft) / 2.f;
    camera->orthographicSize = halfWidth * engine::Screen::height / engine::Screen::width;
    const float y = kGroundY + camera->orthographicSize * (1.f - 2.f * kFieldGroundShare);
    go->transform().SetPosition({(kFieldLeft + kFieldRight) / 2.f, y, -10.f});
    for (const float x : {UIGamePlayController::kDefenseLeftX, UIGamePlayController::kDefenseRightX})
        WorldPicture("Gate", "gate", {x, kGroundY, 0.f}, {1.2f, 2.4f}, -3);
}

} // namespace

void BuildGameDefenseScene() {
    GameManager::isDefense = true;
    GameManager::isArena = false;
    GameManager::isDefenseMultiplayer = false;
    RegisterPlayTemplates();
    RegisterDefenseTemplates();
    AddGround();
    UIGamePlayController* driver = BuildHeroAndDriver();
    if (!driver) {
        engine::Log::Error("defense scene: no play-scene driver");
        return;
    }
    AddIntroPanel(*driver);
    MyTowerController* castle = AddCastle(*driver);
    AddTowers(*castle);
    FrameField();
    AddDiamondPoint();
}

bool StartDefense(int stage) {
    if (stage < 0 || stage >= kDefenseStages) {
        engine::Log::Error("defense stage {} does not exist (0 to {})", stage, kDefenseStages - 1);
        return false;
    }
    GameManager::isArena = false;
    GameManager::isDefense = true;
    GameManager::stageDefense = stage;
    if (engine::SceneManager::ActiveSceneName() == kDefenseLoading) return true;
    return engine::SceneManager::LoadScene(kDefenseLoading);
}

} // namespace content
