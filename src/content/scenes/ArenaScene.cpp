#include "content/scenes/ArenaScene.h"

#include "arena/ArenaController.h"
#include "arena/ArenaNetGuard.h"
#include "arena/ArenaProtect.h"
#include "arena/ArenaSpecialButton.h"
#include "arena/BoxWeapon.h"
#include "arena/EmotionControl.h"
#include "arena/FlagController.h"
#include "arena/LayerKill.h"
#include "arena/PickupItem.h"
#include "arena/PlayerArena.h"
#include "arena/TargetController.h"
#include "content/DialogStyle.h"
#include "content/UiPieces.h"
#include "content/sceneries/ShellScenery.h"
#include "content/scenes/ArenaFighterHud.h"
#include "content/scenes/FighterControls.h"
#include "content/scenes/KillFeedStack.h"
#include "content/templates/ArenaFighterTemplates.h"
#include "content/templates/ArenaHealthBar.h"
#include "content/templates/ArenaShotTemplates.h"
#include "content/templates/CombatFeedbackTemplates.h"
#include "content/templates/HeroTemplates.h"
#include "content/templates/ResultDialogTemplates.h"
#include "content/templates/SceneryTemplates.h"
#include "hero/BtnAttackController.h"
#include "hero/ButtonKeyPress.h"
#include "hero/CameraFollow.h"
#include "hero/ComboNoti.h"
#include "hero/IconSkillController.h"
#include "hero/JoystickController.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/input/KeyCode.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomConnector.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "state/GameManagerTables.h"

#include <algorithm>
#include <string>
#include <vector>

