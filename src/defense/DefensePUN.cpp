/*
 * Runs a co-op defense match from loading to loss. Awake resets the shared state and registers the
 * calls; Start confirms this client and schedules its fighter. The first confirmation starts play,
 * and the master's two spawner chains then create enemies, with the right-hand one also turning
 * the waves. Each client sets up its own enemy copies and tracks them, so the partner can take
 * over as master. Kills lead to drops chosen by the master, and a fallen castle, a dead fighter or
 * a lost room ends in Lose.
 */
#include "defense/DefensePUN.h"

#include "defense/CoopEnemy.h"
#include "defense/CoopFighter.h"
#include "defense/DiamondPUN.h"
#include "defense/MedalPUN.h"
#include "defense/PlayerPUN.h"
#include "defense/SystemDefenseOnline.h"
#include "hero/CameraFollow.h"
#include "hero/JoystickController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "play/DefenseWindows.h"
#include "play/PlayTitle.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

#include <algorithm>
#include <limits>

using engine::net::ArgSpec;
using engine::net::CallSender;
using engine::net::NetArgs;
using engine::net::RoomService;
using engine::net::RpcTarget;

// Each thread has its own tally and instance, so code on another thread does not see this match.
thread_local DefensePUN::Tally DefensePUN::tally;
thread_local DefensePUN* DefensePUN::instance = nullptr;

namespace {

constexpr float kLeftX = -12.f;
constexpr float kRightX = 18.f;
constexpr float kSpawnY = -2.05f;
constexpr int kEnemyKinds = 10;
constexpr int kBackgrounds = 8;
constexpr engine::Vector3 kBackgroundAt{-7.f, 0.f, 0.f};
constexpr engine::Vector3 kFighterAt{3.f, -2.2f, 0.f};
constexpr float kItemForce = 220.f;
constexpr float kMedalForce = 240.f;
constexpr const char* kWhere = "co-op match";

// Upward with a little sideways drift: a force of 220 gives x between -66 and 66 and y between 264
// and 352.
engine::Vector2 Throw(float force) {
    return engine::Vector2{engine::Random::Range(-0.3f, 0.3f), engine::Random::Range(1.2f, 1.6f)} * force;
}

void Push(engine::GameObject& go, float force) {
    if (auto* body = go.GetComponent<engine::Rigidbody2D>()) body->AddForce(Throw(force));
}

// May give null, unlike a plain reference; OnDestroy tests it before touching the room.
RoomService* Service() { return engine::World::Current().FindService<RoomService>(); }

} // namespace

// Grows by one enemy every two waves: wave 0 gives 12, wave 5 gives 14 (14.5 cut down), up to
// kMaxWave.
int DefensePUN::MaxWaveAt(int wave) {
    return std::min(static_cast<int>(static_cast<float>(wave) * 0.5f + 12.f), kMaxWave);
}

// Tested from the highest threshold down. Of the 400 values from 0 to 399, 3 give a medal, 70 a
// diamond, 18 each item and 291 nothing.
DefensePUN::Drop DefensePUN::DropOf(int r) {
    if (r >= 397) return Drop::Medal;
    if (r >= 327) return Drop::Diamond;
    if (r >= 309) return Drop::Dmg;
    if (r >= 291) return Drop::Def;
    return Drop::None;
}

// Counts the bounds reached: wave 9 gives 0, wave 10 gives 1, wave 250 gives 3, and 10000 or more
// gives 8.
int DefensePUN::TierAt(int wave) {
    constexpr int kBounds[] = {10, 50, 200, 500, 1000, 3000, 5000, 10000};
    int tier = 0;
    for (int bound : kBounds)
        if (wave >= bound) ++tier;
    return tier;
}

void DefensePUN::Awake() {
    instance = this;
    tally = {};
    // A positive count with no enemies looks like a finished wave, so the first run of
    // SpawnEnemiesFromRight raises countWave from -1 to 0 and opens the first wave.
    countEnemyOfTurn = 10;
    countWave = -1;
    isWaveEnded = true;
    isPlaying = false;
    // This flag and the time scale are global and Halt changes both, so a new match has to put
    // them back.
    GameManager::isStop = false;
    GameManager::isDefenseMultiplayer = true;
    GameManager::isDefense = false;
    GameManager::isArena = false;
    GameManager::AllEnemy.clear();
    engine::Time::timeScale = 1.f;
    view_ = gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view_) {
        engine::Log::Error("co-op match: no network view; the match cannot run");
        return;
    }
    RegisterCalls();
    RoomService& service = RoomService::Get();
    service.AddCallbackTarget(this);
    tally.role = service.IsMasterClient() ? "master" : "joiner";
    if (const engine::net::Room* room = service.CurrentRoom()) tally.room = room->name;
}

