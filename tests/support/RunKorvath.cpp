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

RunResult RunKorvath(const std::string& args, const std::string& log) {
    const std::string cmd = testing_support::KorvathBinary() + " " + args + " 2>" + (log.empty() ? "/dev/null" : log);
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

int FreshSaveWithTutorialDone(const std::string& dir) {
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
