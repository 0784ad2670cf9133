/*
 * Drives a co-op run by one step a frame: the lobby is clicked through first, then the match is
 * followed, and with autoplay played. Progress is kept in flags that are set once and never
 * cleared, so a finished stage is not entered again and a world has one run at most. StartCoop
 * must set up the room server before the run begins. The outcome goes into the match's tally, and
 * the caller polls CoopDone to learn when to take the report.
 */
#include "headless/CoopRun.h"

#include "defense/PlayerPUN.h"

#include "defense/BuffaloDoorPUN.h"
#include "defense/CannonGunPUN.h"
#include "defense/CastlePUN.h"
#include "defense/DefensePUN.h"
#include "defense/IceGunPUN.h"
#include "defense/LaserGunPUN.h"
#include "defense/LightingGunPUN.h"
#include "defense/LoadDefenseMultiplayer.h"
#include "defense/NormalGunPUN.h"
#include "defense/RoomItem.h"
#include "defense/SystemDefenseOnline.h"
#include "menus/DailyRewardDialog.h"
#include "menus/SelectMapController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/net/RoomService.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/Button.h"
#include "state/GameManager.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

namespace headless {
namespace {

constexpr double kBuyEvery = 0.25;
constexpr int kAllSlotsLevel = 30;
// The castle counts as low under this share of its full health or under kRepairMargin, whichever
// is more: the share takes over above a full health of 250000 (0.12 * 250000 = 30000).
constexpr float kRepairBelow = 0.12f;
// What the enemies of the early waves can take from the castle between two looks at it, and some more.
constexpr float kRepairMargin = 30000.f;

void Click(engine::GameObject* go) {
    if (go && go->activeInHierarchy())
        if (auto* button = go->GetComponent<engine::Button>()) button->Click();
}

// The tower of a slot and what buying its next level takes.
struct Offer {
    // No offer yet: any real price is below this, and buy stays empty.
    int cost = std::numeric_limits<int>::max();
    std::function<void()> buy;
};

// Lowers BEST to this slot's tower if it is of type T and strictly cheaper; on a tie the earlier
// offer stays. Nothing is bought yet.
template <class T> void Consider(engine::GameObject& slot, Offer& best) {
    T* tower = slot.GetComponentInChildren<T>();
    if (!tower || tower->ChargedPrice() >= best.cost) return;
    best.cost = tower->ChargedPrice();
    // Holds a bare pointer to the tower, so the offer must be used within the same step.
    best.buy = [tower] { tower->OnclickUpgrade(); };
}

} // namespace

CoopRun* CoopRun::Running() { return engine::World::Current().FindService<CoopRun>(); }

// A second call changes nothing, not even the config.
void CoopRun::Begin(const Config& config) {
    if (started_) return;
    started_ = true;
    config_ = config;
    engine::World::Current().AddSystem(
        engine::FramePhase::Input, [this] { Step(); }, engine::Input::kAdvanceOrder - 1);
}

// Once matched, the lobby is left alone, even if its scene comes back. The wait before the report
// runs on unscaled time, so a halted game clock cannot hold it up.
void CoopRun::Step() {
    ++frames_;
    if (done_) return;
    if (engine::SceneManager::ActiveSceneName() == LoadDefenseMultiplayer::kScene)
        Match();
    else if (!matched_)
        Lobby();
    if (!matched_ && opened_) WatchConnection();
    if (endedAt_ && engine::Time::unscaledTimeAsDouble - *endedAt_ >= kReportAfter) done_ = true;
}

// Takes at most one action a frame and returns, so that the game can answer a click before the
// next look. What is not there yet is simply tried again a frame later.
void CoopRun::Lobby() {
    if (engine::SceneManager::ActiveSceneName() != kScene || frames_ < 3) return;
    // The calendar that pops up by itself stands over the map: closed first, as a player would.
    if (auto* calendar = engine::FindObjectOfType<DailyRewardDialog>(); calendar && calendar->isActiveAndEnabled()) {
        calendar->CloseDialog();
        return;
    }
    if (!opened_) {
        // The lobby panel of the map's defense window, opened as its online tab would past the gate.
        SelectMapController* map = engine::FindObjectOfType<SelectMapController>();
        if (!map || !map->_dialogDefenseOnline) return;
        map->_dialogDefenseOnline->SetActive(true);
        opened_ = true;
        return;
    }
    SystemDefenseOnline* lobby = engine::FindObjectOfType<SystemDefenseOnline>();
    if (!lobby) return;
    engine::net::RoomService& service = engine::net::RoomService::Get();
    if (!service.InRoom()) {
        // A run that has readied and then lost its room does not look for another.
        if (readied_ || !lobby->isLobbyJoined) return;
        if (config_.role == Role::Host) {
            // Clicked once only: InRoom stays false while the room is being made, and a second
            // click would ask again.
            if (!created_) Click(lobby->btnCreateRoom);
            created_ = true;
        } else if (lobby->container) {
            // A joiner has no such flag: it clicks the first shown row each frame until it is in a
            // room.
            for (engine::Transform* child : lobby->container->children())
                if (auto* row = child->gameObject().GetComponent<RoomItem>(); row && row->gameObject()->activeSelf()) {
                    Click(row->gameObject());
                    break;
                }
        }
        return;
    }
    // In the room: ready once, the host when its partner is in.
    if (readied_ || (config_.role == Role::Host && !lobby->HasAllPlayer())) return;
    // The same button creates the room and readies, so its present type is checked before the
    // click.
    if (lobby->btnType != SystemDefenseOnline::ButtonType::Ready) return;
    Click(lobby->btnCreateRoom);
    readied_ = true;
}

void CoopRun::WatchConnection() {
    const engine::net::RoomService& service = engine::net::RoomService::Get();
    if (service.IsConnected()) {
        reached_ = true;
        if (const engine::net::Room* room = service.CurrentRoom()) {
            if (waitingRoom_ != room->name) waitingRoom_ = room->name;
        } else if (service.InLobby()) {
            // Forgets a room that was left, so that a later loss is logged as one in the lobby.
            waitingRoom_.clear();
            waitedInLobby_ = true;
        }
        return;
    }
    // States on the way to a connection are no failure; only Disconnected ends the run.
    if (service.NetworkClientState() != engine::net::ClientState::Disconnected) return;
    const engine::ServiceSettings& settings = engine::ServiceSettings::Current();
    const std::string server = "ws://" + settings.roomServerHost + ":" + std::to_string(settings.roomServerPort);
    if (!reached_)
        engine::Log::Error("co-op run: the room server {} cannot be reached; the run ends", server);
    else
        engine::Log::Error("co-op run: the room server {} was lost {}; the run ends", server,
                           !waitingRoom_.empty() ? "while waiting in \"" + waitingRoom_ + "\""
                           : waitedInLobby_      ? std::string("while waiting in the lobby")
                                                 : std::string("on the way to the lobby"));
    // Ends without the report delay, as there is no match to play out.
    DefensePUN::tally.result = "disconnected";
    done_ = true;
}

void CoopRun::Match() {
    DefensePUN* match = DefensePUN::instance;
    if (!match) return;
    matched_ = true;
    // Taken anew each frame, as the copy can vanish at any time; the last one stays.
    if (const PlayerPUN* partner = CoopFighterBot::Partner()) partnerSeen_ = CoopFighterBot::Of(*partner);
    // The result is written after Halt, so "waves" stands whatever Halt itself records.
    if (!endedAt_ && config_.lastWave && match->countWave >= *config_.lastWave) {
        match->Halt();
        DefensePUN::tally.result = "waves";
    }
    // Noted once, on the first frame that sees the loss, or the delay would start over each frame.
    if (!endedAt_ && match->checkLose) endedAt_ = engine::Time::unscaledTimeAsDouble;
    if (!config_.autoplay) return;
    const bool inRoom = engine::net::RoomService::Get().InRoom();
    if (!match->checkLose && inRoom) {
        Buy();
        fighter_.Step(*match);
        return;
    }
    if (stopped_) return;
    // Every press is a call to the room: once the match is over or the room is gone the bot presses nothing more
    // and lets go of the joystick, so the fighter stands behind the lose window.
    stopped_ = true;
    match->OnPlayerStopMove();
    if (inRoom)
        engine::Log::Info("co-op run: the match is over ({}); the bot stops", DefensePUN::tally.result);
    else
        engine::Log::Warn("co-op run: the room is gone; the bot stops pressing");
}

// Makes at most one purchase per look, and looks are spaced in game time.
void CoopRun::Buy() {
    if (engine::Time::timeAsDouble < nextBuy_) return;
    nextBuy_ = engine::Time::timeAsDouble + kBuyEvery;
    CastlePUN* castle = engine::FindObjectOfType<CastlePUN>();
    if (!castle) return;
    if (castle->level < kAllSlotsLevel) {
        // A new level brings the castle up to its new full health: bought when the castle is low, it heals most.
        if (GameManager::totalDiamond >= castle->level &&
            castle->curHpMax < std::max(castle->HpMax * kRepairBelow, kRepairMargin))
            castle->OnClickUpgradeCastle();
        // Returns even when nothing was bought: until the castle has its level, diamonds are saved
        // for it and no tower gets any.
        return;
    }
    // The cheapest next level over all open slots. Offers of 40 and 25 leave 25: with 30 diamonds
    // it is bought, with 20 nothing is, as every other costs at least as much.
    Offer best;
    for (const auto& slot : castle->systemGun) {
        if (!slot || !slot->activeInHierarchy()) continue;
        Consider<NormalGunPUN>(*slot, best);
        Consider<IceGunPUN>(*slot, best);
        Consider<LaserGunPUN>(*slot, best);
        Consider<LightingGunPUN>(*slot, best);
        Consider<BuffaloDoorPUN>(*slot, best);
        Consider<CannonGunPUN>(*slot, best);
    }
    if (best.buy && GameManager::totalDiamond >= best.cost) best.buy();
}

void StartCoop(const CoopRun::Config& config, const std::string& serverHost, int serverPort) {
    if (GameManager::userName.empty()) GameManager::userName = config.role == CoopRun::Role::Host ? "Host" : "Guest";
    // Without a host the port is ignored too. The settings are changed on a copy, which keeps
    // their other values.
    if (!serverHost.empty()) {
        engine::ServiceSettings settings = engine::ServiceSettings::Current();
        settings.roomServerHost = serverHost;
        settings.roomServerPort = serverPort;
        engine::ServiceSettings::Use(settings);
    }
    engine::World::Current().Service<CoopRun>().Begin(config);
}

// Also false when no run was started.
bool CoopDone() {
    const CoopRun* run = CoopRun::Running();
    return run && run->done();
}

} // namespace headless
