// Every screen of the contact sheet in a real window, in each of the ten languages: no text leaves its box or
// the screen, no two texts a player can see run into each other, no picture lies over part of a text or of
// a button, and no text stays in English where the language has its own. Read from how the texts and pictures
// were laid out, not from pixels.
#include "content/AlertDialog.h"
#include "look/LayoutReport.h"
#include "platform/core/AssetsDir.h"
#include "platform/services/Localization.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kSlack = 1.5f; // pixels: rounding of positions
constexpr float kTouch = 2.f;  // texts that share less than this do not run into each other
constexpr float kHides = 0.9f; // a picture at least this opaque hides what is drawn under it
constexpr float kShows = 0.5f; // a picture at least this opaque is seen over what is drawn under it

using look::Laid;
using look::Page;
using look::Picture;
using look::Rect;
using look::Show;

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
                    const bool hidden = std::any_of(page.pictures.begin(), page.pictures.end(), [&](const Picture& c) {
                        return c.alpha >= kHides && c.order > a.order && Contains(c.rect, shared);
                    });
                    if (!hidden) faults.push_back(a.path + " " + Show(ra) + " runs into " + b.path + " " + Show(rb));
                }
        }
    // What is drawn under a window or wholly under an opaque picture is behind it: nothing there is seen as cut.
    const auto behind = [&](std::size_t order, const Rect& r) {
        return std::any_of(page.pictures.begin(), page.pictures.end(), [&](const Picture& c) {
            Rect shared, seen;
            return c.order > order && Meet(c.rect, screen, seen) &&
                   ((c.panel && c.alpha >= kShows && Meet(c.rect, r, shared)) ||
                    (c.alpha >= kHides && Contains(c.rect, r)));
        });
    };
    for (const Picture& p : page.pictures) {
        Rect seen;
        if (p.alpha < kShows || !Meet(p.rect, screen, seen) || behind(p.order, p.rect)) continue;
        // A picture over or under part of a text cuts it; one under the whole of it is its ground, one over the
        // whole of it a cover over what lies behind. A text on a picture's own object is its caption (a planet's
        // name over its round picture).
        for (const Laid& t : page.texts)
            for (const Rect& r : t.lines) {
                Rect shared;
                const bool grounded = std::any_of(page.pictures.begin(), page.pictures.end(), [&](const Picture& g) {
                    return g.alpha >= kHides && g.order > p.order && g.order < t.order && Contains(g.rect, r);
                });
                if (Meet(p.rect, r, shared) && !Contains(p.rect, r) && !behind(t.order, r) && !grounded &&
                    t.path.rfind(p.path + "/", 0) != 0)
                    faults.push_back(p.path + " " + Show(p.rect) + " cuts into " + t.path + " " + Show(r));
            }
        // Over the edge of a button is neither on it (an icon, a marker) nor over all of it.
        for (const Picture& b : page.pictures) {
            Rect shared;
            if (b.button && p.order > b.order && p.path.rfind(b.path + "/", 0) != 0 && Meet(p.rect, b.rect, shared) &&
                !Contains(p.rect, b.rect) && !Contains(b.rect, p.rect) && !behind(b.order, b.rect))
                faults.push_back(p.path + " " + Show(p.rect) + " lies over the edge of the button " + b.path + " " +
                                 Show(b.rect));
        }
    }
    return faults;
}

// Whether TEXT is TERM, or TERM and a number after it (a stage's or a wave's title).
bool Shows(const std::string& text, const std::string& term) {
    if (text.rfind(term, 0) != 0) return false;
    if (text.size() == term.size()) return true;
    return text[term.size()] == ' ' && text.size() > term.size() + 1 &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(term.size()) + 1, text.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The texts of a page that are a term in English where its language says it otherwise: the screen was built in
// English and only laid out again in the page's language. The stand-in for the system's alert box is the
// system's, in the device's language, as its text is.
std::vector<std::string> LeftInEnglish(const Page& page) {
    static const nlohmann::json english = [] {
        std::ifstream in(engine::AssetsDir() + "/lang/English.json");
        return nlohmann::json::parse(in, nullptr, false);
    }();
    std::vector<std::string> faults;
    if (page.language == "English" || !english.is_object()) return faults;
    for (const auto& [key, value] : english.items()) {
        if (!value.is_string()) continue;
        const std::string term = value.get<std::string>();
        if (term.empty() || engine::Localization::TermIn(page.language, key) == term) continue;
        for (const Laid& t : page.texts)
            if (t.path.rfind(content::kAlertDialogName, 0) != 0 && Shows(t.text, term))
                faults.push_back(t.path + " \"" + t.text + "\" (" + key + ") is in English");
    }
    return faults;
}

class TextLayout : public look::ScreenTest {};

TEST_P(TextLayout, NoTextLeavesItsBoxOrRunsIntoAnotherInAnyLanguage) {
    testing_support::TempDir dir;
    const std::string screen = GetParam();
    const std::vector<Page> pages = look::DrawInEveryLanguage(screen, dir.path().string());
    ASSERT_EQ(pages.size(), engine::Localization::LanguageNames().size());
    for (const Page& page : pages) {
        EXPECT_FALSE(page.texts.empty()) << page.language;
        for (const std::string& fault : Faults(page))
            ADD_FAILURE() << screen << " in " << page.language << ": " << fault;
        for (const std::string& fault : LeftInEnglish(page))
            ADD_FAILURE() << screen << " in " << page.language << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextLayout,
                         ::testing::Values("title", "loading", "alert", "stagemap", "planet", "shop-weapons",
                                           "shop-guns", "shop-skins", "shop-pets", "shop-dialog", "talents", "signs",
                                           "missions", "calendar", "gift", "settings", "language", "language-confirm",
                                           "talent-reset", "name", "login", "save-load", "defense-window", "coop-lobby",
                                           "coop-match", "pvp", "arena", "arena-emotes", "arena-win", "defense",
                                           "defense-run", "castle-panel", "fight", "pause", "win", "lose", "boss",
                                           "black-hole"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