void DefensePUN::RegisterCalls() {
    const int last = std::numeric_limits<int>::max();
    view_->RegisterCall("ConfirmLoadedPlayer", {CallSender::Anyone, {}},
                        [this](const NetArgs&, const engine::net::CallInfo&) { ConfirmLoadedPlayer(); });
    // One below the largest int, because the wave is shown and scaled as wave + 1.
    view_->RegisterCall("SetWaveToText", {CallSender::Master, {ArgSpec::Int(0, last - 1)}},
                        [this](const NetArgs& a, const engine::net::CallInfo&) { SetWaveToText(a[0].AsInt()); });
    view_->RegisterCall("SetEnemyProperties", {CallSender::Master, {ArgSpec::ViewId()}},
                        [this](const NetArgs& a, const engine::net::CallInfo&) { SetEnemyProperties(a[0].AsInt()); });
    // Builds the handler for either kind of drop: the view id is checked first, and the make
    // method runs if it is accepted. The name is kept as a pointer, so it must be a literal or
    // live as long as the handler.
    const auto drop = [this](void (DefensePUN::*make)(engine::Vector3, int), const char* method) {
        return [this, make, method](const NetArgs& a, const engine::net::CallInfo& info) {
            if (coop_calls::FreshViewOf(a[1].AsInt(), info.senderActor, refusals_, kWhere, method))
                (this->*make)(a[0].AsVector3(), a[1].AsInt());
        };
    };
    view_->RegisterCall("DropMedal", {CallSender::Master, {coop_calls::FieldPosition(), ArgSpec::ViewId()}},
                        drop(&DefensePUN::DropMedal, "DropMedal"));
    view_->RegisterCall("DropDiamond", {CallSender::Master, {coop_calls::FieldPosition(), ArgSpec::ViewId()}},
                        drop(&DefensePUN::DropDiamond, "DropDiamond"));
    view_->RegisterCall("SetDiamondToText", {CallSender::Anyone, {coop_calls::Total()}},
                        [this](const NetArgs& a, const engine::net::CallInfo&) { SetDiamondToText(a[0].AsInt()); });
}

void DefensePUN::Start() {
    ShowControls(false);
    if (txtStage) txtStage->SetText(play_title::TowerDefense());
    if (txtWave) txtWave->SetText(play_title::Wave(countWave + 1));
    if (txtDiamond) txtDiamond->SetText(std::to_string(GameManager::totalDiamond));
    const int bg = engine::Random::Range(0, kBackgrounds);
    if (pointInstanceBG)
        if (engine::GameObject* go = engine::Instantiate("Arena/BG/" + std::to_string(bg), {}, 0.f, pointInstanceBG))
            go->transform().SetLocalPosition(kBackgroundAt);
    // With no room there is nobody to play with: the match ends as disconnected and no fighter is
    // scheduled.
    if (!RoomService::Get().InRoom()) {
        OnLeftRoom();
        return;
    }
    if (view_) view_->RPC("ConfirmLoadedPlayer", RpcTarget::All);
    Invoke("SpawnPlayer", 1.f, [this] { SpawnPlayer(); });
}

void DefensePUN::OnDestroy() {
    // Another match may have set the pointer since; clearing it then would hide that one.
    if (instance == this) instance = nullptr;
    RoomService* service = Service();
    if (!service) return;
    // Comes before LeaveRoom, so leaving does not call OnLeftRoom on an object that is being
    // destroyed.
    service->RemoveCallbackTarget(this);
    if (!service->InRoom()) return;
    service->SetPlayerProperties(service->LocalActor(), {{SystemDefenseOnline::PLAYER_INDEX_PROPERTY, {}},
                                                         {SystemDefenseOnline::PLAYER_ACTIVE_PROPERTY, {}},
                                                         {SystemDefenseOnline::PLAYER_READY_PROPERTY, {}}});
    if (!service->IsMasterClient()) return;
    // The partner carries on: it takes the master's part first, and the room objects stay with it; this
    // player's own objects go with it when it leaves.
    if (service->CurrentRoom()->PlayerCount() >= 2)
        if (const engine::net::Player* next = service->PlayerNext(service->LocalActor()))
            service->SetMasterClient(next->actorNumber);
    service->LeaveRoom();
}

