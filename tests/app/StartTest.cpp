// What a headless run of korvath loads: the window, sound, text, picture and web libraries (and the many they
// bring) stay unloaded through a whole stage, so the tools and bots that run the game headless start fast.
#include "support/RunKorvath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

#if defined(__x86_64__) && defined(__linux__)
TEST(HeadlessStart, APlayedStageLoadsNoWindowSoundTextPictureOrWebLibrary) {
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    const std::string log = (dir.path() / "loads.log").string();
    // The system's loader names every library it opens, at start or later, on the run's error output.
    setenv("LD_DEBUG", "files", 1);
    const auto run = testing_support::RunKorvath(
        "--headless --data-dir " + dir.str() + " --stage 0 --autoplay --seed 1 --seconds 20", log);
    unsetenv("LD_DEBUG");
    ASSERT_EQ(run.exitCode, 0);
    std::stringstream loads;
    loads << std::ifstream(log).rdbuf();
    ASSERT_NE(loads.str().find("file=libsqlite3"), std::string::npos) << "no loads were listed";
    for (const char* library : {"libSDL2-", "libSDL2_mixer", "libSDL2_ttf", "libSDL2_image", "libcurl"})
        EXPECT_EQ(loads.str().find(std::string("file=") + library), std::string::npos) << library << " was loaded";
}
#endif

} // namespace
