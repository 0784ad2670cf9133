/*
 * Builds the pieces of single-player defense: three kinds of tower shot, the wave banner and the
 * lose window. Each builder creates its parts and then stores the ones that change during play in
 * the fields of the component that runs them. The body of a shot is split off from its behaviour,
 * so another mode can take the same body and trigger and add a component of its own. Registration
 * sets up the projectile and result dialog templates and the sprite names as well.
 */
#include "content/templates/DefenseTemplates.h"

#include "content/UiPieces.h"
#include "content/sceneries/ShellScenery.h"
#include "content/templates/ProjectileTemplates.h"
#include "content/templates/ResultDialogTemplates.h"
#include "defense/BulletDefense.h"
#include "defense/NewWave.h"
#include "defense/SystemLoseGameDefense.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "play/EndlessRotate.h"
#include "shell/DialogKeys.h"

namespace content {
namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;

// One radius serves all kinds, whatever the size of their pictures.
constexpr float kShotRadius = 0.2f;

void BuildShot(GameObject& go, int kind) {
    AddTowerShotBody(go, kind);
    go.AddComponent<BulletDefense>()->type = kind;
}

void BuildBanner(GameObject& go) {
    // With a unit of 100, the 3 by 0.8 picture below covers 300 by 80 interface pixels.
    go.transform().SetLocalScale({kBannerUnit, kBannerUnit, 1.f});
    auto* sk = go.AddComponent<engine::SkeletonAnimation>("defense/wave");
    // The animation plays once, without looping, on a skeleton that is itself hidden.
    sk->state.SetAnimation(0, "animation", false);
    sk->visible = false;
    // The banner's picture in the interface; the skeleton keeps its time.
    AddUiPicture(go, kDefenseSprites, "banner", {3.f, 0.8f}, 20);
    // The number starts empty and inactive, and its order of 21 puts it just above the picture's
    // 20.
    GameObject* number = GameObject::Create("TextWave", &go.transform());
    auto* text = number->AddComponent<engine::TextMesh>("", 0.5f);
    text->SetDrawSpace(engine::DrawSpace::Ui);
    text->SetSortingOrder(21);
    number->SetActive(false);
    auto* banner = go.AddComponent<NewWave>();
    banner->skeletonA = sk;
    banner->textMeshWave = text;
}

// Captions and values share rows: the wave at height 50, the medals at -20, captions at x -120 and
// values at x 100. The captions are fixed text keys, while the values start empty and are reached
// through the window component's fields.
void BuildLose(GameObject& go) {
    constexpr Vector2 kBoard{560.f, 400.f};
    UiPicture(kResultSprites, "Board", "board", {}, kBoard, 1, &go.transform())->AddComponent<engine::UiHitBox>(kBoard);
    AddResultBanner(go, {0.f, 140.f}, {400.f, 70.f});
    AddText("Title", "defense_lose", {0.f, 140.f}, 40.f, &go.transform());
    AddText("WaveCaption", "defense_wave", {-120.f, 50.f}, 30.f, &go.transform());
    AddText("MedalCaption", "defense_medal", {-120.f, -20.f}, 30.f, &go.transform());
    auto* lose = go.AddComponent<SystemLoseGameDefense>();
    lose->textMeshWave = AddText("TextWave", "", {100.f, 50.f}, 34.f, &go.transform());
    lose->textMeshmedal = AddText("TextMedal", "", {100.f, -20.f}, 34.f, &go.transform());
    GameObject* home =
        UiPicture(kResultSprites, "BtnHome", "btn_home", {0.f, -130.f}, {120.f, 90.f}, 5, &go.transform());
    // The button's callback keeps a weak reference, so it does not hold on to the window component
    // as an owner would.
    const engine::WeakRef<SystemLoseGameDefense> self = lose;
    MakeIconButton(*home, {120.f, 90.f}, [self] { self->OnclickHome(); }, lose,
                   {KeyCode::H, KeyCode::Escape, KeyCode::Return});
    // Comes after all the children are made, since the order is raised through the root.
    RaiseDrawOrder(go, kPlayDialogOrder);
    go.AddComponent<DialogKeys>();
}

} // namespace

// The kind indexes both tables below without a check, so it must be 0, 1 or 2. The shot ignores
// gravity, does not turn, and overlaps its targets as a trigger instead of pushing them.
void AddTowerShotBody(GameObject& go, int kind) {
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.f);
    body->SetFreezeRotation(true);
    auto* trigger = go.AddComponent<engine::CircleCollider2D>();
    trigger->SetRadius(kShotRadius);
    trigger->SetIsTrigger(true);
    static constexpr const char* kLooks[] = {"shot_plain", "shell", "shot_push"};
    static constexpr Vector2 kSizes[] = {{0.35f, 0.12f}, {0.4f, 0.4f}, {0.6f, 0.9f}};
    go.AddComponent<engine::Sprite>(kDefenseSprites, kLooks[kind], kSizes[kind])->SetSortingOrder(5);
}

std::string DefenseShotTemplate(int kind) { return "Defense/Shot/" + std::to_string(kind); }

void RegisterDefenseTemplates() {
    RegisterProjectileTemplates();
    RegisterResultDialogTemplates();
    engine::SpriteCollection::Register(
        kDefenseSprites,
        {"shot_plain",  "shell",        "shot_push",   "banner",     "castle_bar",   "castle_frame", "btn_tower",
         "btn_upgrade", "btn_close",    "panel",       "tut",        "diamond",      "gun_normal",   "gun_ice",
         "gun_laze",    "gun_lighting", "gun_buffalo", "gun_cannon", "beam_end",     "light",        "ribbon",
         "point_red",   "castle_lv1",   "castle_lv2",  "castle_lv3", "castle_lv3_2", "castle_lv4",   "gate",
         "slot_open",   "slot_locked",  "heart"});
    // The bound matches the three rows in AddTowerShotBody; a new kind needs a look, a size and a
    // higher bound here.
    for (int kind = 0; kind < 3; ++kind)
        engine::Resources::RegisterIfAbsent(DefenseShotTemplate(kind), [kind](GameObject& go) { BuildShot(go, kind); });
    engine::Resources::RegisterIfAbsent(kWaveBannerTemplate, BuildBanner);
    engine::Resources::RegisterIfAbsent(kDefenseLoseTemplate, BuildLose);
}

} // namespace content