void DefensePUN::ShowControls(bool on) {
    for (const Object* o : {&goJoystickUI, &btnGunUI, &btnAttackUI, &btnJumpUI, &btnSkillUI, &btnHpUI})
        if (*o) (*o)->SetActive(on);
}

void DefensePUN::ConfirmLoadedPlayer() {
    ++loadedPlayers;
    // The call that brings the count to 1 starts play, whichever player sent it; later ones just
    // raise the count.
    if (loadedPlayers != 1) return;
    isPlaying = true;
    if (RoomService::Get().IsMasterClient()) StartSpawners();
}

void DefensePUN::StartSpawners() {
    // A second start must not run the spawners twice over.
    CancelInvoke("SpawnEnemiesFromLeft");
    CancelInvoke("SpawnEnemiesFromRight");
    CancelInvoke("EndCheckWave");
    // A new master may take over during a break. Its pending end was cancelled above, so the flag
    // must be raised here or both spawners would stop at once.
    isWaveEnded = true;
    SpawnEnemiesFromLeft();
    SpawnEnemiesFromRight();
}

void DefensePUN::SpawnEnemiesFromLeft() {
    // During a break the chain ends here; EndCheckWave starts it again.
    if (!isWaveEnded) {
        CancelInvoke("SpawnEnemiesFromLeft");
        return;
    }
    if (countEnemyOfTurn < maxWave) SpawnEnemy(TypeWave::LEFT);
    // Scheduled even when the wave has its full number, so that the chain is still running when
    // the next wave opens.
    Invoke("SpawnEnemiesFromLeft", engine::Random::Range(0.5f, 1.5f), [this] { SpawnEnemiesFromLeft(); });
}

void DefensePUN::PruneEnemies() {
    // References to destroyed enemies read as null; they must go before the list can count as
    // empty.
    std::erase_if(GameManager::AllEnemy, [](const engine::WeakRef<engine::GameObject>& e) { return !e; });
}

void DefensePUN::SpawnEnemiesFromRight() {
    PruneEnemies();
    // The count must be above 0 as well: it is set to 0 just below, so a wave cannot be turned
    // again before an enemy of it has been spawned.
    if (GameManager::AllEnemy.empty() && countEnemyOfTurn > 0) {
        // Done while the finished wave's ids are all that the list holds.
        ForgetGoneEnemies();
        countEnemyOfTurn = 0;
        ++countWave;
        GameManager::key_waveDefense = std::max(GameManager::key_waveDefense, TierAt(countWave));
        maxWave = MaxWaveAt(countWave);
        // Waves 10, 20 and so on begin with a pause of kBreak, in which both spawners stand still.
        // Wave 0 has to be excluded by hand, as 0 % 10 is 0 too.
        if (countWave != 0 && countWave % 10 == 0) {
            isWaveEnded = false;
            Invoke("EndCheckWave", kBreak, [this] { EndCheckWave(); });
        }
        // Goes out before this wave's enemies are announced, because each client scales them by
        // its own countWave.
        if (view_) view_->RPC("SetWaveToText", RpcTarget::All, {countWave});
    }
    if (!isWaveEnded) {
        CancelInvoke("SpawnEnemiesFromRight");
        return;
    }
    if (countEnemyOfTurn < maxWave) SpawnEnemy(TypeWave::RIGHT);
    Invoke("SpawnEnemiesFromRight", engine::Random::Range(0.5f, 1.5f), [this] { SpawnEnemiesFromRight(); });
}

// An enemy's copies fade out by themselves, each on its client; the room would keep every one of them (a late
// joiner would get them all, and the room's view ids would run out in a long match). Once a wave is over here,
// the master has the room let go of those that are gone from this client.
void DefensePUN::ForgetGoneEnemies() {
    RoomService& service = RoomService::Get();
    // An id leaves the list when its view is gone here and the room agrees to forget it; otherwise
    // it is kept and tried again after the next wave.
    std::erase_if(enemyViews_, [&service](int id) { return !service.FindView(id) && service.Forget(id); });
}

void DefensePUN::EndCheckWave() {
    // Must come first: both spawners return at once while it is false.
    isWaveEnded = true;
    SpawnEnemiesFromLeft();
    SpawnEnemiesFromRight();
}

