#pragma once
// What look_screenshot wrote of one screen: per language, how each text was laid out and each interface picture,
// in screen pixels (y down) and draw order.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace look {

struct Rect {
    float x0, y0, x1, y1;
};

struct Laid {
    std::size_t order;
    bool own;
    Rect box;
    std::vector<Rect> lines;
    std::string path;
    std::string text; // its lines joined by spaces
};
struct Picture {
    std::size_t order;
    float alpha;
    bool button; // the face of a button
    bool panel;  // takes the taps over it: what lies under it is behind a window
    Rect rect;
    std::string path;
};
struct Page {
    std::string language;
    std::vector<Laid> texts;
    std::vector<Picture> pictures;
};

std::vector<Page> ReadLayoutReport(const std::string& report);

// The pages of SCREEN drawn in a window under a virtual display, built anew in each of LANGUAGES from the game's
// start, in the temporary folder DIR; empty when any could not be drawn.
std::vector<Page> DrawScreen(const std::string& screen, const std::string& dir,
                             const std::vector<std::string>& languages);

// SCREEN drawn in every language of the game, a page each, in the temporary folder DIR.
std::vector<Page> DrawInEveryLanguage(const std::string& screen, const std::string& dir);

std::string Show(const Rect& r);

// A test of one screen, named by its parameter; skipped where no virtual display can be started.
class ScreenTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override;
};

} // namespace look
