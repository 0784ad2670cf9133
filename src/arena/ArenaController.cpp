/*
 * Runs an arena match on each client, from paying the stake to the result. The room's creator
 * publishes the start time; a joining client restores the pots, creates its fighter and asks for a
 * place through SendJoin, and it gets a side once its own update of the room record is accepted.
 * Update then shows the shared clock everywhere, while the master alone drops boxes, closes the
 * room and calls the end. EndMatch splits the pots and leads to Win or Lose, where isEnd keeps a
 * second result out.
 */
#include "arena/ArenaController.h"

#include "arena/ArenaFighter.h"
#include "arena/BoxWeapon.h"
#include "arena/EmotionControl.h"
#include "arena/LayerKill.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "play/RunEnd.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

#include <cmath>
#include <utility>

using engine::net::ArgSpec;
using engine::net::NetArgs;
using engine::net::NetValue;
using engine::net::Properties;
using engine::net::RoomService;

// Statics, so they outlive the controller: Awake clears the two bonuses but leaves modePlay and
// countKill as they are. A modePlay of 0 plays for coins, any other value for gems.
thread_local int ArenaController::modePlay = 0;
thread_local int ArenaController::coinBonus = 0;
thread_local int ArenaController::gemBonus = 0;
thread_local int ArenaController::countKill = 0;

namespace {

constexpr const char* kStartTime = "StartTime";
constexpr const char* kCountBox = "CountBox";
constexpr const char* kTeamProperty = "team";
// Values of the players' team property, which SettingPlayer derives from the ArenaPots side. The 0
// written in OnJoinedRoom counts for neither team, so a player still waiting for a place is not
// shown as a fighter.
constexpr int kRedUtility = 1, kBlueUtility = 2;
constexpr float kBaseHalfWidth = 1.f;
constexpr float kFighterY = 0.2f;
constexpr engine::Vector3 kTargetAt{0.f, -1.94f, 0.f};
// Where a new fighter waits until SettingPlayer knows its side and moves it to a base.
constexpr engine::Vector3 kFighterEntry{100.f, 0.2f, 0.f};
// A join that keeps losing the race to others: every loss means another player got in, so a few tries settle it.
constexpr int kMaxJoinTries = 8;
constexpr size_t kMaxName = 64;

// Counts from the properties of the players now in the room, so a player who leaves drops out by
// itself. A missing property or one of another type is passed over before AsInt is reached;
// without a room the count is 0.
int UtilityCount(int code) {
    const engine::net::Room* room = RoomService::Get().CurrentRoom();
    if (!room) return 0;
    int n = 0;
    for (const engine::net::Player& p : room->players) {
        const auto it = p.properties.find(kTeamProperty);
        if (it != p.properties.end() && it->second.type() == engine::net::NetType::Int && it->second.AsInt() == code)
            ++n;
    }
    return n;
}

void Show(const engine::WeakRef<engine::TextMesh>& text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}

std::string HoldText(float seconds) {
    const int s = static_cast<int>(seconds);
    return std::to_string(s / 60) + ":" + std::to_string(s % 60);
}

} // namespace

ArenaController* ArenaController::Find() {
    engine::GameObject* go = engine::GameObject::FindWithTag(kTag);
    return go ? go->GetComponent<ArenaController>() : nullptr;
}

std::string ArenaController::ClockText(int value) {
    return std::to_string(value / 60) + ":" + std::to_string(value % 60);
}

// Counts whole seconds down from kClockStart. With a start time of 100.0 and a room time of 112.9,
// 12 seconds are taken off. The value goes on below zero once time is up, so callers compare with
// <= 0.
int ArenaController::ClockValue() const {
    return kClockStart - static_cast<int>(std::trunc(RoomService::Get().Time() - startTime));
}

int ArenaController::RedCount() const { return UtilityCount(kRedUtility); }
int ArenaController::BlueCount() const { return UtilityCount(kBlueUtility); }