void DefensePUN::SpawnEnemy(TypeWave side) {
    const int kind = engine::Random::Range(0, kEnemyKinds);
    const engine::Vector3 at{side == TypeWave::LEFT ? kLeftX : kRightX, kSpawnY, 0.f};
    RoomService& service = RoomService::Get();
    // Enemies belong to the room, so one client alone may create them, or each wave would be
    // doubled.
    if (!service.IsMasterClient()) return;
    engine::GameObject* enemy = service.InstantiateRoomObject(kEnemyTemplate + std::to_string(kind), at, 0.f);
    auto* view = enemy ? enemy->GetComponent<engine::net::NetworkView>() : nullptr;
    if (!view) {
        // Logged once through Refusals, although the spawners may fail here again and again. The
        // count is not raised, so a failed spawn takes no place in the wave.
        refusals_.Refuse(kWhere, "spawn", service.LocalActor(), "no enemy of kind " + std::to_string(kind));
        return;
    }
    // The object exists under its view id by now; this call makes each client set up its own copy.
    if (view_) view_->RPC("SetEnemyProperties", RpcTarget::All, {view->viewID()});
    ++countEnemyOfTurn;
}

void DefensePUN::SetWaveToText(int wave) {
    // Keeps the partner's wave number equal to the master's, for enemy scaling and for a later
    // change of master.
    countWave = wave;
    if (txtWave) txtWave->SetText(play_title::Wave(wave + 1));
}

void DefensePUN::SetEnemyProperties(int viewId) {
    engine::GameObject* go = coop_calls::ObjectOfView(viewId);
    CoopEnemy* enemy = go ? go->GetComponent<CoopEnemy>() : nullptr;
    if (!enemy) {
        engine::Log::Warn("co-op match: no enemy with view {} to set up (gone already?)", viewId);
        return;
    }
    // Scaling starts at 1, not 0: countWave 4 gives 5, so health is multiplied by 6 and damage by
    // 3.
    const int w = countWave + 1;
    const float wf = static_cast<float>(w);
    enemy->SetDataDefense(wf * 1.2f, wf * 0.6f, w);
    // Weak, because an enemy may die after the match object is gone.
    const engine::WeakRef<DefensePUN> self = this;
    enemy->SubscribeKilled([self](engine::Vector3 where) {
        if (self) self->OnDeath(where);
    });
    // Filled on both clients, as are the view ids, so a partner who becomes master knows which
    // enemies are still alive.
    GameManager::AllEnemy.emplace_back(go);
    enemyViews_.push_back(viewId);
}

void DefensePUN::OnDeath(engine::Vector3 where) {
    // Each client counts the deaths of its own copies; the drop below is drawn by the master
    // alone, so a kill gives at most one.
    ++tally.kills;
    RoomService& service = RoomService::Get();
    if (!service.IsMasterClient() || !view_) return;
    switch (DropOf(engine::Random::Range(0, 400))) {
    case Drop::Medal:
        // The id comes from the master's own block, as FreshViewOf requires of the sender on every
        // client.
        view_->RPC("DropMedal", RpcTarget::All, {where, service.AllocateViewID()});
        break;
    case Drop::Diamond:
        view_->RPC("DropDiamond", RpcTarget::All, {where, service.AllocateViewID()});
        break;
    case Drop::Dmg:
        // Items are made through the room service instead of a drop call, and the push in DropItem
        // is applied to this client's object.
        DropItem("itemDmg", where);
        break;
    case Drop::Def:
        DropItem("itemDef", where);
        break;
    case Drop::None:
        break;
    }
}

void DefensePUN::DropItem(const char* templateName, engine::Vector3 at) {
    if (engine::GameObject* item = RoomService::Get().Instantiate(templateName, at, 0.f))
        Push(*item, kItemForce);
    else
        refusals_.Refuse(kWhere, "drop", RoomService::Get().LocalActor(), std::string("no template ") + templateName);
}

void DefensePUN::DropMedal(engine::Vector3 at, int viewId) {
    if (!pfMedal) return;
    // Remembered so that CountMedal can accept this medal once.
    medalsDropped_.insert(viewId);
    engine::GameObject* medal = engine::Instantiate(pfMedal, at);
    if (auto* m = medal->GetComponent<MedalPUN>()) m->SetViewID(viewId);
    // The throw is drawn on each client, so the two copies of a medal may fly differently.
    Push(*medal, kMedalForce);
}

