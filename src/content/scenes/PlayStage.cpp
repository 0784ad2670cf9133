#include "content/scenes/PlayStage.h"

#include "content/UiPieces.h"
#include "content/sceneries/ShellScenery.h"
#include "content/templates/CombatFeedbackTemplates.h"
#include "content/templates/EnemyEffectTemplates.h"
#include "content/templates/EnemyTemplates.h"
#include "content/templates/PauseDialogTemplate.h"
#include "content/templates/SceneryTemplates.h"
#include "content/templates/ZodiacTemplates.h"
#include "hero/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"

#include <memory>
#include <string>

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;

// The hero's movement controls, as the hero's scene names them; they show and hide as one group. The action
// buttons stay out of it: the tutorial stage hides the group until skill 1 and leads through those buttons.
constexpr const char* kControls[] = {"Joystick", "BtnJump"};
// The middle of the defense run's castle bar, and its width.
constexpr float kDefenseTitleX = 40.f;
constexpr Vector2 kDefenseTitleBox{300.f, 44.f};
// The wave line's row: a finger's room under the hero's potions, which a long wave word may reach. A stage's wave
// line is centred on where it ends, and grows left at most to the potions' icon.
constexpr float kWaveY = 275.f;
constexpr Vector2 kWaveBox{330.f, 36.f};
// Particle colours of the zodiac signs: leo, taurus, gemini, cancer.
constexpr std::array<engine::Color, UIGamePlayController::kZodiacSigns> kZodiacColours{
    {{1.f, 0.55f, 0.1f, 1.f}, {0.35f, 0.8f, 0.3f, 1.f}, {0.55f, 0.45f, 1.f, 1.f}, {0.3f, 0.75f, 1.f, 1.f}}};

GameObject* UiObject(const std::string& name, Vector2 at, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(at);
    return go;
}

// A bar that fills upwards: its clip rectangle's y runs from -1 (empty) to 0 (full).
engine::ClippedSprite* UiBar(const std::string& name, const std::string& sprite, Vector2 at, Vector2 size,
                             engine::Transform* parent) {
    GameObject* go = UiObject(name, at, parent);
    auto* bar = AddUiPicture<engine::ClippedSprite>(*go, kPlaySprites, sprite, size, 6);
    bar->SetClipRect(0.f, -1.f, 1.f, 1.f);
    return bar;
}

void AddHud(UIGamePlayController& d, engine::Transform* root) {
    d.textMeshStage = AddText("TextStage", "", {0.f, 320.f}, 34.f, root);
    d.textMeshWave = AddText("TextWave", "", {-40.f, kWaveY}, 26.f, root);
    d.textMeshMaxWave = AddText("TextMaxWave", "", {70.f, kWaveY}, 26.f, root);
    // A stage's wave count reads as "Wave 1 / 6"; the arena's money and the defense run show no count there.
    if (!GameManager::isArena && !GameManager::isDefense) {
        AddText("WaveOf", "", {-36.f, 0.f}, 26.f, &d.textMeshMaxWave->gameObject()->transform())->SetText("/");
        // The word of some languages is long: the text ends before the "/" and grows to the left, shrinking before
        // it comes under the hero's potions.
        d.textMeshWave->transform()->SetLocalPosition(Vector2{16.f, kWaveY});
        d.textMeshWave->SetAlignment(engine::TextAlign::Right);
        d.textMeshWave->SetBox(kWaveBox);
    }
    // The defense run's title and wave stand over the castle's bar, clear of the hero's potions on their left; a
    // long title shrinks there.
    if (GameManager::isDefense) {
        d.textMeshStage->transform()->SetLocalPosition(Vector2{kDefenseTitleX, 320.f});
        d.textMeshStage->SetBox(kDefenseTitleBox);
        d.textMeshWave->transform()->SetLocalPosition(Vector2{kDefenseTitleX, kWaveY});
    }
    d.clipExp = UiBar("ExpBar", "bar_exp", {-365.f, 292.f}, {330.f, 8.f}, root);

    GameObject* pause = UiObject("BtnPause", {573.f, 305.f}, root);
    AddUiPicture(*pause, kPlaySprites, "btn_pause", {70.f, 70.f}, 5);
    MakeIconButton(
        *pause, {70.f, 70.f}, [&d] { d.OnclickPause(); }, &d);
    d.btnPause = pause;

    GameObject* special = UiObject("BtnSpecial", {545.f, 50.f}, root);
    d.spriteZodiac = AddUiPicture(*special, kPlaySprites, "leo", {100.f, 100.f}, 5);
    special->AddComponent<engine::UiHitBox>(Vector2{100.f, 100.f})->SetEnabled(false);
    d.clipSpecial = UiBar("SpecialGauge", "bar_special", {0.f, -62.f}, {100.f, 12.f}, &special->transform());
    d.spriteZodiaceff =
        AddUiPicture(*UiObject("ZodiacEff", {}, &special->transform()), kPlaySprites, "leo", {120.f, 120.f}, 4);
    d.particle =
        AddUiPicture(*UiObject("Particle", {}, &special->transform()), kPlaySprites, "particle", {130.f, 130.f}, 3);
    GameObject* full = UiObject("ParticleFull", {}, &special->transform());
    d.particleButtonZodiac = AddUiPicture(*full, kPlaySprites, "particle", {160.f, 160.f}, 2);
    full->SetActive(false);
    d.BtnSpecial = special;
    d.mat = kZodiacColours;

    GameObject* potion = UiObject("BtnHealth", {-563.f, 220.f}, root);
    AddUiPicture(*potion, kPlaySprites, "btn_potion", {90.f, 90.f}, 5);
    MakeIconButton(
        *potion, {90.f, 90.f}, [&d] { d.OnClickHealth(); }, &d);
    d._healthClip = UiBar("HealthCover", "cover", {}, {90.f, 90.f}, &potion->transform());
    // A dark glass over the round button while it cools down, as over the skills.
    d._healthClip->SetBaseColor({0.05f, 0.06f, 0.1f, 0.7f});
    d.txtTimeClipHealth = AddText("TextHealthTime", "", {}, 30.f, &potion->transform());
    d.txtTimeClipHealth->gameObject()->SetActive(false);

    // Only the arena announces kill streaks on the driver's side.
    if (!GameManager::isArena) return;
    if (GameObject* notice = engine::Instantiate(kComboNotice, {}, 0.f, root)) {
        notice->transform().SetLocalPosition(Vector2{0.f, 200.f});
        d._arenaCombo = notice;
    }
}