void ArenaController::Awake() {
    coinBonus = gemBonus = 0;
    isEnd = false;
    GameManager::isArena = true;
    // The stake is fixed here from modePlay, which therefore has to be set before this object
    // wakes.
    pots_ = ArenaPots(ArenaPots::Stake(modePlay));
    auto* view = gameObject()->GetComponent<engine::net::NetworkView>();
    if (!view) {
        engine::Log::Error("arena: the match controller has no network view");
        return;
    }
    // The writer and the reader must keep the order of the list of types: end flag, hold time,
    // holding team. The range 0 to 2 covers no team, red and blue.
    view->Observe(
        {ArgSpec::Bool(), ArgSpec::Float(-1.e6, 1.e6), ArgSpec::Int(0, 2)},
        [this](NetArgs& out) {
            out.emplace_back(isEnd || clockEnded);
            out.emplace_back(timeTeam);
            out.emplace_back(isTeam);
        },
        [this](const NetArgs& in, const engine::net::CallInfo&) {
            // The master's end stops this clock; the result itself comes with the point's end call.
            if (in[0].AsBool()) clockEnded = true;
            timeTeam = in[1].AsFloat();
            isTeam = in[2].AsInt();
        });
    // The arguments are the killer's name and team, then the victim's. ClaimKill is reached only
    // when IsOwnKill holds, so a call about someone else's fighter claims nothing.
    view->RegisterCall("SetKillerWorld",
                       engine::net::CallRule{engine::net::CallSender::Anyone,
                                             {ArgSpec::String(kMaxName), ArgSpec::Int(0, 1), ArgSpec::String(kMaxName),
                                              ArgSpec::Int(0, 1)}},
                       [this](const NetArgs& a, const engine::net::CallInfo& info) {
                           if (!IsOwnKill(info.senderActor, a[0].AsString(), a[1].AsInt()) ||
                               !ArenaFighter::ClaimKill(info.senderActor, a[0].AsString(), a[1].AsInt(),
                                                        a[2].AsString(), a[3].AsInt())) {
                               engine::Log::Warn("arena: a kill told by player {} for another fighter is ignored",
                                                 info.senderActor);
                               return;
                           }
                           SetKillerWorld(a[0].AsString(), a[1].AsInt(), a[2].AsString(), a[3].AsInt());
                       });
}

bool ArenaController::IsOwnKill(int senderActor, const std::string& nameKiller, int teamKiller) {
    // Only the killer's client tells of a kill, so the killer is one of the sender's own fighters.
    for (const auto& f : ArenaFighter::listPlayerArena()) {
        if (!f) continue;
        const auto* view = f->gameObject()->GetComponent<engine::net::NetworkView>();
        // Owner, name and team must all match; a name alone could belong to two players.
        if (view && view->ownerActor() == senderActor && f->_namePlayer == nameKiller && f->team == teamKiller)
            return true;
    }
    return false;
}

// Adds no row itself: rows are made by SetKillerWorld where the call arrives, after the checks
// registered in Awake.
void ArenaController::SetKillLayer(const std::string& nameKiller, int teamKiller, const std::string& nameVictim,
                                   int teamVictim) {
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RPC("SetKillerWorld", engine::net::RpcTarget::All, {nameKiller, teamKiller, nameVictim, teamVictim});
}

void ArenaController::SetKillerWorld(const std::string& nameKiller, int teamKiller, const std::string& nameVictim,
                                     int teamVictim) {
    engine::GameObject* row = engine::Instantiate(_layerKiller);
    if (!row) return;
    if (contentListKiller) row->transform().SetParent(&contentListKiller->transform(), false);
    if (auto* layer = row->GetComponent<LayerKill>())
        layer->SettingLayerKill(nameKiller, teamKiller, nameVictim, teamVictim);
}

void ArenaController::ShowEmotion() {
    isShowEmo = !isShowEmo;
    for (const auto& icon : _listIcon) {
        if (!icon) continue;
        if (isShowEmo)
            icon->ShowEmotion();
        else
            icon->HideEmotion();
    }
}

// ShowEmotion is a toggle, so this closes the icons only because they were open when one was
// picked.
void ArenaController::MakeEmo(int indexEmo) {
    if (!_playerController) return;
    _playerController->ShowEmo(indexEmo);
    ShowEmotion();
}

// Moves are dropped until RunClock sees a red player; stopping and changing weapon are not held
// back by this flag.
void ArenaController::PlayerMove(engine::Vector2 dir) {
    if (_playerController && isCanMove) _playerController->OnMoveJoy(dir);
}

void ArenaController::StopPlayePhotonNetwork() {
    if (_playerController) _playerController->OnStopPlayer();
}

void ArenaController::ClickChangeWeapon() {
    if (_playerController) _playerController->ChangeWeapon(BoxWeapon::kMelee, 2);
}

void ArenaController::OnEnable() { RoomService::Get().AddCallbackTarget(this); }
void ArenaController::OnDisable() { RoomService::Get().RemoveCallbackTarget(this); }

