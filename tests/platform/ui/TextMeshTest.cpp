// Text meshes: UTF-8 checks, colour runs following the text colour, how lines and runs are drawn, and a layout that
// follows the room a moving text has.
#include "support/UiFixture.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/ui/TextMesh.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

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

// A text that moves and fades is laid out as a new one standing there in that colour would be: a rising number keeps
// its lines while they fit, and shrinks at the edge of the screen, where they do not.
TEST(TextMesh, AMovingTextIsLaidOutAsAFreshOneWhereItStands) {
    Scenario world;
    GameObject* go = GameObject::Create("t");
    auto* text = go->AddComponent<TextMesh>("Hello world", 20.f);
    text->SetDrawSpace(DrawSpace::Ui);
    struct Case {
        Vector2 at;
        bool fullSize;
    };
    const Case cases[] = {{{0.f, 0.f}, true},     {{0.f, 200.f}, true},  {{0.f, 300.f}, true},
                          {{630.f, 0.f}, false},  {{0.f, 300.f}, true},  {{0.f, 355.f}, false},
                          {{-630.f, 0.f}, false}, {{-100.f, 0.f}, true}, {{0.f, 0.f}, true}};
    float alpha = 1.f;
    for (const Case& c : cases) {
        go->transform().SetPosition({c.at.x, c.at.y, 0.f});
        alpha -= 0.1f;
        text->SetColor({1.f, 1.f, 1.f, alpha});
        GameObject* fresh = GameObject::Create("fresh");
        fresh->transform().SetPosition({c.at.x, c.at.y, 0.f});
        auto* same = fresh->AddComponent<TextMesh>("Hello world", 20.f);
        same->SetDrawSpace(DrawSpace::Ui);
        same->SetColor({1.f, 1.f, 1.f, alpha});
        const std::vector<TextMesh::Rect> rects = text->LineRects(), freshRects = same->LineRects();
        ASSERT_EQ(rects.size(), freshRects.size()) << c.at.x << ", " << c.at.y;
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].min, freshRects[i].min) << c.at.x << ", " << c.at.y;
            EXPECT_EQ(rects[i].max, freshRects[i].max) << c.at.x << ", " << c.at.y;
        }
        const TextMesh::Layout& moved = text->LaidOut();
        const TextMesh::Layout& laid = same->LaidOut();
        EXPECT_EQ(moved.size == 20.f, c.fullSize) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(moved.size, laid.size) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(moved.cut, laid.cut) << c.at.x << ", " << c.at.y;
        ASSERT_EQ(moved.lines.size(), laid.lines.size()) << c.at.x << ", " << c.at.y;
        for (size_t i = 0; i < laid.lines.size(); ++i) {
            EXPECT_EQ(moved.lines[i].width, laid.lines[i].width) << c.at.x << ", " << c.at.y;
            ASSERT_FALSE(moved.lines[i].runs.empty());
            EXPECT_EQ(moved.lines[i].runs[0].color.a, alpha) << "drawn in the colour it has now";
        }
        Destroy(fresh);
    }
}

} // namespace
