// Text meshes: UTF-8 checks, colour runs following the text colour, how lines and runs are drawn, a layout that
// follows the room a moving text has, and world texts at the screen's edges moved inside it whole.
#include "support/UiFixture.h"

#include "platform/core/Camera.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/ScreenSpace.h"
#include "platform/ui/TextMesh.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::Scenario;
using ui_test::RecordingCanvas;

namespace {

TEST(TextMesh, TextThatIsNotUtf8IsRefusedAndTheOldTextStays) {
    Scenario world;
    auto* text = GameObject::Create("t")->AddComponent<TextMesh>("start");
    const std::vector<std::string> valid = {
        "", "abc", "caf\xc3\xa9", "\xe4\xb8\xad\xe6\x96\x87", "\xf0\x9f\x98\x80", "\xe0\xb8\x81"};
    for (const std::string& s : valid)
        EXPECT_TRUE(text->SetText(s)) << s;
    text->SetText("start");
    const std::vector<std::string> invalid = {"\xff",
                                              "a\x80",
                                              "\xc0\xaf" /* overlong */,
                                              "\xe0\x80\xaf" /* overlong */,
                                              "\xed\xa0\x80" /* surrogate */,
                                              "\xe2\x82" /* cut short */,
                                              "\xf4\x90\x80\x80" /* past U+10FFFF */,
                                              "\xc3"};
    for (const std::string& s : invalid) {
        Log::StartCapture();
        EXPECT_FALSE(text->SetText(s));
        Log::StopCapture();
        EXPECT_TRUE(Log::CapturedContains("not valid UTF-8"));
        EXPECT_EQ(text->text(), "start");
    }
}

TEST(TextMesh, RunsFollowTheTextColour) {
    Scenario world;
    auto* text = GameObject::Create("t")->AddComponent<TextMesh>("a<color=red>b</color>");
    text->SetColor({0.f, 0.f, 1.f, 0.25f});
    ASSERT_EQ(text->runs().size(), 2u);
    EXPECT_EQ(text->runs()[0].color, (Color{0.f, 0.f, 1.f, 0.25f}));
    EXPECT_EQ(text->runs()[1].color, (Color{1.f, 0.f, 0.f, 0.25f}));
}

TEST(TextMesh, LinesStackDownAndRunsOfALineGoLeftToRight) {
    Scenario world;
    GameObject* go = GameObject::Create("t");
    go->transform().SetPosition({2.f, 1.f});
    go->transform().SetLocalScale({2.f, 2.f, 1.f});
    auto* text = go->AddComponent<TextMesh>("Gold: <color=yellow>12</color>\nend", 0.5f);
    text->SetDrawSpace(DrawSpace::Ui);
    text->SetAlignment(TextAlign::Right);
    RecordingCanvas canvas;
    text->Draw(canvas);
    const auto texts = canvas.Of("text");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Gold: ");
    EXPECT_EQ(texts[1].text, "12");
    EXPECT_EQ(texts[2].text, "end");
    for (const auto& d : texts) {
        EXPECT_EQ(d.space, DrawSpace::Ui);
        EXPECT_FLOAT_EQ(d.size.x, 1.f) << "character size times scale";
    }
    EXPECT_LT(texts[0].centre.x, texts[1].centre.x);
    EXPECT_LT(texts[1].centre.x, 2.f) << "right-aligned runs end at the anchor";
    EXPECT_EQ(texts[1].color, (Color{1.f, 1.f, 0.f, 1.f}));
    EXPECT_EQ(texts[0].centre.y, texts[1].centre.y);
    EXPECT_GT(texts[0].centre.y, 1.f);
    EXPECT_LT(texts[2].centre.y, 1.f);
    EXPECT_FLOAT_EQ(texts[0].centre.y + texts[2].centre.y, 2.f) << "the block is centred on the object";
    EXPECT_EQ(texts[2].align, TextAlign::Right) << "a one-colour line keeps the alignment";
    EXPECT_FLOAT_EQ(texts[2].centre.x, 2.f);

    go->SetActive(false);
    canvas.draws.clear();
    text->Draw(canvas);
    EXPECT_TRUE(canvas.draws.empty()) << "an inactive text draws nothing";
}

// A text that moves, scales and fades is laid out as a new one standing there in that size and colour would be: a
// rising number keeps its lines while they fit, and shrinks at the edge of the screen, where they do not.
TEST(TextMesh, AMovingTextIsLaidOutAsAFreshOneWhereItStands) {
    Scenario world;
    GameObject* go = GameObject::Create("t");
    auto* text = go->AddComponent<TextMesh>("Hello world", 20.f);
    text->SetDrawSpace(DrawSpace::Ui);
    // Just inside the screen's edges, where the lines have no room.
    const ScreenSpace screen = ScreenSpace::Of(DrawSpace::Ui);
    const Vector2 corner = screen.FromScreen({static_cast<float>(Screen::width), 0.f});
    const float right = corner.x - 2.f, top = corner.y - 2.f;
    struct Case {
        Vector2 at;
        float scale;
        bool fullSize;
    };
    const Case cases[] = {{{0.f, 0.f}, 1.f, true},      {{0.f, top / 2.f}, 1.3f, true}, {{0.f, top / 1.5f}, 0.8f, true},
                          {{right, 0.f}, 1.f, false},   {{0.f, top / 1.5f}, 1.f, true}, {{0.f, top}, 1.f, false},
                          {{-right, 0.f}, 1.2f, false}, {{-10.f, 0.f}, 1.2f, true},     {{0.f, 0.f}, 1.f, true}};
    float alpha = 1.f;
    for (const Case& c : cases) {
        const std::string where =
            std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + " x" + std::to_string(c.scale);
        go->transform().SetPosition({c.at.x, c.at.y, 0.f});
        go->transform().SetLocalScale({c.scale, c.scale, 1.f});
        alpha -= 0.1f;
        text->SetColor({1.f, 1.f, 1.f, alpha});
        GameObject* fresh = GameObject::Create("fresh");
        fresh->transform().SetPosition({c.at.x, c.at.y, 0.f});
        fresh->transform().SetLocalScale({c.scale, c.scale, 1.f});
        auto* same = fresh->AddComponent<TextMesh>("Hello world", 20.f);
        same->SetDrawSpace(DrawSpace::Ui);
        same->SetColor({1.f, 1.f, 1.f, alpha});
        const std::vector<TextMesh::Rect> rects = text->LineRects(), freshRects = same->LineRects();
        ASSERT_EQ(rects.size(), freshRects.size()) << where;
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].min, freshRects[i].min) << where;
            EXPECT_EQ(rects[i].max, freshRects[i].max) << where;
        }
        const TextMesh::Layout& moved = text->LaidOut();
        const TextMesh::Layout& laid = same->LaidOut();
        EXPECT_EQ(moved.size == 20.f * c.scale, c.fullSize) << where;
        EXPECT_EQ(moved.size, laid.size) << where;
        EXPECT_EQ(moved.cut, laid.cut) << where;
        ASSERT_EQ(moved.lines.size(), laid.lines.size()) << where;
        for (size_t i = 0; i < laid.lines.size(); ++i) {
            EXPECT_EQ(moved.lines[i].width, laid.lines[i].width) << where;
            ASSERT_EQ(moved.lines[i].runs.size(), laid.lines[i].runs.size()) << where;
            for (size_t r = 0; r < laid.lines[i].runs.size(); ++r)
                EXPECT_EQ(moved.lines[i].runs[r].color, laid.lines[i].runs[r].color) << "in the colour it has now";
        }
        Destroy(fresh);
    }
}