void ArenaController::OnCreatedRoom() {
    RoomService& rs = RoomService::Get();
    rs.InstantiateRoomObject(kTargetTemplate, kTargetAt, transform()->rotation());
    moneyTeamA = moneyTeamB = 0;
    // Set only on the client that created the room; Update uses it to end a match nobody else
    // joined.
    isStart = true;
    isCanMove = false;
    if (rs.IsMasterClient()) rs.SetRoomProperties({{kStartTime, rs.Time()}, {kCountBox, 0}});
}

void ArenaController::OnJoinedRoom() {
    RoomService& rs = RoomService::Get();
    const engine::net::Room* room = rs.CurrentRoom();
    if (!room) return;
    // A later joiner takes the room as it finds it.
    if (const auto it = room->properties.find(kStartTime); it != room->properties.end() && it->second.IsNumber()) {
        startTime = it->second.AsDouble();
        hasStartTime = true;
    }
    if (const auto it = room->properties.find(kCountBox); it != room->properties.end() && it->second.IsNumber())
        timesBoxLeft = it->second.AsInt();
    // The pots are restored before SendJoin below, which chooses a side from them.
    if (const auto it = room->properties.find(ArenaPots::kJoined); it != room->properties.end())
        pots_.Restore(it->second);
    SetMoneyTeam(pots_.bluePot(), pots_.redPot());
    // The fighter is created before the place is asked for, since SettingPlayer needs it as soon
    // as the join is accepted.
    if (engine::GameObject* fighter = rs.Instantiate("Arena/Player", kFighterEntry, transform()->rotation()))
        _playerIsn = fighter;
    rs.SetPlayerProperties(rs.LocalActor(), {{kTeamProperty, 0}});
    SendJoin();
}

// Runs once on joining and again after each lost race. A player already in the pot record returns
// at once, so a repeated call takes no second place.
void ArenaController::SendJoin() {
    RoomService& rs = RoomService::Get();
    const engine::net::Room* room = rs.CurrentRoom();
    if (!room || pots_.Find(rs.LocalActor())) return;
    const std::optional<int> side = pots_.ChooseSide(Present(), engine::Random::Range(0, 2));
    const int stake = ArenaPots::Stake(modePlay);
    int& balance = modePlay == 0 ? GameManager::totalCoin : GameManager::totalGem;
    // The balance is tested only before payment: with 500 coins and a stake of 500, a retry sees a
    // balance of 0 and must still go on. The counter rises only when the first two tests pass, and
    // the try that brings it to 9 is refused.
    if (!side || (!stakePaid && balance < stake) || ++joinTries_ > kMaxJoinTries) {
        engine::Log::Warn("arena: no place in room {} for this player; the stake stays with the player", room->name);
        // Only a stake already taken is given back, and it is saved before leaving the room.
        if (stakePaid) {
            engine::AddSaturating(balance, stake);
            stakePaid = false;
            stakeReturned = stake;
            SaveGameController::SaveAllGame();
        }
        refused = true;
        rs.LeaveRoom();
        return;
    }
    if (!stakePaid) {
        // Taken, and saved, as the pot write goes out: a stake is never lost between the dialog and a room.
        balance -= stake;
        // Stays set over the retries, so the stake is taken once however many races are lost.
        stakePaid = true;
        stakeTaken = stake;
        SaveGameController::SaveAllGame();
    }
    // The update carries the values it expects to find, so it fails if the record has changed
    // meanwhile; OnPropertiesChangeFailed then leads back to SendJoin.
    const ArenaPots::Update u = pots_.Join(rs.LocalActor(), *side, room->properties);
    rs.SetRoomProperties(u.change, u.expected);
}

void ArenaController::OnPropertiesChangeFailed(int targetActor) {
    // Another joiner's update came first: choose again from the record as it now stands.
    if (targetActor == 0) SendJoin();
}

