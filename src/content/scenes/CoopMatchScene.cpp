/*
 * Builds the cooperative defense match: the shared templates first, then the match object with its
 * texts and potion button, the local fighter's controls, the castle with its upgrade panel, and
 * six towers. The builders write the objects they make into fields of the match and the castle,
 * which are the hubs that the buttons call back into. Order matters, because the match loads
 * templates by name, the fighter's controls hang a text on a button made with the match, and the
 * towers are entered in the castle's slots.
 */
#include "content/scenes/CoopMatchScene.h"

#include "content/DialogStyle.h"
#include "content/UiPieces.h"
#include "content/sceneries/ShellScenery.h"
#include "content/scenes/DefenseScene.h"
#include "content/scenes/FieldPieces.h"
#include "content/scenes/FighterControls.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/TowerBuilders.h"
#include "content/templates/CoopEnemyTemplates.h"
#include "content/templates/CoopFighterTemplates.h"
#include "content/templates/CoopShotTemplates.h"
#include "content/templates/DefenseTemplates.h"
#include "content/templates/HeroTemplates.h"
#include "content/templates/LootTemplates.h"
#include "content/templates/PhysicsLayers.h"
#include "content/templates/SceneryTemplates.h"
#include "defense/BuffaloDoorPUN.h"
#include "defense/BulletPUN.h"
#include "defense/CannonGunPUN.h"
#include "defense/CastlePUN.h"
#include "defense/DefensePUN.h"
#include "defense/DiamondPUN.h"
#include "defense/IceGunPUN.h"
#include "defense/LaserGunPUN.h"
#include "defense/LightingGunPUN.h"
#include "defense/MedalPUN.h"
#include "defense/NormalGunPUN.h"
#include "hero/BtnAttackController.h"
#include "hero/ButtonKeyPress.h"
#include "hero/CameraFollow.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"

#include <array>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;

constexpr float kGroundY = -2.15f;
constexpr Vector2 kTowerButton{130.f, 70.f};
// The function in it names the shot template for a kind. It goes through CoopShotTemplate, as the
// registration does, so the towers ask for the names that are registered.
constexpr TowerField kTowerField{{0.6f, 0.45f}, [](int kind) -> std::string { return CoopShotTemplate(kind); }};

// The same kind picks the body and is stored in the network script, so the two agree for each
// registered template.
void BuildShot(GameObject& go, int kind) {
    AddTowerShotBody(go, kind);
    go.AddComponent<engine::net::NetworkView>();
    go.AddComponent<BulletPUN>()->type = kind;
}

// Unlike the medal, the diamond gets no rigid body or collider here.
void BuildDiamond(GameObject& go) {
    go.AddComponent<engine::Sprite>(kLootSprites, "diamond", Vector2{0.35f, 0.35f})->SetSortingOrder(20);
    go.AddComponent<engine::net::NetworkView>();
    go.AddComponent<DiamondPUN>();
}

void BuildMedal(GameObject& go) {
    constexpr Vector2 kSize{0.35f, 0.35f};
    go.SetTag("Medal");
    go.SetLayer(PhysicsLayer(kLootLayer));
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    // The medal falls at twice the normal gravity and, with its rotation frozen, stays upright
    // when it lands or is pushed.
    body->SetGravityScale(2.f);
    body->SetFreezeRotation(true);
    go.AddComponent<engine::BoxCollider2D>()->SetSize(kSize);
    go.AddComponent<engine::Sprite>(kLootSprites, "medal", kSize)->SetSortingOrder(20);
    go.AddComponent<engine::net::NetworkView>();
    go.AddComponent<MedalPUN>()->type = 3;
}

