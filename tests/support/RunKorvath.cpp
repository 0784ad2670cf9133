/*
 * Runs the korvath binary through the shell to collect its stdout and exit code, and prepares save
 * folders for tests. The FreshSave helpers boot a Scenario on the given folder inside the test
 * process. One writes its values through PlayerPrefs after quitting; the other two set
 * GameManager's statics and save them before quitting.
 */
#include "support/RunKorvath.h"
#include "support/BuildPaths.h"

#include "platform/store/PrefsStore.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace testing_support {
namespace {

// Under the sanitizers a log nobody keeps goes to the test's own output instead, so that a report in a korvath
// run is read where the test fails on the run's exit code.
std::string LogTo(const std::string& log) {
    if (!log.empty()) return " 2>" + log;
#ifdef KORVATH_SANITIZE
    return "";
#else
    return " 2>/dev/null";
#endif
}

} // namespace

RunResult RunKorvath(const std::string& args, const std::string& log) {
    // The shell splits and expands this text, so callers must quote arguments or log paths that
    // contain spaces.
    const std::string cmd = testing_support::KorvathBinary() + " " + args + LogTo(log);
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    const int status = pclose(pipe);
    // An exit code of 3 comes back as 3; -1 means the command did not exit normally, for instance
    // because a signal ended it.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

int FreshSaveWithTutorialDone(const std::string& dir) {
    // Seed 1, no scene, and dir as the data folder. With no scene the constructor boots nothing,
    // hence the explicit Boot.
    Scenario world({1, {}, dir});
    EXPECT_TRUE(world.Boot());
    world.Quit();
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("Tutorial", 5));
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    return engine::PlayerPrefs::GetInt("totalCoin");
}

void FreshSaveWithGun(const std::string& dir, int gun) {
    Scenario world({1, {}, dir});
    EXPECT_TRUE(world.Boot());
    GameManager::Tutorial = 5;
    GameManager::idGun = gun;
    // gun is used as an index, so it must name an existing entry; a negative value would turn into
    // a huge one.
    GameManager::levelGun[static_cast<std::size_t>(gun)] = 1;
    EXPECT_TRUE(SaveGameController::SaveAllGame());
    world.Quit();
}

void FreshSaveWithWeapon(const std::string& dir, int weapon) {
    Scenario world({1, {}, dir});
    EXPECT_TRUE(world.Boot());
    GameManager::Tutorial = 5;
    GameManager::idWp = weapon;
    GameManager::levelWeapon[static_cast<std::size_t>(weapon)] = 1;
    EXPECT_TRUE(SaveGameController::SaveAllGame());
    world.Quit();
}

} // namespace testing_support