namespace content {
namespace {

constexpr const char* kArenaSprites = "Arena";
// The fighters stand at the height they are put at; the ground, the base strips and the point's light lie there.
constexpr float kFeetY = 0.2f, kGroundDepth = 6.f, kGroundStrip = 0.2f;
constexpr const char* kArenaSky = "Arena/BG/0";
// Where the capture point is made.
constexpr float kPointY = -1.94f;
constexpr engine::Vector2 kBoxSize{0.8f, 0.8f};
constexpr const char* kKillRowTemplate = "Arena/LayerKill";
constexpr engine::Vector2 kKillName{130.f, 26.f};
// The emote grid is laid out in units of its panel, which spans 100 interface pixels a unit.
constexpr float kEmotePanelScale = 100.f;
constexpr engine::Vector2 kEmoteSize{0.36f, 0.36f};

void BuildKillRow(engine::GameObject& go) {
    auto* row = go.AddComponent<LayerKill>();
    engine::GameObject* killer = engine::GameObject::Create("Killer", &go.transform());
    killer->transform().SetLocalPosition({-70.f, 0.f, 0.f});
    row->txtKiller = killer->AddComponent<engine::TextMesh>("", 20.f);
    row->txtKiller->SetDrawSpace(engine::DrawSpace::Ui);
    // A long name shrinks in its half of the row.
    row->txtKiller->SetBox(kKillName);
    engine::GameObject* victim = engine::GameObject::Create("Victim", &go.transform());
    victim->transform().SetLocalPosition({70.f, 0.f, 0.f});
    row->txtVictim = victim->AddComponent<engine::TextMesh>("", 20.f);
    row->txtVictim->SetDrawSpace(engine::DrawSpace::Ui);
    row->txtVictim->SetBox(kKillName);
    // The names take their side's colour, which the sky and its sun can match.
    style::PaintOnField(*row->txtKiller);
    style::PaintOnField(*row->txtVictim);
}

void AddEmotePanel(ArenaController& arena) {
    engine::GameObject* panel = engine::GameObject::Create("EmotePanel");
    panel->transform().SetPosition({-400.f, 230.f, 0.f});
    panel->transform().SetLocalScale({kEmotePanelScale, kEmotePanelScale, 1.f});
    for (int i = 0; i < PlayerArena::kEmoteCount; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Emo" + std::to_string(i + 1), &panel->transform());
        go->transform().SetLocalPosition(EmotionControl::kClosed);
        // Under the emote button while the panel is closed.
        AddUiPicture(*go, PlayerArena::kEmoteSprites, std::to_string(i + 1), kEmoteSize, 4);
        auto* icon = go->AddComponent<EmotionControl>();
        icon->indexEmo = i;
        icon->arena = &arena;
        // In the icon's own units: the panel's scale makes them interface pixels.
        MakeIconButton(
            *go, kEmoteSize, [icon] { icon->MakeEmo(); }, icon);
        arena._listIcon.emplace_back(icon);
    }
    AddButton("BtnEmo", "arena_emote", {-530.f, 230.f}, {100.f, 56.f},
              [] {
                  if (ArenaController* a = ArenaController::Find()) a->ShowEmotion();
              },
              {engine::KeyCode::E});
}

void BuildTarget(engine::GameObject& go) {
    go.AddComponent<engine::net::NetworkView>();
    auto* point = go.AddComponent<TargetController>();
    // The light lies on the ground the fighters stand on, the hold time on the ground under it: over the point it
    // stood in the interface's top row, across the clock and the side markers whenever the camera came near.
    engine::GameObject* light = engine::GameObject::Create("Light", &go.transform());
    light->transform().SetLocalPosition({0.f, kFeetY - kPointY + kGroundStrip / 2.f});
    point->lightArena =
        light->AddComponent<engine::Sprite>(kArenaSprites, "lightWhite", engine::Vector2{4.f, kGroundStrip});
    point->lightArena->SetSortingOrder(-4);
    engine::GameObject* timer = engine::GameObject::Create("HoldTime", &go.transform());
    timer->transform().SetLocalPosition({0.f, kFeetY - kPointY - 0.6f});
    point->txtTime = timer->AddComponent<engine::TextMesh>("", 0.5f);
}

void BuildBox(engine::GameObject& go) {
    go.AddComponent<engine::net::NetworkView>();
    auto* box = go.AddComponent<BoxWeapon>();
    box->iconWeapon = go.AddComponent<engine::Sprite>(kArenaSprites, "box", kBoxSize);
    // Moved by nothing, yet a body of its own so that the fighters' kinematic bodies meet its trigger.
    auto* body = go.AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.f);
    auto* trigger = go.AddComponent<engine::BoxCollider2D>();
    trigger->SetSize(kBoxSize);
    trigger->SetIsTrigger(true);
    go.AddComponent<PickupItem>();
}

void AddBaseZone(const char* name, float x, int fighterTeam) {
    engine::GameObject* zone = engine::GameObject::Create(name);
    zone->transform().SetPosition({x, 0.f, 0.f});
    zone->AddComponent<ArenaProtect>()->_type = fighterTeam;
    // The side's colour on the top of the ground.
    engine::GameObject* strip = engine::GameObject::Create("Strip", &zone->transform());
    strip->transform().SetLocalPosition({0.f, kFeetY - kGroundStrip / 2.f});
    strip
        ->AddComponent<engine::Sprite>(kArenaSprites, fighterTeam == 0 ? "baseBlue" : "baseRed",
                                       engine::Vector2{2.f * ArenaProtect::kReach, kGroundStrip})
        ->SetSortingOrder(-4);
}

PlayerArena* LocalFighter() { return dynamic_cast<PlayerArena*>(ArenaFighter::Local()); }

// The local fighter's health bar and ammunition gauge where the campaign has the hero's, and the seconds to its
// respawn in the middle of the screen.
void AddOwnHud(ArenaFighterHud& hud) {
    engine::GameObject* root = engine::GameObject::Create("OwnHud");
    root->transform().SetPosition({-420.f, 320.f, 0.f});
    UiPicture(kHeroSprites, "HealthFrame", "bar_frame", {55.f, 0.f}, {330.f, 26.f}, 4, &root->transform());
    engine::GameObject* bar = engine::GameObject::Create("HealthBar", &root->transform());
    bar->transform().SetLocalPosition({55.f, 0.f});
    auto* health = bar->AddComponent<ArenaHealthBar>();
    health->fill = AddUiPicture<engine::ClippedSprite>(*bar, kHeroSprites, "bar_hp", {330.f, 26.f}, 5);
    hud.health = health;

    const AmmoGauge ammo = AddAmmoGauge(hud.pips, &root->transform());
    hud.bullets = ammo.count;
    hud.charge = ammo.charge;
    ammo.root->SetActive(false);
    hud.ammo = ammo.root;

    engine::TextMesh* respawn = AddText("Respawn", "", {0.f, 60.f}, 72.f);
    respawn->gameObject()->SetActive(false);
    hud.respawn = respawn;
}

// The attack and gun buttons press the local fighter, who takes them at its start; letting go of the gun
// releases a held trigger. They stand where the campaign's do.
void AddAttackButtons(engine::Transform* group) {
    struct Spec {
        const char* name;
        const char* sprite;
        engine::Vector2 at;
        float size;
        int type;
    };
    for (const Spec& b : {Spec{"BtnAttack", "btn_attack", {540.f, -250.f}, 160.f, 0},
                          Spec{"BtnGun", "btn_gun", {385.f, -300.f}, 110.f, 1}}) {
        engine::GameObject* go = UiPicture(kHeroSprites, b.name, b.sprite, b.at, {b.size, b.size}, 5, group);
        go->AddComponent<engine::UiHitBox>(engine::Vector2{b.size, b.size});
        go->AddComponent<BtnAttackController>()->typeOFBtn = b.type;
        if (b.type != 1) continue;
        go->AddComponent<engine::Button>()->AddOnRelease([] {
            if (PlayerArena* fighter = LocalFighter()) fighter->Gun6();
        });
        go->AddComponent<ButtonKeyPress>(engine::ControlAction::Gun);
    }
}

// The joystick steers the local fighter through the match, which holds it while the creator waits for an
// opponent; its lights show while it steers a fighter that can move. The jump and the three skills press the
// local fighter; the skill buttons follow its weapon and cool down after each skill.
void AddArenaControls(engine::GameObject& match, engine::Transform* group) {
    const Joystick j = AddJoystick(group);
    const engine::WeakRef<engine::GameObject> thumb = j.lightThumb, left = j.lightLeft, right = j.lightRight;
    j.stick->onMove = [thumb, left, right](engine::Vector2 dir) {
        ArenaController* arena = ArenaController::Find();
        if (!arena) return;
        arena->PlayerMove(dir);
        const PlayerArena* fighter = LocalFighter();
        const bool steering = fighter && arena->isCanMove && !arena->isEnd && !fighter->isDeath;
        if (thumb) thumb->SetActive(steering);
        if (left) left->SetActive(steering && dir.x == -1.f);
        if (right) right->SetActive(steering && dir.x == 1.f);
    };
    j.stick->onStop = [thumb, left, right] {
        if (ArenaController* arena = ArenaController::Find()) arena->StopPlayePhotonNetwork();
        for (const auto& light : {thumb, left, right})
            if (light) light->SetActive(false);
    };
    auto* skills = match.AddComponent<ArenaFighterHud>();
    AddOwnHud(*skills);
    AddJumpButton(
        [] {
            if (PlayerArena* fighter = LocalFighter()) fighter->OnclickJump();
        },
        nullptr, group);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* button = AddSkillButton(
            i,
            [skill = i + 1] {
                if (PlayerArena* fighter = LocalFighter()) fighter->SendSkill(skill);
            },
            nullptr, group);
        skills->buttons[static_cast<std::size_t>(i)] = button->GetComponent<IconSkillController>();
    }
}

} // namespace