// Each known key is judged by itself: a pot update needs the consent of ArenaPots, while the start
// time and box count count only from the master.
void ArenaController::OnRoomPropertiesUpdate(const Properties& changed, int setterActor) {
    RoomService& rs = RoomService::Get();
    const engine::net::Room* room = rs.CurrentRoom();
    if (!room) return;
    const bool fromMaster = setterActor == room->masterActor;
    if (changed.count(ArenaPots::kJoined) && pots_.Accept(changed, setterActor)) {
        SetMoneyTeam(pots_.bluePot(), pots_.redPot());
        // The local player's place is settled here, not in SendJoin: only its own accepted update
        // gives it a team. The dereference relies on an accepted update leaving its setter in the
        // pots.
        if (setterActor == rs.LocalActor()) SettingPlayer(pots_.Find(setterActor)->team);
    }
    if (const auto it = changed.find(kStartTime); it != changed.end()) {
        // The first start time stays for the whole match; a later one, even from the master, would
        // shift the clock under the players.
        if (!hasStartTime && fromMaster && it->second.IsNumber()) {
            startTime = it->second.AsDouble();
            hasStartTime = true;
        } else {
            engine::Log::Warn("arena: a start time set by player {} is ignored", setterActor);
        }
    }
    if (const auto it = changed.find(kCountBox); it != changed.end()) {
        const bool valid = it->second.type() == engine::net::NetType::Int && it->second.AsInt() >= 0 &&
                           it->second.AsInt() <= kLastBoxDrop;
        if (fromMaster && valid)
            timesBoxLeft = it->second.AsInt();
        else
            engine::Log::Warn("arena: a box count set by player {} is ignored", setterActor);
    }
}

void ArenaController::SettingPlayer(int fighterTeam) {
    RoomService& rs = RoomService::Get();
    ArenaFighter* fighter = _playerIsn ? _playerIsn->GetComponent<ArenaFighter>() : nullptr;
    // Published before the fighter is checked, so the team counts on every client include this
    // player in either case.
    rs.SetPlayerProperties(rs.LocalActor(),
                           {{kTeamProperty, fighterTeam == ArenaPots::kRed ? kRedUtility : kBlueUtility}});
    if (!fighter) {
        engine::Log::Error("arena: the local fighter is missing");
        return;
    }
    // From here on the controls reach the fighter, and EndMatch accepts this client as a
    // participant.
    _playerController = fighter;
    fighter->transform()->SetPosition(BasePosition(fighterTeam));
    fighter->SetTeam(fighterTeam);
}

// Picks x within 1 of the base's centre, and z as a hundredth of a second draw from the same
// range. For a centre at 10, x lies between 9 and 11 and z between 0.09 and 0.11.
engine::Vector3 ArenaController::BasePosition(int fighterTeam) {
    const float mid = fighterTeam == ArenaPots::kRed ? kRedBaseX : kBlueBaseX;
    const float x = engine::Random::Range(mid - kBaseHalfWidth, mid + kBaseHalfWidth);
    const float z = engine::Random::Range(mid - kBaseHalfWidth, mid + kBaseHalfWidth) * 0.01f;
    return {x, kFighterY, z};
}

// Actor numbers of those in the room at this moment, used both to choose a side and to split the
// pots. Empty without a room.
std::vector<int> ArenaController::Present() const {
    std::vector<int> actors;
    if (const engine::net::Room* room = RoomService::Get().CurrentRoom())
        for (const engine::net::Player& p : room->players)
            actors.push_back(p.actorNumber);
    return actors;
}

// Team A is blue and team B is red: callers pass the blue pot first.
void ArenaController::SetMoneyTeam(int teamAM, int teamBM) {
    if (_UIGamePlay) _UIGamePlay->SetMoney(teamAM, teamBM);
    if (txtPots) txtPots->SetText(std::to_string(teamAM) + " : " + std::to_string(teamBM));
    moneyTeamA = teamAM;
    moneyTeamB = teamBM;
}

void ArenaController::SetTimeTeam(float time, int team) {
    timeTeam = time;
    isTeam = team;
}

void ArenaController::Update() {
    // Nothing runs before the start time is known, nor after the end. clockEnded covers the gap
    // between the end of the clock and the arrival of the result, which sets isEnd.
    if (isEnd || !hasStartTime || clockEnded) return;
    const int value = ClockValue();
    // The value of the last frame is kept to notice a multiple that was jumped over.
    const int previous = std::exchange(lastClockValue, value);
    if (timeArenaTxt) timeArenaTxt->SetText(ClockText(value));
    if (value > 0) RunClock();
    RoomService& rs = RoomService::Get();
    if (!rs.IsMasterClient()) return;
    // The drop of the multiple of the period the clock shows, or has just jumped over: a stalled frame or the
    // network clock set forward must not lose a pair.
    const int multiple = value + (kBoxPeriod - value % kBoxPeriod) % kBoxPeriod;
    // With a period of 60, a clock going from 121 to 118 gives the multiple 120, which is below
    // 121, so the drop is made late. At 125 after 126 the multiple is 180, so nothing falls. The
    // comparison with timesBoxLeft stops a second drop while the clock shows the same second, also
    // after a change of master.
    if (multiple >= 0 && (multiple == value || multiple < previous) && multiple / kBoxPeriod != timesBoxLeft)
        DropBoxes(multiple);
    engine::GameObject* target = engine::GameObject::FindWithTag("ArenaTarget");
    auto* targetView = target ? target->GetComponent<engine::net::NetworkView>() : nullptr;
    if (value <= 0) {
        // Whoever is master when time is up ends it: a match never outlives its clock.
        if (targetView) targetView->RPC("CheckEndGameTime", engine::net::RpcTarget::All);
        // Without this the master would send the call again on every frame until the result
        // arrives.
        clockEnded = true;
        return;
    }
    if (value < kUnopposedBelow && !isCanMove && isStart) {
        // Nobody came to fight the creator: every player of the room wins its share.
        if (targetView) targetView->RPC("CheckEndGame", engine::net::RpcTarget::All, {kEveryoneWins});
        clockEnded = true;
        return;
    }
    // Closed once by this client; a new master has its own flag and closes the room again, which
    // changes nothing.
    if (value < kCloseBelow && !outOfTime) {
        CloseRoom();
        outOfTime = true;
    }
}

