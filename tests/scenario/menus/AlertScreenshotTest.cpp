// An alert in a real window under a virtual display, which has no system message box: the game shows it
// itself, on the one dialog panel, with the alert's title, text and "OK", where a screenshot sees it.
#include "content/DialogStyle.h"
#include "support/RunKorvath.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> TextsOf(const std::string& report) {
    std::vector<std::string> texts;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("text ", 0) == 0) texts.push_back(line.substr(5));
    return texts;
}

uint32_t Packed(engine::Color c) {
    const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

TEST(AlertScreenshot, TheDefenseButtonAtLevelThreeShowsItsAlertOnTheGamesOwnDialog) {
    if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    const std::string png = (dir.path() / "shot.png").string();
    const std::string out = (dir.path() / "shot.out").string();
    const auto shot = testing_support::CaptureUnderXvfb("'" + std::string(LOOK_SCREENSHOT_BINARY) + "' alert '" + png +
                                                            "' '" + dir.str() + "' '" + out + "'",
                                                        png, (dir.path() / "look.log").string());
    ASSERT_TRUE(shot);
    const std::vector<std::string> texts = TextsOf(testing_support::ReadFile(out));
    for (const char* expected : {"Level required!", "OK"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected << " is not drawn";
    // The text wraps to the panel's width.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.rfind("Defense mode requires korvath", 0) == 0; }));
    // The panel across the middle of the screen, beside the title and below the text.
    using testing_support::Pixel;
    const uint32_t panel = Packed(content::style::ColorOf(content::style::Piece::Panel));
    for (const auto& [x, y] : {std::pair{350, 250}, std::pair{930, 250}, std::pair{350, 500}, std::pair{930, 500}})
        EXPECT_EQ(Pixel(*shot, x, y), panel) << "at " << x << ", " << y;
}

} // namespace
