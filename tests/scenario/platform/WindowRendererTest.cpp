// The window under a virtual display, whose only OpenGL is Mesa's software one: SDL's software renderer draws,
// the picture is the one OpenGL draws, and frames come no faster than 60 a second.
#include "support/BuildPaths.h"
#include "support/RunKorvath.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using testing_support::ReadFile;
using testing_support::Surface;

class WindowRenderer : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    }
    // The fight screen of the look's program (a fixed step, so both runs draw the same frame), with ENV before
    // the program; its log in LOG.
    Surface Fight(const testing_support::TempDir& dir, const std::string& env, std::string& log) {
        testing_support::FreshSaveWithTutorialDone(dir.str());
        const std::string png = (dir.path() / "fight.png").string();
        const std::string logPath = (dir.path() / "look.log").string();
        Surface shot =
            testing_support::CaptureUnderXvfb(env + " '" + std::string(LOOK_SCREENSHOT_BINARY) + "' fight '" + png +
                                                  "' '" + dir.str() + "' '" + (dir.path() / "fight.out").string() + "'",
                                              png, logPath);
        log = ReadFile(logPath);
        return shot;
    }
};

TEST_F(WindowRenderer, TheSoftwareRendererDrawsThePictureOpenGlDraws) {
    testing_support::TempDir softwareDir, openGlDir;
    std::string softwareLog, openGlLog;
    const Surface software = Fight(softwareDir, "env", softwareLog);
    const Surface openGl = Fight(openGlDir, "env SDL_RENDER_DRIVER=opengl", openGlLog);
    ASSERT_TRUE(software && openGl);
    EXPECT_NE(softwareLog.find("drawing with the software renderer"), std::string::npos) << softwareLog;
    EXPECT_NE(openGlLog.find("drawing with the opengl renderer"), std::string::npos) << "SDL_RENDER_DRIVER is obeyed\n"
                                                                                     << openGlLog;
    ASSERT_EQ(software->w, openGl->w);
    ASSERT_EQ(software->h, openGl->h);
    // Edges may differ by a pixel (rows of pixels against triangles, texture filtering); nothing else may.
    int differing = 0;
    for (int y = 0; y < software->h; ++y)
        for (int x = 0; x < software->w; ++x) {
            const uint32_t a = testing_support::Pixel(*software, x, y), b = testing_support::Pixel(*openGl, x, y);
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most,
                                std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
            if (most > 48) ++differing;
        }
    EXPECT_LT(differing, software->w * software->h / 100) << "pixels that differ clearly";
}

TEST_F(WindowRenderer, TheGameWaitsOutTheRestOfEachSixtiethOfASecondAndReportsItsWindowFrames) {
    testing_support::TempDir dir;
    const std::string png = (dir.path() / "shot.png").string(), report = (dir.path() / "report.json").string();
    const std::string logPath = (dir.path() / "korvath.log").string();
    constexpr int kFrames = 60;
    const Surface shot = testing_support::CaptureUnderXvfb("'" + testing_support::KorvathBinary() + "' --data-dir '" +
                                                               dir.str() + "' --frames " + std::to_string(kFrames) +
                                                               " --screenshot '" + png + "' --report '" + report + "'",
                                                           png, logPath);
    ASSERT_TRUE(shot);
    EXPECT_NE(ReadFile(logPath).find("drawing with the software renderer"), std::string::npos) << ReadFile(logPath);
    const nlohmann::json json = nlohmann::json::parse(ReadFile(report));
    for (const char* field : {"windowFrameMicros", "framePeriodMicros"}) {
        const nlohmann::json& f = json.at(field);
        EXPECT_GT(f.at("mean").get<double>(), 0.0) << field;
        EXPECT_LE(f.at("p50").get<double>(), f.at("p99").get<double>()) << field;
        EXPECT_LE(f.at("p99").get<double>(), f.at("max").get<double>()) << field;
    }
    // A frame of the loading screen takes a few milliseconds; without the wait they would come hundreds a second.
    // The wait never ends early, so this holds however slow the machine.
    EXPECT_GE(json["framePeriodMicros"]["mean"].get<double>(), 0.9 * 1e6 / 60.0);
}

} // namespace
