// Text meshes: UTF-8 checks, colour runs following the text colour, and how lines and runs are drawn.
#include "support/UiFixture.h"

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

} // namespace
