/*
 * Runs one player through an arena match and keeps a JSON record of it. Step runs as an
 * input-phase system: outside the arena it hands over to Map, which opens the stake dialog and
 * taps once, and inside it to Match, which rebuilds the record from the live objects and settles
 * the result. Report adds that result to the last record taken, so it can be called at any time,
 * even before a match was reached.
 */
#include "headless/ArenaRun.h"
#include "headless/ArenaAutoplay.h"

#include "arena/ArenaController.h"
#include "arena/ArenaFighter.h"
#include "arena/BoxWeapon.h"
#include "arena/PVPModeDialog.h"
#include "arena/PlayerArena.h"
#include "arena/PlayerArenaShots.h"
#include "arena/TargetController.h"
#include "menus/SelectMapController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/net/RoomService.h"
#include "platform/services/ServiceSettings.h"
#include "state/GameManager.h"

namespace headless {
namespace {

constexpr const char* kArenaScene = "GamePlayArena";
// Frames the dialog gets to load the arena after the tap before the run counts the stake as refused.
constexpr int kTapFrames = 30;

} // namespace

ArenaRun* ArenaRun::Running() { return engine::World::Current().FindService<ArenaRun>(); }

// Only the first call counts: a later one returns before its config is copied, so a run under way
// keeps its settings.
void ArenaRun::Begin(const Config& config) {
    if (started_) return;
    started_ = true;
    config_ = config;
    engine::World::Current().AddSystem(
        engine::FramePhase::Input, [this] { Step(); }, engine::Input::kAdvanceOrder - 1);
}

// The scene decides what a frame does. Once the arena was seen, being in any other scene ends the
// run. A win, loss or refusal that Match settled is kept then; only the initial "timeout" is
// replaced.
void ArenaRun::Step() {
    ++frames_;
    if (done_) return;
    const std::string scene = engine::SceneManager::ActiveSceneName();
    if (scene == kArenaScene) {
        Match();
    } else if (met_) {
        // The match sent this player back (lost connection or no place in the room).
        if (result_ == "timeout") result_ = last_.value("refused", false) ? "refused" : "disconnected";
        done_ = true;
    } else {
        Map();
    }
    // endedAt_ stays at -1 until Match sees the end. An end seen at 100.0 finishes the run from
    // 102.0 on, and Match goes on refreshing the record in between. The clock is unscaled, so a
    // changed time scale does not stretch the wait.
    if (endedAt_ >= 0.0 && engine::Time::unscaledTimeAsDouble - endedAt_ >= kReportAfter) done_ = true;
}

// Waits for the third frame and for the map's dialog, trying again each frame until both are
// there, then taps a single time. The refusal count applies only while the map scene is still
// active: a tap on frame 5 counts as refused on frame 36.
void ArenaRun::Map() {
    if (engine::SceneManager::ActiveSceneName() != kScene || frames_ < 3) return;
    if (tapped_) {
        if (frames_ - tappedAt_ > kTapFrames) {
            result_ = "refused";
            done_ = true;
        }
        return;
    }
    SelectMapController* map = engine::FindObjectOfType<SelectMapController>();
    if (!map || !map->pvpDialog) return;
    map->pvpDialog->SetActive(true);
    auto* dialog = map->pvpDialog->GetComponent<PVPModeDialog>();
    if (!dialog) return;
    // Mode 0 stakes coins, any other value gems.
    config_.mode == 0 ? dialog->ChoiceModeCoin() : dialog->ChoiceModeGem();
    tapped_ = true;
    tappedAt_ = frames_;
}

void ArenaRun::Match() {
    // Set before the controller is looked for, so leaving the arena scene ends the run even if no
    // controller was ever found.
    met_ = true;
    ArenaController* arena = ArenaController::Find();
    if (!arena) return;
    if (config_.autoplay) ArenaAutoplay::Start();
    engine::net::RoomService& rs = engine::net::RoomService::Get();
    const engine::net::Room* room = rs.CurrentRoom();
    if (room) {
        // Actor 0 stands for no master seen yet. masterChanged_ is never cleared here, so it still
        // tells of a change after the room is gone or the first master is back.
        if (firstMaster_ == 0) firstMaster_ = room->masterActor;
        if (room->masterActor != firstMaster_) masterChanged_ = true;
    }
    nlohmann::json teams = nlohmann::json::object();
    engine::GameObject* pointObject = engine::GameObject::FindWithTag(TargetController::kTag);
    const TargetController* point = pointObject ? pointObject->GetComponent<TargetController>() : nullptr;
    for (const auto& [side, code] : {std::pair{"blue", 0}, std::pair{"red", 1}}) {
        int players = 0;
        for (const auto& e : arena->pots().joined())
            if (e.team == code) ++players;
        const int captures = point ? (code == 0 ? point->capturesBlue : point->capturesRed) : 0;
        teams[side] = {{"players", players},
                       {"captures", captures},
                       {"kills", ArenaFighter::sideKills()[code]},
                       {"deaths", ArenaFighter::sideDeaths()[code]}};
    }
    int pairs = 0, picked = 0, captureBoxes = 0;
    for (const BoxWeapon* box : engine::FindObjectsOfType<BoxWeapon>()) {
        if (box->picked) ++picked;
        if (box->transform()->position().y == 2.f) ++captureBoxes;
    }
    // timesBoxLeft counts down from kLastBoxDrop: at that value one pair has dropped, at 0
    // kLastBoxDrop + 1 pairs have, and a negative value means none yet.
    pairs = arena->timesBoxLeft >= 0 ? ArenaController::kLastBoxDrop - arena->timesBoxLeft + 1 : 0;
    const ArenaFighter* mine = ArenaFighter::Local();
    // The whole record is replaced each frame, so it holds no stale values; "fighter" is added
    // again below only while there is a local PlayerArena. Without a local fighter the team is an
    // empty string.
    last_ = {{"room", room ? room->name : ""},
             {"masterChanged", masterChanged_},
             {"team", mine ? (mine->team == 0 ? "blue" : "red") : ""},
             {"clock", arena->hasStartTime ? arena->ClockValue() : ArenaController::kClockStart},
             {"pots", {arena->moneyTeamA, arena->moneyTeamB}},
             {"teams", teams},
             {"point",
              {{"holder", arena->isTeam == 2   ? "blue"
                          : arena->isTeam == 1 ? "red"
                                               : "none"},
               {"hold", arena->timeTeam}}},
             {"boxes", {{"pairs", pairs}, {"captureBoxes", captureBoxes}, {"picked", picked}}},
             {"endCode", arena->endCode},
             {"stakePaid", arena->stakePaid ? arena->stakeTaken : 0},
             {"stakeReceived", arena->stakeReturned + ArenaController::coinBonus + ArenaController::gemBonus},
             {"refused", arena->refused}};
    if (const auto* fighter = dynamic_cast<const PlayerArena*>(mine)) {
        const auto* maker = dynamic_cast<const PlayerArenaShots*>(fighter->shots);
        last_["fighter"] = {{"idWp", fighter->idWp},
                            {"idGun", fighter->idGun},
                            {"skin", fighter->skinIDLocal},
                            {"health", fighter->HealthMaxPlayer},
                            {"hits", fighter->hitsSent},
                            {"shots", maker ? maker->shots : 0},
                            {"skillsUsed", fighter->skillsUsed},
                            {"zodiac", {{"sign", GameManager::idZodiac}, {"uses", fighter->zodiacUses}}}};
    }
    // Taken on the first frame that shows the end, so the result is not worked out again from
    // later bonus values. A negative endCode comes before the bonus check.
    if (arena->isEnd && endedAt_ < 0.0) {
        endedAt_ = engine::Time::unscaledTimeAsDouble;
        result_ = arena->endCode < 0                                           ? "timeout"
                  : ArenaController::coinBonus + ArenaController::gemBonus > 0 ? "win"
                                                                               : "lose";
    }
    if (arena->refused) result_ = "refused";
}

// "refused" is dropped because the result already tells it. If Match never filled the record, both
// stake fields are written as 0, so they are present in every report.
nlohmann::json ArenaRun::Report() const {
    nlohmann::json report = last_;
    report.erase("refused");
    if (!report.contains("stakePaid")) {
        report["stakePaid"] = 0;
        report["stakeReceived"] = 0;
    }
    report["result"] = result_;
    return report;
}

// The room server settings are put in place before the run begins. With an empty host the current
// ones stay and serverPort is ignored.
void StartArena(const ArenaRun::Config& config, const std::string& serverHost, int serverPort) {
    GameManager::userName = config.name;
    if (!serverHost.empty()) {
        engine::ServiceSettings settings = engine::ServiceSettings::Current();
        settings.roomServerHost = serverHost;
        settings.roomServerPort = serverPort;
        engine::ServiceSettings::Use(settings);
    }
    engine::World::Current().Service<ArenaRun>().Begin(config);
}

// Also false when no run was ever started.
bool ArenaDone() {
    const ArenaRun* run = ArenaRun::Running();
    return run && run->done();
}

} // namespace headless