// The hero's controls under one object the driver shows and hides.
void GroupControls(UIGamePlayController& d, engine::Transform* root) {
    GameObject* group = UiObject("SystemJoytick", {}, root);
    for (const char* name : kControls) {
        if (GameObject* control = GameObject::Find(name))
            control->transform().SetParent(&group->transform());
        else
            engine::Log::Warn("play stage: no control \"{}\" to group", name);
    }
    d.systemJoytick = group;
}

void AddMusic(UIGamePlayController& d, engine::AudioSource& source) {
    d.AudioGamePlay = &source;
    for (std::size_t i = 0; i < d.AudioClipClip.size(); ++i)
        d.AudioClipClip[i] = engine::AudioClip::Music("gameplay_" + std::to_string(i));
}

} // namespace

void RegisterPlayTemplates() {
    engine::SpriteCollection::Register(kPlaySprites, {"bar_exp", "bar_special", "btn_pause", "btn_potion", "cover",
                                                      "particle", "leo", "taurus", "gemini", "cancer"});
    RegisterEnemyTemplates();
    RegisterEnemyEffectTemplates();
    RegisterSceneryTemplates();
    RegisterPauseDialogTemplate();
    RegisterCombatFeedbackTemplates();
    RegisterZodiacTemplates();
}

UIGamePlayController* BuildPlayStage(PlayerController& hero) {
    RegisterPlayTemplates();
    engine::World& world = engine::World::Current();
    // The driver reads its links when it wakes: they are all set first.
    world.BeginConstruction();
    GameObject* root = GameObject::Create("UIGamePlay");
    root->SetTag("UIGamePlay");
    // The music source wakes before the driver, which starts the music when it wakes.
    auto* music = root->AddComponent<engine::AudioSource>();
    auto* d = root->AddComponent<UIGamePlayController>();
    d->pointMid = UiObject("PointMid", {}, &root->transform());
    d->pointInstanceBG = GameObject::Create("PointInstanceBG");
    d->pointInstancePlatform = GameObject::Create("PointInstancePlatform");
    AddHud(*d, &root->transform());
    ArmSpecialButton(*d, hero);
    GroupControls(*d, &root->transform());
    AddMusic(*d, *music);
    d->Player = hero.gameObject();
    hero._UIGamePlay = d;
    world.EndConstruction();
    return d;
}

} // namespace content
