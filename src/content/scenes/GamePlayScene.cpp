#include "content/scenes/GamePlayScene.h"

#include "content/scenes/FighterControls.h"
#include "content/scenes/PlayStage.h"
#include "content/templates/CombatFeedbackTemplates.h"
#include "content/templates/GunTemplates.h"
#include "content/templates/LootTemplates.h"
#include "content/templates/ResultDialogTemplates.h"

#include "content/UiPieces.h"
#include "content/sceneries/ShellScenery.h"
#include "content/templates/HeroTemplates.h"
#include "content/templates/PhysicsLayers.h"
#include "content/templates/SkillTemplates.h"
#include "content/templates/ZodiacTemplates.h"
#include "hero/BtnAttackController.h"
#include "hero/ButtonKeyPress.h"
#include "hero/CameraFollow.h"
#include "hero/ComBoController.h"
#include "hero/JoystickController.h"
#include "hero/PlayerController.h"
#include "menus/MenuKeys.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"

#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr int kLastStage = 176;
// The hero's box: feet at its origin, as its skeleton stands.
constexpr Vector2 kHeroSize{0.6f, 1.5f};
// The stage floor reaches past both ends of the hero's range.

engine::ClippedSprite* UiBar(const std::string& name, const std::string& sprite, Vector2 position, Vector2 size,
                             float clipX, engine::Transform* parent) {
    UiPicture(kHeroSprites, name + " Frame", "bar_frame", position, size, 4, parent);
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(position);
    auto* bar = AddUiPicture<engine::ClippedSprite>(*go, kHeroSprites, sprite, size, 5);
    bar->SetClipRect(clipX, 0.f, 1.f, 1.f);
    return bar;
}

GameObject* UiButton(const std::string& name, const std::string& sprite, Vector2 position, float size) {
    GameObject* go = UiPicture(kHeroSprites, name, sprite, position, {size, size}, 5, nullptr);
    go->AddComponent<engine::UiHitBox>(Vector2{size, size});
    return go;
}

PlayerController* AddHero() {
    GameObject* hero = GameObject::Create("Player");
    hero->SetTag("Player");
    hero->transform().SetPosition({0.f, PlayerController::kGroundY, 0.f});
    auto* body = hero->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(2.f);
    body->SetFreezeRotation(true);
    auto* box = hero->AddComponent<engine::BoxCollider2D>();
    box->SetSize(kHeroSize);
    box->SetOffset({0.f, kHeroSize.y / 2.f});
    // The hero's speed is set each frame; ground friction would only eat into it.
    box->SetSharedMaterial({0.f, 0.f});
    auto* pc = hero->AddComponent<PlayerController>();
    pc->rigi = body;
    pc->speed = 4.f;
    pc->effQuenlor = engine::Resources::Load(kChargeEffect);

    GameObject* shadow = GameObject::Create("Shadow");
    // The node is held below the ground line; the oval itself is lifted back under the hero's feet.
    GameObject* oval = GameObject::Create("Shade", &shadow->transform());
    oval->transform().SetLocalPosition({0.f, PlayerController::kGroundY - PlayerController::ShadowY(), 0.f});
    auto* shade = oval->AddComponent<engine::Sprite>(kHeroSprites, "shadow", Vector2{0.8f, 0.15f});
    shade->SetSortingOrder(-5);
    // A dark see-through oval on the ground, not a bar.
    shade->SetBaseColor({0.f, 0.f, 0.f, 0.35f});
    pc->Shadow = shadow;
    AddHeroEffects(*pc);
    LinkHero(*pc);
    AddZodiacAura(*pc);
    AddHeroGuns(*pc);
    AddSkillSwords(*pc);
    return pc;
}

void AddCamera(PlayerController& hero) {
    GameObject* cam = GameObject::Find("Main Camera");
    if (!cam) return;
    auto* follow = cam->AddComponent<CameraFollow>();
    follow->typeCamera = 0;
    follow->Player = hero.gameObject();
    hero.CMR = follow;
}