// Erasing tells whether the id was still waiting: the first pickup gives true, a repeat or an id
// not dropped here gives false.
bool DefensePUN::CountMedal(int viewId) { return medalsDropped_.erase(viewId) > 0; }

void DefensePUN::DropDiamond(engine::Vector3 at, int viewId) {
    if (!pfDiamond) return;
    engine::GameObject* diamond = engine::Instantiate(pfDiamond, at);
    if (auto* d = diamond->GetComponent<DiamondPUN>()) {
        d->SetViewID(viewId);
        // Stamps the wave of the drop, as countWave may move on while the diamond lies there.
        d->countWave = countWave;
    }
}

void DefensePUN::SetDiamond(int diamond) {
    // Sends the whole total, not the change, so the last call to arrive decides the pool. The
    // local value and label change when the call runs here.
    if (view_) view_->RPC("SetDiamondToText", RpcTarget::All, {diamond});
}

void DefensePUN::SetDiamondToText(int total) {
    GameManager::totalDiamond = total;
    if (txtDiamond) txtDiamond->SetText(std::to_string(total));
}

// Looked up at each press, since the fighter may not be spawned yet or may be gone; the button
// handlers ignore the press when this is null.
CoopFighter* DefensePUN::Fighter() const { return playerPUN ? playerPUN->GetComponent<CoopFighter>() : nullptr; }

void DefensePUN::SpawnPlayer() {
    engine::GameObject* fighter =
        RoomService::Get().Instantiate(kFighterTemplate, kFighterAt, 0.f, PlayerPUN::OwnerData());
    if (!fighter) {
        engine::Log::Warn("co-op match: no fighter \"{}\" to spawn", kFighterTemplate);
        return;
    }
    // Shown after the spawn has succeeded, so there are no buttons without a fighter.
    ShowControls(true);
    playerPUN = fighter;
    if (auto* own = fighter->GetComponent<PlayerPUN>()) LinkControls(*own);
    Invoke("InvokeEquipment", 1.f, [this] {
        // The fighter is looked up again here, because it may have gone during the one-second
        // wait.
        if (CoopFighter* f = Fighter()) f->SetEquipment(GameManager::idSkin);
    });
}

void DefensePUN::LinkControls(PlayerPUN& fighter) {
    for (CameraFollow* camera : engine::FindObjectsOfType<CameraFollow>())
        if (camera->typeCamera == 0) {
            camera->Player = fighter.gameObject();
            fighter.CMR = camera;
        }
    if (goJoystickUI)
        if (auto* joystick = goJoystickUI->GetComponent<JoystickController>()) joystick->Player = &fighter;
    // The fighter updates these parts of the screen itself, so it needs this player's own bars,
    // labels and buttons.
    fighter.clipHealth = fighterHealth;
    fighter.clipPowerGun6 = fighterCharge;
    fighter.textmeshHP = fighterPotions;
    fighter.textMeshlevelPlayer = fighterLevel;
    fighter.btnAtk = btnAttackUI;
    fighter.btnGun = btnGunUI;
    // Stops at the shorter of the two lists, so a panel with fewer buttons leaves the remaining
    // skill entries as they were.
    if (btnSkillUI)
        for (int i = 0; i < static_cast<int>(fighter.allSkill.size()) && i < btnSkillUI->transform().childCount(); ++i)
            fighter.allSkill[static_cast<std::size_t>(i)] = &btnSkillUI->transform().GetChild(i)->gameObject();
}

void DefensePUN::OnPlayerAttack() {
    if (CoopFighter* f = Fighter()) f->OnclickAttack();
}
void DefensePUN::OnPlayerGun() {
    if (CoopFighter* f = Fighter()) f->OnclickGun();
}
void DefensePUN::OnPlayerGun6() {
    if (CoopFighter* f = Fighter()) f->Gun6();
}
void DefensePUN::OnPlayerJump() {
    if (CoopFighter* f = Fighter()) f->OnclickJump();
}
void DefensePUN::OnPlayerSkill1() {
    if (CoopFighter* f = Fighter()) f->OnclickSkill1();
}
void DefensePUN::OnPlayerSkill2() {
    if (CoopFighter* f = Fighter()) f->OnclickSkill2();
}
void DefensePUN::OnPlayerSkill3() {
    if (CoopFighter* f = Fighter()) f->OnclickSkill3();
}
void DefensePUN::OnPlayerJoyMove(engine::Vector2 direction) {
    if (CoopFighter* f = Fighter()) f->OnMoveJoy(direction);
}
void DefensePUN::OnPlayerStopMove() {
    if (CoopFighter* f = Fighter()) f->OnStopPlayer();
}

