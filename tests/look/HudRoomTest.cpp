// The play screens in a real window, in each of the ten languages: the pieces of the interface (the hero's level,
// bars and potions, the stage's title, the castle's level and bar, the fighter's bars, the intro card, the arena's
// clock, side markers and pots) stand a finger's width apart or one on the other, never a sliver apart, where they
// read as one crowded piece. Read from how the texts and pictures were laid out, not from pixels.
#include "look/LayoutReport.h"
#include "platform/services/Localization.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using look::Page;
using look::Rect;

// Less than this between two pieces crowds them.
constexpr float kRoom = 14.f;
constexpr float kShows = 0.5f; // a picture at least this opaque is seen

struct Element {
    Rect rect;
    std::string path;
};

// The piece an element belongs to: the first object of its path, a row of like ones (the side markers "Red0",
// "Red1") as one. The driver's experience bar is the second line of the hero's bars, the arena's pots the second
// line of its clock.
std::string PieceOf(const std::string& path) {
    if (path == "UIGamePlay/ExpBar") return "HUD";
    if (path == "Pots") return "Clock";
    const std::string first = path.substr(0, path.find('/'));
    return first.substr(0, first.find_last_not_of("0123456789") + 1);
}

// The distance between two rectangles that do not meet; 0 when they do.
float Apart(const Rect& a, const Rect& b) {
    const float dx = std::max({b.x0 - a.x1, a.x0 - b.x1, 0.f}), dy = std::max({b.y0 - a.y1, a.y0 - b.y1, 0.f});
    return std::hypot(dx, dy);
}

std::vector<std::string> Crowded(const Page& page) {
    std::vector<Element> all;
    for (const look::Laid& t : page.texts)
        for (const Rect& r : t.lines)
            all.push_back({r, t.path});
    for (const look::Picture& p : page.pictures)
        if (p.alpha >= kShows) all.push_back({p.rect, p.path});
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Element &a = all[i], &b = all[j];
            const float apart = Apart(a.rect, b.rect);
            if (PieceOf(a.path) != PieceOf(b.path) && apart > 0.f && apart < kRoom)
                faults.push_back(a.path + " " + look::Show(a.rect) + " stands " + std::to_string(apart) + " px from " +
                                 b.path + " " + look::Show(b.rect));
        }
    return faults;
}

class HudRoom : public look::ScreenTest {};

TEST_P(HudRoom, ThePiecesOfThePlayScreenStandApartInAnyLanguage) {
    testing_support::TempDir dir;
    const std::string screen = GetParam();
    const std::vector<Page> pages = look::DrawInEveryLanguage(screen, dir.path().string());
    ASSERT_EQ(pages.size(), engine::Localization::LanguageNames().size());
    for (const Page& page : pages) {
        EXPECT_FALSE(page.pictures.empty()) << page.language;
        for (const std::string& fault : Crowded(page))
            ADD_FAILURE() << screen << " in " << page.language << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, HudRoom,
                         ::testing::Values("defense", "defense-run", "castle-panel", "coop-match", "arena",
                                           "arena-emotes", "fight", "boss", "black-hole"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