void AddDisplays(PlayerController& hero) {
    GameObject* hud = GameObject::Create("HUD");
    hud->transform().SetPosition({-420.f, 320.f, 0.f});
    hero.clipHealth = UiBar("HealthBar", "bar_hp", {55.f, 0.f}, {330.f, 26.f}, 0.f, &hud->transform());
    // Each number with what it counts: "Lv" before the level, a potion before the potions, a gun before the
    // bullets. "Lv" keeps a thumb's margin from the window's left edge.
    AddText("LevelLabel", "", {-178.f, -2.f}, 18.f, &hud->transform())->SetText("Lv");
    hero.textMeshlevelPlayer = AddText("LevelText", "", {-145.f, 0.f}, 30.f, &hud->transform());
    // The potions' count starts after its icon and grows away from it; a long one shrinks before the title.
    UiPicture(kHeroSprites, "PotionIcon", "potion", {240.f, 0.f}, {28.f, 28.f}, 5, &hud->transform());
    hero.textmeshHP = AddText("PotionText", "", {266.f, 0.f}, 26.f, &hud->transform());
    hero.textmeshHP->SetAlignment(engine::TextAlign::Left);
    hero.textmeshHP->SetBox({80.f, 36.f});

    const AmmoGauge ammo = AddAmmoGauge(hero.bulletGunAll, &hud->transform());
    hero.textMeshBullet = ammo.count;
    hero.clipPowerGun6 = ammo.charge;
    ammo.root->SetActive(false);
    hero.systemBullet = ammo.root;
}

void AddJoystick(PlayerController& hero) {
    const Joystick j = content::AddJoystick();
    j.stick->Player = &hero;
    hero.lightThumb = j.lightThumb;
    hero.lightleft = j.lightLeft;
    hero.lightright = j.lightRight;
}

void AddButtons(PlayerController& hero) {
    GameObject* attack = UiButton("BtnAttack", "btn_attack", {540.f, -250.f}, 160.f);
    attack->SetLayer(PhysicsLayer(kAttackLayer));
    auto* atk = attack->AddComponent<BtnAttackController>();
    atk->typeOFBtn = 0;
    atk->Player = &hero;
    hero.btnAtk = attack;

    GameObject* gun = UiButton("BtnGun", "btn_gun", {385.f, -300.f}, 110.f);
    gun->SetLayer(PhysicsLayer(kGunLayer));
    auto* gunRouter = gun->AddComponent<BtnAttackController>();
    gunRouter->typeOFBtn = 1;
    gunRouter->Player = &hero;
    gun->AddComponent<engine::Button>()->AddOnRelease([&hero] { hero.Gun6(); }, &hero);
    gun->AddComponent<ButtonKeyPress>(engine::ControlAction::Gun);
    hero.btnGun = gun;

    AddJumpButton([&hero] { hero.OnclickJump(); }, &hero);

    hero.allSkill[0] = AddSkillButton(
        0, [&hero] { hero.OnclickSkill1(); }, &hero);
    hero.allSkill[1] = AddSkillButton(
        1, [&hero] { hero.OnclickSkill2(); }, &hero);
    hero.allSkill[2] = AddSkillButton(
        2, [&hero] { hero.OnclickSkill3(); }, &hero);
}

// The combo counter sits with the rest of the play interface, where its template places it.
void AddComboCounter(PlayerController& hero, engine::Transform* ui) {
    engine::GameObject* counter = engine::InstantiateUnder(engine::Resources::Load(kComboCounter), ui);
    if (!counter) return;
    hero.combo = counter->GetComponent<ComBoController>();
}

PlayerController* BuildHeroScene() {
    RegisterHeroTemplates();
    RegisterCombatFeedbackTemplates();
    RegisterLootTemplates();
    RegisterResultDialogTemplates();
    AddPersistentServices();
    AddCameras();
    PlayerController* hero = AddHero();
    AddCamera(*hero);
    AddDisplays(*hero);
    AddJoystick(*hero);
    AddButtons(*hero);
    return hero;
}

} // namespace

UIGamePlayController* BuildHeroAndDriver() {
    // First, so the keys of a dialog over play go where its highlight is before any button's own keys.
    engine::GameObject::Create("MenuKeys")->AddComponent<MenuKeys>();
    PlayerController* hero = BuildHeroScene();
    // The ground, scenery and the play-scene driver of the run.
    UIGamePlayController* play = BuildPlayStage(*hero);
    AddComboCounter(*hero, play ? play->transform() : nullptr);
    return play;
}

void BuildGamePlayScene() { BuildHeroAndDriver(); }

bool StartStage(int stage) {
    if (stage < 0 || stage > kLastStage) {
        engine::Log::Error("stage {} does not exist (0 to {})", stage, kLastStage);
        return false;
    }
    GameManager::stage = stage;
    if (engine::SceneManager::ActiveSceneName() == kStageLoading) return true;
    return engine::SceneManager::LoadScene(kStageLoading);
}

} // namespace content
