/*
 * Ends a run once, as a win or as a loss. Win and Lose set the driver's flag, halt the game and
 * start a coroutine on the driver. After the delay the coroutine reads the run through the reader,
 * plays the sound, hides the controls, opens the dialog and copies the figures into it. Those
 * figures must be in place before the dialog's own Start uses them, so they are set in the same
 * step that creates it.
 */
#include "play/RunEnd.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/core/Time.h"
#include "platform/services/Leaderboard.h"
#include "play/DefenseWindows.h"
#include "play/RatingPace.h"
#include "play/SystemLoseController.h"
#include "play/SystemWinController.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

#include <utility>

namespace {

constexpr const char* kWinDialog = "UIGamePlay/SystemWin";
constexpr const char* kLoseDialog = "UIGamePlay/SystemLose";
constexpr const char* kDefenseLoseDialog = "UIGamePlay/SystemLoseGameDefense";

} // namespace

bool RunEnd::Win(engine::Behaviour& driver, bool& checkWin, bool checkLose, Reader run) {
    // Either flag refuses both calls. checkWin is a reference to the driver's own flag and is set
    // before the coroutine starts, so a second call in the same frame is refused too.
    if (checkWin || checkLose) return false;
    checkWin = true;
    Halt();
    driver.StartCoroutine(AfterWin(std::move(run)), "AfterWin");
    if (!GameManager::isArena) ReportKills();
    return true;
}

bool RunEnd::Lose(engine::Behaviour& driver, bool checkWin, bool& checkLose, Reader run) {
    if (checkWin || checkLose) return false;
    checkLose = true;
    Halt();
    driver.StartCoroutine(AfterLose(std::move(run)), "AfterLose");
    return true;
}

void RunEnd::Halt() {
    GameManager::isStop = true;
    // The wait before the dialog runs on game time, so 2 s at scale 0.5 last about 4 s for the
    // player.
    engine::Time::timeScale = kSlowTimeScale;
}

void RunEnd::ReportKills() {
    engine::Leaderboard::ReportScore(kKillBoard, GameManager::countEnemy, [](bool reported) {
        if (reported)
            engine::Log::Info("Reported score successfully");
        else
            engine::Log::Warn("Failed to report score");
    });
}

engine::Routine RunEnd::AfterWin(Reader read) {
    co_await engine::Wait(kDialogDelay);
    // Run holds raw pointers; reading them only now means none is kept across the wait.
    const Run run = read();
    EndControls(run, true);
    engine::GameObject* dialog = OpenDialog(kWinDialog, run);
    SystemWinController* win = dialog ? dialog->GetComponent<SystemWinController>() : nullptr;
    if (dialog && !win) engine::Log::Error("RunEnd: \"{}\" has no SystemWinController", kWinDialog);
    if (GameManager::isArena) {
        if (win) {
            win->coinPVP = run.coinPVP;
            win->gemPVP = run.gemPVP;
            win->countKillE = run.countKillArena;
        }
    } else {
        // Mission progress and the unlock below do not depend on the dialog, so they count even if
        // it could not be opened.
        engine::AddSaturating(GameManager::progressMission[5], 1);
        engine::AddSaturating(GameManager::progressMissionDaily[2], 1);
        if (win) {
            win->crrStage = run.crrStage;
            win->countKillE = run.countKill;
        }
        // Moves the selection on and unlocks. With stage and key_stage at 12, both become 13; with
        // stage 3 and key_stage 12, stage becomes 4 and key_stage stays. Winning 159 gives 160,
        // the first boss stage; a boss win changes neither.
        if (GameManager::stage < 160) ++GameManager::stage;
        if (GameManager::stage > GameManager::key_stage && run.crrStage < 160)
            GameManager::key_stage = GameManager::stage;
    }
    PaceRatingPrompt();
}

engine::Routine RunEnd::AfterLose(Reader read) {
    co_await engine::Wait(kDialogDelay);
    const Run run = read();
    EndControls(run, false);
    if (GameManager::isDefense) {
        if (engine::GameObject* dialog = OpenDialog(kDefenseLoseDialog, run)) {
            if (auto* lose = dialog->GetComponent<DefenseLoseWave>())
                lose->SetWave(run.countWave);
            else
                engine::Log::Error("RunEnd: \"{}\" shows no wave", kDefenseLoseDialog);
        }
        // The tier reached and the medals picked up are kept now: the window's Home saves nothing.
        SaveGameController::SaveAllGame();
    } else if (engine::GameObject* dialog = OpenDialog(kLoseDialog, run)) {
        if (auto* lose = dialog->GetComponent<SystemLoseController>()) {
            lose->crrStage = run.crrStage;
            lose->countKillE = GameManager::isArena ? run.countKillArena : run.countKill;
        } else {
            engine::Log::Error("RunEnd: \"{}\" has no SystemLoseController", kLoseDialog);
        }
    }
    // Counted for arena and defense losses too, while a win counts its missions outside the arena
    // only.
    engine::AddSaturating(GameManager::progressMission[6], 1);
    PaceRatingPrompt();
}

void RunEnd::EndControls(const Run& run, bool won) {
    if (AudioController* audio = AudioController::Instance()) won ? audio->SoundWin() : audio->SoundLose();
    if (run.systemJoytick) run.systemJoytick->SetActive(false);
}

engine::GameObject* RunEnd::OpenDialog(const char* path, const Run& run) {
    if (!run.pointMid) engine::Log::Error("RunEnd: no centre anchor for \"{}\"; it opens at the origin", path);
    const engine::Vector3 at = run.pointMid ? run.pointMid->position() : engine::Vector3{};
    engine::GameObject* dialog = engine::Instantiate(path, at, 0.f, run.pointMid);
    // Puts the dialog exactly on the anchor, whatever offset the template carries.
    if (dialog) dialog->transform().SetLocalPosition({});
    return dialog;
}