void ArenaController::RunClock() {
    // Counted down locally between the values that the observed state brings in.
    timeTeam -= engine::Time::deltaTime;
    Show(_timeTeamRed, isTeam == kRedUtility);
    Show(_timeTeamBlue, isTeam == kBlueUtility);
    if (isTeam == kRedUtility && _timeTeamRed) _timeTeamRed->SetText(HoldText(timeTeam));
    if (isTeam == kBlueUtility && _timeTeamBlue) _timeTeamBlue->SetText(HoldText(timeTeam));
    // Only ever switched on here, so movement stays allowed if the red player leaves later.
    if (!isCanMove && RedCount() >= 1) isCanMove = true;
    if (_waitTxt) _waitTxt->SetActive(!isCanMove);
    CheckTeam();
}

// Fills the slots from the front: with two red players, slots 0 and 1 show red and the rest stay
// empty.
void ArenaController::CheckTeam() {
    const int red = RedCount(), blue = BlueCount();
    for (size_t i = 0; i < team1Players.size(); ++i)
        if (team1Players[i]) team1Players[i]->SetSprite(static_cast<int>(i) < red ? "redTeam" : "nonTeam");
    for (size_t i = 0; i < team2Players.size(); ++i)
        if (team2Players[i]) team2Players[i]->SetSprite(static_cast<int>(i) < blue ? "blueTeam" : "nonTeam");
}

void ArenaController::DropBoxes(int value) {
    RoomService& rs = RoomService::Get();
    // Drawn once for the pair, so both bases get the same weapon.
    const int index = engine::Random::Range(1, 7);
    // Set before the room confirms it, so the next frame does not drop the same pair again. The
    // property written below tells a later master where the drops stand.
    timesBoxLeft = value / kBoxPeriod;
    for (int side : {ArenaPots::kBlue, ArenaPots::kRed}) {
        engine::GameObject* box =
            rs.InstantiateRoomObject(kBaseBoxTemplate, BasePosition(side), transform()->rotation());
        if (!box) continue;
        if (auto* view = box->GetComponent<engine::net::NetworkView>())
            view->RPC("ChangeTypeBox", engine::net::RpcTarget::All, {BoxWeapon::kMelee, index}, true);
    }
    rs.SetRoomProperties({{kCountBox, timesBoxLeft}});
}

// Runs on each client for its own player. A client without a fighter or an entry in the pots gets
// no result.
void ArenaController::EndMatch(int code) {
    if (isEnd) return;
    RoomService& rs = RoomService::Get();
    if (!_playerController || !pots_.Find(rs.LocalActor())) return;
    endCode = code;
    const std::map<int, int> shares = pots_.Split(code, Present());
    const auto mine = shares.find(rs.LocalActor());
    // No share in the split means a loss. Otherwise only the bonus of the mode's currency is
    // filled, and the other keeps the 0 from Awake.
    if (mine == shares.end()) {
        Lose();
        return;
    }
    (modePlay == 0 ? coinBonus : gemBonus) = mine->second;
    Win();
}