// Each player's potion button acts for that player's own fighter.
void DefensePUN::OnClickHealth() {
    // Until the first use there is no tween, so the first press passes whatever canBuffHealth
    // holds; after that the flag decides.
    if (healthTween && !canBuffHealth) return;
    if (CoopFighter* f = Fighter()) f->OnclickBuffHealth();
    // Closed before the countdown starts; its completion opens it again. The countdown runs even
    // if no fighter was there to drink.
    canBuffHealth = false;
    timeCoutHealth = static_cast<int>(kPotionCooldown);
    if (txtTimeClipHealth) txtTimeClipHealth->gameObject()->SetActive(true);
    // The callbacks hold a weak reference, so a tween that runs on after the match does not reach
    // a destroyed object.
    const engine::WeakRef<DefensePUN> self = this;
    healthTween = engine::Tween::Value(kPotionCooldown, 0.f, kPotionCooldown,
                                       [self](float v) {
                                           if (self) self->SetHealthClip(v);
                                       })
                      .SetEase(engine::Ease::Linear)
                      .SetTarget(gameObject())
                      .OnComplete([self] {
                          if (!self) return;
                          self->canBuffHealth = true;
                          if (self->txtTimeClipHealth) self->txtTimeClipHealth->gameObject()->SetActive(false);
                      });
}

void DefensePUN::SetHealthClip(float v) {
    // Cuts off the fraction: 4.7 seconds left shows as 4.
    timeCoutHealth = static_cast<int>(v);
    if (txtTimeClipHealth) txtTimeClipHealth->SetText(std::to_string(timeCoutHealth));
    if (engine::ClippedSprite* clip = _healthClip.get())
        clip->SetClipRect(0.f, v < 0.f ? 0.f : v / kPotionCooldown - 1.f, 1.f, 1.f);
}

void DefensePUN::Halt() {
    // Makes later calls of Lose and OnLeftRoom return at once, and stops OnMasterClientSwitched
    // from starting the spawners again.
    checkLose = true;
    engine::Time::timeScale = 0.5f;
    GameManager::isStop = true;
    CancelInvoke("SpawnEnemiesFromLeft");
    CancelInvoke("SpawnEnemiesFromRight");
    CancelInvoke("EndCheckWave");
}

void DefensePUN::Lose() {
    // A castle loss and a fighter's death in one match end it once.
    if (checkLose) return;
    // Keeps a result that is already set, such as the "disconnected" from OnLeftRoom.
    if (tally.result.empty()) tally.result = "lose";
    Halt();
    // Scheduled after Halt, which cancels the spawner and break timers by name and leaves this one
    // alone.
    Invoke("ShowLose", 2.f, [this] { ShowLose(); });
}

void DefensePUN::ShowLose() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundLose();
    if (goJoystickUI) goJoystickUI->SetActive(false);
    if (engine::GameObject* window = engine::Instantiate(kLoseTemplate, {}, 0.f, pointMid)) {
        window->transform().SetLocalPosition({});
        if (auto* lose = window->GetComponent<DefenseLoseWave>()) lose->SetWave(countWave);
    }
    // Outside the window's block, so progress is saved even when the window cannot be made.
    SaveGameController::SaveAllGame();
}

void DefensePUN::OnMasterClientSwitched(const engine::net::Player& newMaster) {
    RoomService& service = RoomService::Get();
    // Both clients may hear of the change; just the one that is now master goes on.
    if (newMaster.actorNumber != service.LocalActor()) return;
    tally.masterChanged = true;
    // A client that was not master before still has countEnemyOfTurn at the 10 from Awake, so the
    // next wave opens once the enemies it knows of are gone.
    if (!checkLose) StartSpawners();
}

// A match whose room is gone cannot go on: it is lost here.
void DefensePUN::OnLeftRoom() {
    // A room left after a loss must not turn the recorded "lose" into "disconnected".
    if (checkLose) return;
    // Set before Lose, which fills in a result just when none is there.
    tally.result = "disconnected";
    Lose();
}

// If both callbacks arrive, the second finds checkLose set and does nothing.
void DefensePUN::OnDisconnected(engine::net::DisconnectCause /*cause*/) { OnLeftRoom(); }
