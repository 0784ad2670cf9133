// Every screen of the contact sheet in a real window, in each of the ten languages: no text leaves its box or
// the screen, and no two texts a player can see run into each other. Read from how the texts were laid out,
// not from pixels.
#include "platform/services/Localization.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kSlack = 1.5f; // pixels: rounding of positions
constexpr float kTouch = 2.f;  // texts that share less than this do not run into each other

struct Rect {
    float x0, y0, x1, y1;
};

struct Laid {
    std::size_t order;
    bool own;
    Rect box;
    std::vector<Rect> lines;
    std::string path;
};
struct Cover {
    std::size_t order;
    Rect rect;
};
struct Page {
    std::string language;
    std::vector<Laid> texts;
    std::vector<Cover> covers;
};

std::vector<Page> Read(const std::string& report) {
    std::vector<Page> pages;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        std::string kind;
        l >> kind;
        if (kind == "language") {
            pages.emplace_back();
            l >> pages.back().language;
        } else if (kind == "layout" && !pages.empty()) {
            Laid t;
            int own = 0;
            std::size_t n = 0;
            l >> t.order >> own >> t.box.x0 >> t.box.y0 >> t.box.x1 >> t.box.y1 >> n;
            t.own = own != 0;
            for (std::size_t i = 0; i < n; ++i) {
                Rect r;
                l >> r.x0 >> r.y0 >> r.x1 >> r.y1;
                t.lines.push_back(r);
            }
            l >> t.path;
            pages.back().texts.push_back(t);
        } else if (kind == "cover" && !pages.empty()) {
            Cover c;
            l >> c.order >> c.rect.x0 >> c.rect.y0 >> c.rect.x1 >> c.rect.y1;
            pages.back().covers.push_back(c);
        }
    }
    return pages;
}

bool Inside(const Rect& r, const Rect& box) {
    return r.x0 >= box.x0 - kSlack && r.x1 <= box.x1 + kSlack && r.y0 >= box.y0 - kSlack && r.y1 <= box.y1 + kSlack;
}

bool Contains(const Rect& outer, const Rect& r) {
    return r.x0 >= outer.x0 && r.x1 <= outer.x1 && r.y0 >= outer.y0 && r.y1 <= outer.y1;
}

// Where two rectangles share more than a sliver.
bool Meet(const Rect& a, const Rect& b, Rect& shared) {
    shared = {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return shared.x1 - shared.x0 > kTouch && shared.y1 - shared.y0 > kTouch;
}

std::string Show(const Rect& r) {
    std::ostringstream s;
    s << "(" << r.x0 << "," << r.y0 << ")-(" << r.x1 << "," << r.y1 << ")";
    return s.str();
}

// Every fault of one page.
std::vector<std::string> Faults(const Page& page) {
    const Rect screen{0.f, 0.f, 1280.f, 720.f};
    std::vector<std::string> faults;
    for (const Laid& t : page.texts)
        for (const Rect& r : t.lines) {
            if (t.own && !Inside(r, t.box)) faults.push_back(t.path + " " + Show(r) + " leaves its box " + Show(t.box));
            // A text wholly off the screen (a world label far away) is not shown at all.
            Rect shared;
            if (Meet(r, screen, shared) && !Inside(r, screen))
                faults.push_back(t.path + " " + Show(r) + " leaves the screen");
        }
    for (std::size_t i = 0; i < page.texts.size(); ++i)
        for (std::size_t j = i + 1; j < page.texts.size(); ++j) {
            const Laid &a = page.texts[i], &b = page.texts[j];
            for (const Rect& ra : a.lines)
                for (const Rect& rb : b.lines) {
                    Rect shared, seen;
                    if (!Meet(ra, rb, shared) || !Meet(shared, screen, seen)) continue;
                    // A picture drawn over the lower one hides it there.
                    const bool hidden = std::any_of(page.covers.begin(), page.covers.end(), [&](const Cover& c) {
                        return c.order > a.order && Contains(c.rect, shared);
                    });
                    if (!hidden) faults.push_back(a.path + " " + Show(ra) + " runs into " + b.path + " " + Show(rb));
                }
        }
    return faults;
}

std::string Languages() {
    std::string list;
    for (const std::string& name : engine::Localization::LanguageNames())
        list += (list.empty() ? "" : ",") + name;
    return list;
}

class TextLayout : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    }
};

TEST_P(TextLayout, NoTextLeavesItsBoxOrRunsIntoAnotherInAnyLanguage) {
    testing_support::TempDir dir;
    const std::string screen = GetParam();
    const std::string png = (dir.path() / "screen.png").string(), report = (dir.path() / "report.txt").string();
    std::filesystem::create_directories(dir.path() / "data");
    const auto picture = testing_support::CaptureUnderXvfb(std::string("'") + LOOK_SCREENSHOT_BINARY + "' " + screen +
                                                               " '" + png + "' '" + (dir.path() / "data").string() +
                                                               "' '" + report + "' " + Languages(),
                                                           png, (dir.path() / "log.txt").string());
    ASSERT_TRUE(picture);
    const std::vector<Page> pages = Read(testing_support::ReadFile(report));
    ASSERT_EQ(pages.size(), engine::Localization::LanguageNames().size());
    for (const Page& page : pages) {
        EXPECT_FALSE(page.texts.empty()) << page.language;
        for (const std::string& fault : Faults(page))
            ADD_FAILURE() << screen << " in " << page.language << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextLayout,
                         ::testing::Values("title", "stagemap", "planet", "shop-weapons", "shop-guns", "shop-skins",
                                           "shop-pets", "shop-dialog", "talents", "signs", "missions", "calendar",
                                           "gift", "settings", "language", "name", "login", "defense-window",
                                           "coop-lobby", "defense", "defense-run", "castle-panel", "fight", "pause",
                                           "win", "lose", "boss", "black-hole"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
