// Each screen a player meets, in a real window under a virtual display: the normal view draws no sprite id or
// animation name, no play control covers the middle third of the screen, and the dialogs stand as one board
// over the fight.
#include "support/RunKorvath.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Frame {
    std::vector<std::string> texts;
    std::set<std::string> names;
    std::set<std::string> captions;
    struct Box {
        bool dialog;
        std::string object;
        float x0, x1;
    };
    std::vector<Box> boxes;
};

Frame Parse(const std::string& out) {
    Frame f;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("text ", 0) == 0) f.texts.push_back(line.substr(5));
        if (line.rfind("name ", 0) == 0) f.names.insert(line.substr(5));
        if (line.rfind("caption ", 0) == 0) f.captions.insert(line.substr(8));
        if (line.rfind("box ", 0) == 0) {
            std::istringstream b(line.substr(4));
            std::string kind;
            Frame::Box box;
            b >> kind >> box.object >> box.x0 >> box.x1;
            box.dialog = kind == "dialog";
            f.boxes.push_back(box);
        }
    }
    return f;
}

class LookScreenshot : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
        testing_support::FreshSaveWithTutorialDone(dir.str());
        const std::string png = (dir.path() / "shot.png").string();
        const std::string out = (dir.path() / "shot.out").string();
        shot = testing_support::CaptureUnderXvfb("'" + std::string(LOOK_SCREENSHOT_BINARY) + "' " + GetParam() + " '" +
                                                     png + "' '" + dir.str() + "' '" + out + "'",
                                                 png, (dir.path() / "look.log").string());
        frame = Parse(testing_support::ReadFile(out));
    }
    testing_support::TempDir dir;
    testing_support::Surface shot{nullptr, SDL_FreeSurface};
    Frame frame;
};

TEST_P(LookScreenshot, NamesNoSpriteOrAnimationAndKeepsTheMiddleThirdFreeOfControls) {
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    EXPECT_FALSE(frame.names.empty()) << "the report lists what is on the screen";
    // A localised caption may read like an id ("Gun" over the talent tree of guns); any other text may not.
    for (const std::string& text : frame.texts) {
        if (frame.captions.count(text)) continue;
        EXPECT_EQ(frame.names.count(text), 0u) << "\"" << text << "\" is a sprite id or an animation name";
    }
    const std::string screen = GetParam();
    if (screen == "menu" || screen == "map") return;
    int controls = 0;
    for (const Frame::Box& box : frame.boxes) {
        if (box.dialog) continue;
        ++controls;
        EXPECT_TRUE(box.x1 <= 1280.f / 3.f || box.x0 >= 2.f * 1280.f / 3.f)
            << box.object << " spans x " << box.x0 << " to " << box.x1;
    }
    // Under a dialog the pause button and the skills' covers may be gone; the thumb's controls stay.
    EXPECT_GE(controls, screen == "fight" ? 7 : 5) << "the play controls are there";
    if (screen == "fight") return;
    // The dialog's board: one colour from side to side across the middle, not the fight's sky and ground.
    using testing_support::Pixel;
    EXPECT_EQ(Pixel(*shot, 400, 330), Pixel(*shot, 880, 330)) << "one board over the middle";
    bool dialogBoxes = false;
    for (const Frame::Box& box : frame.boxes)
        dialogBoxes = dialogBoxes || box.dialog;
    EXPECT_TRUE(dialogBoxes) << "the dialog's buttons take taps";
}

INSTANTIATE_TEST_SUITE_P(Screens, LookScreenshot, ::testing::Values("menu", "map", "fight", "pause", "win", "lose"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