// Makes the match object and the parts of the screen that belong to it. The returned match goes to
// AddFighterControls, which relies on btnHpUI being set here.
DefensePUN* AddMatch() {
    // The view id is a constant, so each peer that builds this scene gives the match the same id
    // and their calls meet on the same object.
    GameObject* go = Networked(GameObject::Create("DefensePUN"), DefensePUN::kViewId);
    auto* match = go->AddComponent<DefensePUN>();
    // The texts below are placed relative to this holder: the stage text at -420, 0 ends up at
    // -420, 300 on the screen.
    GameObject* hud = UiItem("Hud", {0.f, 300.f}, nullptr);
    match->txtStage = AddText("TextStage", "", {-420.f, 0.f}, 30.f, &hud->transform());
    match->txtWave = AddText("TextWave", "", {0.f, 0.f}, 34.f, &hud->transform());
    GameObject* counter = UiItem("Diamonds", {420.f, 0.f}, &hud->transform());
    UiPicture(kDefenseSprites, "DiamondIcon", "diamond", {-40.f, 0.f}, {36.f, 36.f}, 5, &counter->transform());
    match->txtDiamond = AddText("TextDiamond", "", {20.f, 0.f}, 30.f, &counter->transform());
    match->pointMid = &UiItem("PointMid", {}, nullptr)->transform();
    match->pointInstanceBG = &GameObject::Create("PointInstanceBG")->transform();
    // Both prefabs are looked up by name at this moment, so RegisterCoopMatchTemplates has to run
    // before the match is made.
    match->pfDiamond = engine::Resources::Load(kCoopDiamondTemplate);
    match->pfMedal = engine::Resources::Load(kCoopMedalTemplate);

    // The potion button, above the jump button clear of the others, with its cooldown cover and seconds.
    GameObject* hp = UiPicture(kDefenseSprites, "BtnHp", "btn_upgrade", {560.f, 60.f}, {100.f, 70.f}, 5, nullptr);
    const engine::WeakRef<DefensePUN> m = match;
    MakeIconButton(*hp, {100.f, 70.f}, [m] { m->OnClickHealth(); }, match, {KeyCode::H});
    GameObject* cover = UiItem("HealthClip", {}, &hp->transform());
    match->_healthClip = AddUiPicture<engine::ClippedSprite>(*cover, kDefenseSprites, "panel", {100.f, 70.f}, 6);
    UiPicture(kHeroSprites, "PotionIcon", "potion", {}, {44.f, 44.f}, 7, &hp->transform());
    match->txtTimeClipHealth = AddText("TextTimeClipHealth", "", {}, 28.f, &hp->transform());
    // The layers of the potion button run upwards: button 5, cooldown cover 6, potion icon 7,
    // seconds 8. The cover therefore hides the button's face but neither the icon nor the number.
    match->txtTimeClipHealth->SetSortingOrder(8);
    match->txtTimeClipHealth->gameObject()->SetActive(false);
    match->btnHpUI = hp;
    return match;
}

// The hit box takes the picture's size, so the whole square reacts. With no parent given, each
// button stands on its own and can be shown or hidden apart from the others.
GameObject* FighterButton(const std::string& name, const std::string& sprite, Vector2 at, float size) {
    GameObject* go = UiPicture(kHeroSprites, name, sprite, at, {size, size}, 5, nullptr);
    go->AddComponent<engine::UiHitBox>(Vector2{size, size});
    return go;
}

