#pragma once
// The end of a run as the play-scene driver's Win() and Lose() play it: the first of the two halts the run and
// slows time to half speed; 2 s of game time later the result sound plays, the controls go, the result is counted
// and the result dialog opens under the driver's centre anchor; then the rating prompt is paced. The other call,
// and a second call of the same, change nothing.
//
// The driver calls, from its own Win() and Lose():
//   RunEnd::Win(*this, checkWin, checkLose, [this] { return RunEnd::Run{...}; });
// The routines run on the driver, so they die with its scene; the reader is asked after the wait, so the dialog
// shows the kills counted until then.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

#include <functional>

class RunEnd {
  public:
    // What the end of a run reads off the driver.
    struct Run {
        int crrStage = 0;
        int countKill = 0;
        int countKillArena = 0;
        // Arena: the local player's share of the pot, paid at the end of the match, shown by the win dialog.
        int coinPVP = 0;
        int gemPVP = 0;
        engine::Transform* pointMid = nullptr;
        engine::GameObject* systemJoytick = nullptr;
        // Defense: the wave index reached, shown by the lose window.
        int countWave = 0;
    };
    using Reader = std::function<Run()>;

    static constexpr float kSlowTimeScale = 0.5f;
    static constexpr float kDialogDelay = 2.f;
    // The leaderboard of lifetime kills outside the arena.
    static constexpr const char* kKillBoard = "korvath_enemies_killed";

    // False, changing nothing, when the run has already been won or lost.
    static bool Win(engine::Behaviour& driver, bool& checkWin, bool checkLose, Reader run);
    static bool Lose(engine::Behaviour& driver, bool checkWin, bool& checkLose, Reader run);

    static engine::Routine AfterWin(Reader run);
    static engine::Routine AfterLose(Reader run);

  private:
    static void Halt();
    static void EndControls(const Run& run, bool won);
    static engine::GameObject* OpenDialog(const char* path, const Run& run);
    static void ReportKills();
};