// A number over an enemy at the side of the screen is drawn whole, on one line at its full size, moved inside the
// screen: squeezed by the edge it would break into a column of digits. One rising off the top is left to go (held
// there, the numbers of a fight would pile up along the edge), one wholly off the screen stays where it is, a text
// wider than the screen still wraps to fit it, and a moving one is laid out as a fresh one.
TEST(TextMesh, AWorldTextAtTheScreensEdgeIsMovedInsideItWhole) {
    Scenario world;
    const ScreenSpace screen = ScreenSpace::Of(DrawSpace::World);
    const Vector2 low = screen.FromScreen({0.f, static_cast<float>(Screen::height)}),
                  high = screen.FromScreen({static_cast<float>(Screen::width), 0.f});
    GameObject* go = GameObject::Create("moving");
    auto* moving = go->AddComponent<TextMesh>("1375", 0.5f);
    const std::string wide(80, 'W');
    struct Case {
        const char* name;
        Vector2 at;
        TextAlign align;
        std::string text;
        bool inside, oneLine, moved;
    };
    const Case cases[] = {
        {"in the middle", {0.f, 0.f}, TextAlign::Center, "1375", true, true, false},
        {"at the right edge", {high.x - 0.05f, 0.f}, TextAlign::Center, "1375", true, true, true},
        {"at the left edge", {low.x + 0.05f, 0.f}, TextAlign::Center, "+ 250", true, true, true},
        {"rising off the top", {0.f, high.y - 0.02f}, TextAlign::Center, "Miss", false, true, false},
        {"at the bottom", {0.f, low.y + 0.02f}, TextAlign::Center, "Miss", true, true, true},
        {"in the bottom right corner", {high.x - 0.1f, low.y + 0.05f}, TextAlign::Center, "1375", true, true, true},
        {"left-aligned at the right edge", {high.x - 0.3f, 0.f}, TextAlign::Left, "1375", true, true, true},
        {"right-aligned at the left edge", {low.x + 0.3f, 0.f}, TextAlign::Right, "1375", true, true, true},
        {"just past the right edge", {high.x + 0.1f, 0.f}, TextAlign::Center, "1375", true, true, true},
        {"far off the screen", {high.x + 10.f, 0.f}, TextAlign::Center, "1375", false, true, false},
        {"wider than the screen", {high.x - 0.5f, 0.f}, TextAlign::Center, wide, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* fresh = GameObject::Create("fresh");
        auto* text = fresh->AddComponent<TextMesh>(c.text, 0.5f);
        for (TextMesh* t : {text, moving}) {
            t->transform()->SetPosition({c.at.x, c.at.y, 0.f});
            t->SetText(c.text);
            t->SetAlignment(c.align);
        }
        const TextMesh::Layout& laid = text->LaidOut();
        EXPECT_EQ(laid.lines.size() == 1, c.oneLine);
        if (c.oneLine) {
            EXPECT_EQ(laid.size, 0.5f) << "a short text keeps its size";
        }
        EXPECT_EQ(laid.shift.x != 0.f || laid.shift.y != 0.f, c.moved);
        const std::vector<TextMesh::Rect> rects = text->LineRects(), movedRects = moving->LineRects();
        ASSERT_FALSE(rects.empty());
        for (const TextMesh::Rect& r : rects) {
            const bool inside = r.min.x >= low.x && r.max.x <= high.x && r.min.y >= low.y && r.max.y <= high.y;
            EXPECT_EQ(inside, c.inside) << r.min.x << "," << r.min.y << " to " << r.max.x << "," << r.max.y;
        }
        ASSERT_EQ(movedRects.size(), rects.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(movedRects[i].min, rects[i].min);
            EXPECT_EQ(movedRects[i].max, rects[i].max);
        }
        RecordingCanvas canvas;
        text->Draw(canvas);
        const auto drawn = canvas.Of("text");
        ASSERT_EQ(drawn.size(), rects.size());
        const TextMesh::Rect& first = rects[0];
        EXPECT_FLOAT_EQ(drawn[0].centre.x, c.align == TextAlign::Left    ? first.min.x
                                           : c.align == TextAlign::Right ? first.max.x
                                                                         : (first.min.x + first.max.x) / 2.f)
            << "drawn where it is laid out";
        EXPECT_FLOAT_EQ(drawn[0].centre.y, (first.min.y + first.max.y) / 2.f);
        Destroy(fresh);
    }
}

// An interface text stays where it was placed: at the screen's edge, with a sliver of room, it wraps letter by
// letter and is cut short, also where a line break leaves a run of a colour with nothing in it.
TEST(TextMesh, AnInterfaceTextInASliverOfRoomIsCutShortWithoutFault) {
    Scenario world;
    const ScreenSpace screen = ScreenSpace::Of(DrawSpace::Ui);
    const Vector2 topRight = screen.FromScreen({static_cast<float>(Screen::width), 0.f});
    int cut = 0;
    for (const char* value : {"+ 98", "<color=yellow>+</color> 98"})
        for (int column = 1; column <= 40; ++column)
            for (int row = 1; row <= 40; ++row) {
                GameObject* go = GameObject::Create("sliver");
                go->transform().SetPosition(
                    {topRight.x - 0.15f * static_cast<float>(column), topRight.y - 2.f * static_cast<float>(row), 0.f});
                auto* text = go->AddComponent<TextMesh>(value, 26.f);
                text->SetDrawSpace(DrawSpace::Ui);
                const TextMesh::Layout& laid = text->LaidOut();
                EXPECT_FALSE(laid.lines.empty());
                EXPECT_EQ(laid.shift, Vector2{}) << "an interface text is not moved";
                if (laid.cut) ++cut;
                Destroy(go);
            }
    EXPECT_GT(cut, 0) << "texts this near the edge are cut short";
}

} // namespace