void RegisterArenaTemplates() {
    std::vector<std::string> emotes;
    for (int i = 1; i <= PlayerArena::kEmoteCount; ++i)
        emotes.push_back(std::to_string(i));
    engine::SpriteCollection::Register(PlayerArena::kEmoteSprites, emotes);
    engine::Resources::RegisterIfAbsent(kKillRowTemplate, BuildKillRow);
    std::vector<std::string> sprites{"box",     "baseBlue", "baseRed", "lightWhite", "lightred", "light",
                                     "redTeam", "blueTeam", "nonTeam", "ground",     "hp_frame", "hp_fill"};
    for (std::string& icon : BoxWeapon::AllIconNames())
        sprites.push_back(std::move(icon));
    engine::SpriteCollection::Register(kArenaSprites, sprites);
    RegisterArenaShotTemplates();
    RegisterArenaFighterTemplates();
    engine::Resources::RegisterIfAbsent(ArenaController::kTargetTemplate, BuildTarget);
    engine::Resources::RegisterIfAbsent(TargetController::kBoxTemplate, BuildBox);
    engine::Resources::RegisterIfAbsent(ArenaController::kBaseBoxTemplate, BuildBox);
}

void BuildArenaScene() {
    RegisterArenaTemplates();
    RegisterResultDialogTemplates();
    AddPersistentServices();
    AddCameras();
    if (engine::GameObject* camera = engine::GameObject::Find("Main Camera"))
        camera->AddComponent<CameraFollow>()->typeCamera = 0;
    RegisterSceneryTemplates();
    // One of the arena's skies; which one is the look's choice, so no roll of the match's draws is spent on it.
    engine::Instantiate(kArenaSky, {-7.f, 0.f, 0.f}, 0.f);
    // The ground's top is where the fighters' feet are.
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition({4.f, kFeetY - kGroundDepth / 2.f, 0.f});
    ground->AddComponent<engine::Sprite>(kArenaSprites, "ground", engine::Vector2{48.f, kGroundDepth})
        ->SetSortingOrder(-5);
    AddBaseZone("BaseBlue", ArenaController::kBlueBaseX, 0);
    AddBaseZone("BaseRed", ArenaController::kRedBaseX, 1);

    engine::GameObject* match = engine::GameObject::Create("ArenaController");
    match->SetTag(ArenaController::kTag);
    match->AddComponent<engine::net::NetworkView>()->SetViewID(ArenaController::kViewId);
    auto* arena = match->AddComponent<ArenaController>();
    match->AddComponent<ArenaNetGuard>();
    arena->timeArenaTxt = AddText("Clock", "", {0.f, 320.f}, 36.f);
    // The pots a finger's room under the side markers, which stand as far from the clock.
    arena->txtPots = AddText("Pots", "", {0.f, 275.f}, 26.f);
    arena->_timeTeamRed = AddText("HoldRed", "", {120.f, 240.f}, 26.f);
    arena->_timeTeamBlue = AddText("HoldBlue", "", {-120.f, 240.f}, 26.f);
    arena->_waitTxt = AddText("Waiting", "arena_waiting", {0.f, 200.f}, 26.f)->gameObject();
    for (int i = 0; i < 2; ++i) {
        const float x = 75.f + 40.f * static_cast<float>(i);
        arena->team1Players.emplace_back(
            UiPicture(kArenaSprites, "Red" + std::to_string(i), "nonTeam", {x, 320.f}, {30.f, 30.f}, 10, nullptr)
                ->GetComponent<engine::Sprite>());
        arena->team2Players.emplace_back(
            UiPicture(kArenaSprites, "Blue" + std::to_string(i), "nonTeam", {-x, 320.f}, {30.f, 30.f}, 10, nullptr)
                ->GetComponent<engine::Sprite>());
    }

    arena->pointMid = engine::GameObject::Create("PointMid");
    arena->_layerKiller = kKillRowTemplate;
    // Under the leave button, its rows growing down towards the zodiac button.
    engine::GameObject* feed = engine::GameObject::Create("KillFeed");
    feed->transform().SetPosition({440.f, 250.f, 0.f});
    feed->AddComponent<KillFeedStack>();
    arena->contentListKiller = feed;
    AddEmotePanel(*arena);
    // The own fighter's kill streaks are announced under the clock.
    RegisterCombatFeedbackTemplates();
    if (engine::GameObject* notice = engine::Instantiate(kComboNotice)) {
        notice->transform().SetLocalPosition({0.f, 120.f, 0.f});
        const engine::WeakRef<engine::GameObject> shown = notice;
        PlayerArena::SetCombo = [shown](int times) {
            if (engine::GameObject* go = shown.get())
                if (auto* streak = go->GetComponent<ComboNoti>()) streak->SetNewCombo(times);
        };
    }
    // The fighter's controls, which go when the result dialog comes.
    engine::GameObject* controls = engine::GameObject::Create("SystemJoytick");
    arena->systemJoytick = controls;
    AddButton(
        "BtnWeapon", "arena_weapon", {560.f, 30.f}, {120.f, 56.f},
        [] {
            if (ArenaController* a = ArenaController::Find()) a->ClickChangeWeapon();
        },
        {engine::KeyCode::Q}, &controls->transform());

    auto* special = match->AddComponent<ArenaSpecialButton>();
    special->BtnSpecial = AddButton(
                              "BtnSpecial", "talent_tab_zodiac", {560.f, 100.f}, {120.f, 56.f},
                              [] {
                                  if (auto* b = engine::World::Current().FindObjectOfType<ArenaSpecialButton>())
                                      b->OnclickSpecial();
                              },
                              {engine::KeyCode::L}, &controls->transform())
                              ->gameObject();
    AddAttackButtons(&controls->transform());
    AddArenaControls(*match, &controls->transform());
    AddButton("BtnLeave", "arena_leave", {560.f, 320.f}, {160.f, 56.f},
              [] {
                  if (ArenaController* arena = ArenaController::Find()) arena->Leave();
              },
              {engine::KeyCode::Escape, engine::KeyCode::Backspace});

    auto* connector = engine::GameObject::Create("RoomConnector")->AddComponent<engine::net::RoomConnector>();
    connector->gameVersion = kArenaVersion;
    connector->roomPrefix = "arena";
    connector->expected = {{"Mode", ArenaController::modePlay}};
    connector->options.maxPlayers = 4;
    connector->options.customProperties = {{"Mode", ArenaController::modePlay}};
    connector->options.listedProperties = {"Mode"};
    connector->options.ownedCalls = {"CheckEndGame", "ChangeTypeBox", "SetTeam", "FixWeapon"};
}

} // namespace content