// The check of isEnd comes before the payment, so a share is credited once.
void ArenaController::Win() {
    if (isEnd) return;
    engine::Log::Info("{}va {}va {}", moneyTeamA, moneyTeamB, coinBonus + gemBonus);
    // Paid and saved now: the result dialog only shows it, so leaving the scene loses nothing.
    engine::AddSaturating(GameManager::totalCoin, coinBonus);
    if (gemBonus < 1000) engine::AddSaturating(GameManager::totalGem, gemBonus);
    SaveGameController::SaveAllGame();
    if (_UIGamePlay) {
        _UIGamePlay->coinPVP = coinBonus;
        _UIGamePlay->gemPVP = gemBonus;
        _UIGamePlay->Win();
    } else {
        // The run is handed over as a callback, so its values are read when RunEnd asks for them.
        RunEnd::Win(*this, checkWin, checkLose, [this] { return ResultRun(); });
    }
    isEnd = true;
    if (RoomService::Get().IsMasterClient()) CloseRoom();
}

// Nothing is deducted here: the stake already left the balance in SendJoin.
void ArenaController::Lose() {
    if (isEnd) return;
    if (_UIGamePlay)
        _UIGamePlay->Lose();
    else
        RunEnd::Lose(*this, checkWin, checkLose, [this] { return ResultRun(); });
    isEnd = true;
    if (RoomService::Get().IsMasterClient()) {
        engine::Log::Info("vao");
        CloseRoom();
    }
}

RunEnd::Run ArenaController::ResultRun() const {
    RunEnd::Run run;
    run.coinPVP = coinBonus;
    run.gemPVP = gemBonus;
    run.countKillArena = countKill;
    // A borrowed pointer, null when the point is gone.
    run.pointMid = pointMid ? &pointMid->transform() : nullptr;
    run.systemJoytick = systemJoytick.get();
    return run;
}

// A closed room takes no new players; those inside stay.
void ArenaController::CloseRoom() { RoomService::Get().SetRoomOpen(false); }

void ArenaController::OnPlayerLeftRoom(const engine::net::Player& player) {
    ArenaFighter::ForgetDestroyed();
    // The player the role was handed to was gone before the server heard of it: the server refused it, and
    // this client, still in the background, hands it to the next one who stays.
    if (player.actorNumber == handOverTo_ && RoomService::Get().IsMasterClient()) HandOver();
}

void ArenaController::OnMasterClientSwitched(const engine::net::Player& newMaster) {
    // The change of master is settled, so a later departure of that player must not start another
    // handover.
    handOverTo_ = 0;
    if (newMaster.actorNumber == RoomService::Get().LocalActor()) engine::Log::Info("Master");
}

// The master's Update drops the boxes and ends the match, so a master going into the background
// passes the role on. Coming back does not reclaim it.
void ArenaController::OnApplicationPause(bool paused) {
    RoomService& rs = RoomService::Get();
    if (!paused || !rs.CurrentRoom() || !rs.IsMasterClient() || rs.CountOfPlayersInRooms() == 1) return;
    HandOver();
}

// With actors 2, 5 and 7, master 5 hands over to 7; master 7 finds nobody higher and falls back to
// 2. If no one else is there, next stays 0, which means nobody.
void ArenaController::HandOver() {
    RoomService& rs = RoomService::Get();
    const engine::net::Room* room = rs.CurrentRoom();
    if (!room) return;
    // The next player by actor number, round to the lowest after the highest.
    int next = 0, lowest = 0;
    for (const engine::net::Player& p : room->players) {
        if (p.actorNumber == room->masterActor) continue;
        if (p.actorNumber > room->masterActor && (next == 0 || p.actorNumber < next)) next = p.actorNumber;
        if (lowest == 0 || p.actorNumber < lowest) lowest = p.actorNumber;
    }
    if (next == 0) next = lowest;
    // Remembered only when the request went out, so OnPlayerLeftRoom can try the next player if
    // this one leaves first.
    handOverTo_ = next != 0 && rs.SetMasterClient(next) ? next : 0;
}

void ArenaController::Leave() {
    // Set before disconnecting, or OnDisconnected and OnLeftRoom would load the Shop scene over
    // the one chosen here.
    leaving_ = true;
    RoomService::Get().Disconnect();
    engine::SceneManager::LoadScene("LoadingShop");
}

void ArenaController::OnDisconnected(engine::net::DisconnectCause) {
    // After a finished match the result stays on screen even if the connection drops.
    if (!isEnd && !leaving_) engine::SceneManager::LoadScene("Shop");
}

// Out of the room while connected (the server let this player go): the match cannot go on here either, and every
// press would be a call to a room that is not there.
void ArenaController::OnLeftRoom() {
    if (isEnd || leaving_) return;
    engine::Log::Warn("arena: the room is gone; back to the map");
    engine::SceneManager::LoadScene("Shop");
}
