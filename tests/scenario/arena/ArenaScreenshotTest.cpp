// An arena run in a real window that ends on its own (here the match cannot be had: no room server answers) still
// keeps its last frame as the screenshot asked for, as every other run that ends does.
#include "support/BuildPaths.h"
#include "support/RunKorvath.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ArenaScreenshot, AnArenaRunThatEndsByItselfKeepsItsLastFrame) {
    if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    const std::string png = (dir.path() / "arena.png").string();
    const testing_support::Surface shot = testing_support::CaptureUnderXvfb(
        "'" + testing_support::KorvathBinary() + "' --data-dir '" + dir.str() +
            "' --arena --server ws://127.0.0.1:1 --seconds 60 --screenshot '" + png + "'",
        png, (dir.path() / "korvath.log").string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(testing_support::ReadFile((dir.path() / "korvath.log").string()).find("no screenshot"),
              std::string::npos);
}

} // namespace