// The controls of the local fighter, hidden until it is spawned; the match links them to it then.
void AddFighterControls(DefensePUN& match) {
    // The match keeps the joystick's base object, so switching that one object covers whatever is
    // parented to it.
    match.goJoystickUI = AddJoystick().base;

    GameObject* attack = FighterButton("BtnAttack", "btn_attack", {540.f, -250.f}, 160.f);
    attack->SetLayer(PhysicsLayer(kAttackLayer));
    auto* atk = attack->AddComponent<BtnAttackController>();
    // The type tells the shared controller which button it serves: 0 for the attack here, 1 for
    // the gun below, the same values as in the arena.
    atk->typeOFBtn = 0;
    atk->defensePUN = &match;
    match.btnAttackUI = attack;

    GameObject* gun = FighterButton("BtnGun", "btn_gun", {385.f, -300.f}, 110.f);
    gun->SetLayer(PhysicsLayer(kGunLayer));
    auto* gunRouter = gun->AddComponent<BtnAttackController>();
    gunRouter->typeOFBtn = 1;
    gunRouter->defensePUN = &match;
    const engine::WeakRef<DefensePUN> m = &match;
    // The gun needs its release as well as its press, since letting go is what fires OnPlayerGun6.
    // The attack button has no such handler.
    gun->AddComponent<engine::Button>()->AddOnRelease([m] { m->OnPlayerGun6(); }, &match);
    gun->AddComponent<ButtonKeyPress>(engine::ControlAction::Gun);
    match.btnGunUI = gun;

    match.btnJumpUI = AddJumpButton([m] { m->OnPlayerJump(); }, &match);

    // The three skill buttons share this parent, so the match can show or hide them together
    // through btnSkillUI. Button indices start at 0 while the handlers count from 1: index 0 calls
    // OnPlayerSkill1.
    GameObject* skills = UiItem("BtnSkills", {}, nullptr);
    AddSkillButton(
        0, [m] { m->OnPlayerSkill1(); }, &match, &skills->transform());
    AddSkillButton(
        1, [m] { m->OnPlayerSkill2(); }, &match, &skills->transform());
    AddSkillButton(
        2, [m] { m->OnPlayerSkill3(); }, &match, &skills->transform());
    match.btnSkillUI = skills;

    // Under the castle's level button, a finger's room below it.
    GameObject* hud = UiItem("FighterHud", {-420.f, 165.f}, nullptr);
    UiPicture(kHeroSprites, "HealthFrame", "bar_frame", {40.f, 0.f}, {300.f, 22.f}, 4, &hud->transform());
    GameObject* bar = UiItem("HealthBar", {40.f, 0.f}, &hud->transform());
    match.fighterHealth = AddUiPicture<engine::ClippedSprite>(*bar, kHeroSprites, "bar_hp", {300.f, 22.f}, 5);
    // The full rectangle makes the bar start whole, before any health value has reached it.
    match.fighterHealth->SetClipRect(0.f, 0.f, 1.f, 1.f);
    // The sky's sun passes behind the level as the camera follows the fighter.
    engine::TextMesh* level = AddText("LevelText", "", {-150.f, 0.f}, 28.f, &hud->transform());
    style::PaintOnField(*level);
    match.fighterLevel = level;
    GameObject* charge = UiItem("ChargeBar", {40.f, -26.f}, &hud->transform());
    match.fighterCharge = AddUiPicture<engine::ClippedSprite>(*charge, kHeroSprites, "bar_charge", {260.f, 10.f}, 5);
    match.fighterCharge->SetClipRect(-1.f, 0.f, 1.f, 1.f);
    // The potion count is a child of the potion button, 50 units below its centre, so it moves and
    // hides with that button. This is why AddMatch must have filled btnHpUI first.
    match.fighterPotions = AddText("PotionText", "", {0.f, -50.f}, 26.f, &match.btnHpUI->transform());
}

