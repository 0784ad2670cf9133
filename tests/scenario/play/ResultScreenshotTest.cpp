// The win dialog in a real window: the bot plays stage 0 to its end and the last frame shows the dialog.
#include "support/BuildPaths.h"
#include "support/RunKorvath.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Plays a fixed seed under a virtual display, then compares single pixels of the saved frame. No
// colour is written down here, only which points must match and which must differ.
TEST(ResultScreenshot, TheWinDialogStandsOverTheStageAfterTheBotWins) {
    if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    const std::string png = (dir.path() / "win.png").string();
    // The shot tests false when no picture came back, so it is asserted before it is dereferenced.
    const testing_support::Surface shot =
        testing_support::CaptureUnderXvfb("'" + testing_support::KorvathBinary() + "' --data-dir '" + dir.str() +
                                              "' --stage 0 --autoplay --seed 1 --screenshot '" + png + "'",
                                          png, (dir.path() / "korvath.log").string());
    ASSERT_TRUE(shot);
    const uint32_t sky = testing_support::Pixel(*shot, 640, 700);
    const uint32_t board = testing_support::Pixel(*shot, 320, 450);
    EXPECT_NE(board, sky) << "the dialog's board covers the middle of the screen";
    // The points at x = 320 and x = 960 both lie 320 pixels from x = 640, so at one height they
    // must fall on the same board.
    EXPECT_EQ(testing_support::Pixel(*shot, 320, 450), testing_support::Pixel(*shot, 960, 450))
        << "one board from side to side";
    EXPECT_NE(testing_support::Pixel(*shot, 400, 540), board) << "its buttons stand on it";
}

} // namespace