// Builds two separate pieces: a strip with the level button and health bar, and an upgrade panel
// that starts closed. The panel is no child of the strip, so each can be switched without the
// other.
void AddCastleHud(CastlePUN& castle) {
    GameObject* hud = UiItem("SystemCastle", {0.f, 230.f}, nullptr);
    GameObject* btn =
        UiPicture(kDefenseSprites, "BtnTower", "btn_tower", {-190.f, 0.f}, {100.f, 60.f}, 5, &hud->transform());
    style::Paint(*btn->GetComponent<engine::Sprite>(), style::Piece::Button);
    // The three handlers share one weak reference, so the buttons do not keep the castle alive.
    const engine::WeakRef<CastlePUN> c = &castle;
    MakeIconButton(*btn, {100.f, 60.f}, [c] { c->OnClickOpen(); }, &castle, {KeyCode::T});
    castle.textMeshLevelTowerBtn = AddText("TextLevelBtn", "", {}, 26.f, &btn->transform());
    UiPicture(kDefenseSprites, "CastleFrame", "castle_frame", {40.f, 0.f}, {300.f, 22.f}, 4, &hud->transform());
    GameObject* bar = UiItem("CastleBar", {40.f, 0.f}, &hud->transform());
    castle.clipHP = AddUiPicture<engine::ClippedSprite>(*bar, kDefenseSprites, "castle_bar", {300.f, 22.f}, 5);
    castle.clipHP->SetClipRect(0.f, 0.f, 1.f, 1.f);

    // The panel is drawn at 30, above the strip's pieces at 4 and 5. Its buttons and price icon
    // sit at 31 to show over it, and the upgrade caption at 32 to show over its button.
    GameObject* panel = UiPicture(kDefenseSprites, "SystemUpgrade", "panel", {0.f, 40.f}, {440.f, 230.f}, 30, nullptr);
    panel->AddComponent<engine::UiHitBox>(Vector2{440.f, 230.f});
    castle.textMeshLevelTower = AddText("TextLevelTower", "", {0.f, 70.f}, 32.f, &panel->transform());
    AddText("PriceCaption", "defense_price", {-60.f, 10.f}, 26.f, &panel->transform());
    castle.textMeshPrice = AddText("TextPrice", "", {50.f, 10.f}, 30.f, &panel->transform());
    UiPicture(kDefenseSprites, "PriceIcon", "diamond", {100.f, 10.f}, {30.f, 30.f}, 31, &panel->transform());
    GameObject* up = UiPicture(kDefenseSprites, "BtnUpgradeTower", "btn_upgrade", {-80.f, -70.f}, {150.f, 60.f}, 31,
                               &panel->transform());
    MakeIconButton(*up, {150.f, 60.f}, [c] { c->OnClickUpgradeCastle(); }, &castle, {KeyCode::Y});
    AddText("UpgradeCaption", "defense_upgrade", {}, 24.f, &up->transform())->SetSortingOrder(32);
    GameObject* close = UiPicture(kDefenseSprites, "BtnCloseUpgrade", "btn_close", {120.f, -70.f}, {100.f, 60.f}, 31,
                                  &panel->transform());
    MakeIconButton(*close, {100.f, 60.f}, [c] { c->OnClickClose(); }, &castle, {KeyCode::X});
    // Hidden after its children are attached, so the whole panel appears at once when it is
    // switched on.
    panel->SetActive(false);
    castle.systemUpgrade = panel;
}

// The castle script is added to the object that carries the skeleton, and needs that skeleton
// handed to it. The constant view id serves the same end as the match's.
CastlePUN* AddCastle() {
    engine::SkeletonAnimation* sk = AddCastleObject({kCastleX, kGroundY, 0.f}, CastlePUN::kViewId);
    auto* castle = sk->gameObject()->AddComponent<CastlePUN>();
    castle->skeletonTower = sk;
    AddCastleHud(*castle);
    return castle;
}

template <class Tower> GameObject* TowerButton(int slot, const std::string& icon, Tower& tower, KeyCode key) {
    // Six slots 150 apart are centred on the screen: slot 0 lies at -375 and slot 5 at -375 + 750
    // = 375. Buttons 130 wide leave gaps of 20, so a seventh slot would need a new start value to
    // stay centred.
    const float x = -375.f + 150.f * static_cast<float>(slot);
    GameObject* btn =
        UiPicture(kDefenseSprites, "BtnGun" + std::to_string(slot), icon, {x, 160.f}, kTowerButton, 5, nullptr);
    const engine::WeakRef<Tower> t = &tower;
    MakeIconButton(*btn, kTowerButton, [t] { t->OnclickUpgrade(); }, &tower, {key});
    // The level stands 14 above the button's centre and the price 16 below it. Both texts are
    // handed to the tower, which is the one that knows their values.
    tower.textMeshLevel = AddText("TextLevel", "", {0.f, 14.f}, 22.f, &btn->transform());
    tower.textMeshprice = AddText("TextPrice", "", {0.f, -16.f}, 22.f, &btn->transform());
    return btn;
}

// Enters a tower and its button under the same index in the castle's two arrays, so the castle can
// treat them as a pair. The tower must exist, as it is used without a test.
template <class Tower> void Slot(CastlePUN& castle, int i, Tower* tower, const char* icon, KeyCode key) {
    // A tower built on a stand is a child of it. The castle then gets the stand, so switching the
    // slot takes the stand along; a tower without a parent is entered itself.
    engine::Transform* stand = tower->transform()->parent();
    castle.systemGun[static_cast<std::size_t>(i)] = stand ? &stand->gameObject() : tower->gameObject();
    castle.systemBtn[static_cast<std::size_t>(i)] = TowerButton(i, icon, *tower, key);
}

// As in single-player defense: the rapid-fire gun looks right, the frost and the cannon left, the beam and the
// lightning stand on the walls, the ram guards the gate.
void AddTowers(CastlePUN& castle) {
    // The towers are placed relative to the castle, so moving kCastleX moves them all. Slot
    // numbers run from 0 and their keys from 1: slot 0 answers to key 1, slot 5 to key 6.
    const float x = kCastleX;
    const TowerField& f = kTowerField;
    Slot(castle, 0, AddNormalGun<NormalGunPUN>(f, "NormalGunPUN", {x + 1.f, 0.2f, 0.f}, true), "gun_normal",
         KeyCode::Alpha1);
    Slot(castle, 1, AddIceGun<IceGunPUN>(f, "IceGunPUN", {x - 1.f, 0.2f, 0.f}, false), "gun_ice", KeyCode::Alpha2);
    Slot(castle, 2, AddLazeGun<LaserGunPUN>(f, "LaserGunPUN", {x - 0.6f, 0.8f, 0.f}), "gun_laze", KeyCode::Alpha3);
    Slot(castle, 3, AddLightingGun<LightingGunPUN>(f, "LightingGunPUN", {x + 0.6f, 0.8f, 0.f}), "gun_lighting",
         KeyCode::Alpha4);
    Slot(castle, 4, AddBuffaloDoor<BuffaloDoorPUN>(f, "BuffaloDoorPUN", {x, -1.7f, 0.f}), "gun_buffalo",
         KeyCode::Alpha5);
    Slot(castle, 5, AddCannonGun<CannonGunPUN>(f, "CannonGunPUN", {x - 1.f, 1.1f, 0.f}, false), "gun_cannon",
         KeyCode::Alpha6);
}

} // namespace

const char* CoopShotTemplate(int kind) {
    // The kind is used directly as an index, so it must be 0, 1 or 2. A new kind needs an entry
    // here and a higher bound in the loop that registers the shots.
    static constexpr const char* kShots[] = {"DefenseMultiplayer/Shot/0", "DefenseMultiplayer/Shot/1",
                                             "DefenseMultiplayer/Shot/2"};
    return kShots[kind];
}

// Registers the templates that the scene and its network objects are made from. The direct
// registrations skip names already present, so entering the scene again keeps the first builders.
void RegisterCoopMatchTemplates() {
    RegisterDefenseTemplates();
    RegisterCoopEnemyTemplates();
    RegisterLootTemplates();
    RegisterSceneryTemplates();
    RegisterCoopShotTemplates();
    // The kind is captured by value, so each stored builder keeps its own number after the loop
    // has moved on.
    for (int kind = 0; kind < 3; ++kind)
        engine::Resources::RegisterIfAbsent(CoopShotTemplate(kind), [kind](GameObject& go) { BuildShot(go, kind); });
    engine::Resources::RegisterIfAbsent(kCoopDiamondTemplate, BuildDiamond);
    engine::Resources::RegisterIfAbsent(kCoopMedalTemplate, BuildMedal);
    RegisterCoopFighterTemplate();
}

void BuildGameDefenseMultiplayer() {
    AddPersistentServices();
    AddCameras();
    // The main camera follows the local fighter once the match has spawned it.
    if (GameObject* cam = GameObject::Find("Main Camera")) cam->AddComponent<CameraFollow>()->typeCamera = 0;
    // This has to come before the platform and the match, since both ask for templates by name.
    RegisterCoopMatchTemplates();
    engine::Instantiate("Arena/Platform/0");
    // The match is made first because the controls store themselves in it and call back into it.
    AddFighterControls(*AddMatch());
    CastlePUN* castle = AddCastle();
    AddTowers(*castle);
    AddDiamondPoint();
    AddCoopLongSword();
}

} // namespace content
