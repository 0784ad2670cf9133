// Sprites by name from a collection, their drawing, and colour tweens through them.
#include "support/UiFixture.h"

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/Tint.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Scenario;
using ui_test::kCollection;
using ui_test::RecordingCanvas;

namespace {

// Registers a small sprite collection in a fresh scenario and checks what a sprite does with it:
// which names it takes, what it hands to a canvas, and how tweens change its tint. A recording
// canvas stands in for the screen, so the drawing checks read back the recorded calls. The
// collection has to be registered before a sprite is made from it. Refusals are read from the
// captured log.
TEST(Sprite, ANameOutsideTheCollectionIsLoggedAndThePictureStays) {
    Scenario world;
    ui_test::RegisterCollection();
    auto* sprite = GameObject::Create("s")->AddComponent<Sprite>(kCollection, "btn_music");
    // Moves off the name given at creation, so that a refused call falling back to the first
    // picture would show up below.
    EXPECT_TRUE(sprite->SetSprite("btn_music off"));
    struct Case {
        std::string collection, name, log;
    };
    const std::vector<Case> refused = {
        {kCollection, "btn_musik", "has no sprite \"btn_musik\""},
        {kCollection, "", "has no sprite \"\""},
        {"Nowhere", "btn", "no sprite collection named \"Nowhere\""},
    };
    for (const Case& c : refused) {
        Log::StartCapture();
        EXPECT_FALSE(sprite->SetSprite(c.collection, c.name));
        Log::StopCapture();
        EXPECT_TRUE(Log::CapturedContains(c.log)) << c.name;
        EXPECT_EQ(sprite->spriteName(), "btn_music off");
        EXPECT_EQ(sprite->collection(), kCollection);
    }
}

TEST(Sprite, DrawsARectangleInTheNameColourTimesTheTintLabelledWithTheNameInTheDebugViewOnly) {
    Scenario world;
    ui_test::RegisterCollection();
    GameObject* go = GameObject::Create("s");
    go->transform().SetPosition({1.f, 2.f});
    // The width comes out as 1.5 * |-2| = 3: the sign of a mirrored scale must not reach the
    // canvas as a negative size.
    go->transform().SetLocalScale({-2.f, 1.f, 1.f});
    go->transform().SetLocalRotation(30.f);
    auto* sprite = go->AddComponent<Sprite>(kCollection, "icon", Vector2{1.5f, 1.f});
    sprite->SetColor({1.f, 0.5f, 1.f, 0.5f});
    RecordingCanvas canvas;
    sprite->Draw(canvas);
    const auto fills = canvas.Of("fill");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].centre, (Vector2{1.f, 2.f}));
    EXPECT_EQ(fills[0].size, (Vector2{3.f, 1.f})) << "size times the scale, a mirrored scale as well";
    EXPECT_FLOAT_EQ(fills[0].rotation, 30.f);
    EXPECT_EQ(fills[0].color, Tint(ColorFromName("icon"), {1.f, 0.5f, 1.f, 0.5f}));
    EXPECT_EQ(fills[0].space, DrawSpace::World);
    EXPECT_TRUE(canvas.Of("text").empty()) << "the normal view names no sprite";
    canvas.SetDebugView(true);
    // The canvas keeps adding to its list, so the first drawing is dropped before the second one
    // is counted.
    canvas.draws.clear();
    sprite->Draw(canvas);
    const auto texts = canvas.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "icon");
    EXPECT_LE(texts[0].size.x, 0.3f);
}

TEST(Sprite, FadeAndColourTweensDriveTheTintOfSpritesAndTexts) {
    Scenario world;
    ui_test::RegisterCollection();
    GameObject* go = GameObject::Create("s");
    auto* sprite = go->AddComponent<Sprite>(kCollection, "btn");
    auto* text = go->AddComponent<TextMesh>("hit <color=red>crit</color>");
    Tween::Fade(sprite, 0.f, 0.5f);
    Tween::Tint(text, {0.f, 1.f, 0.f, 0.5f}, 0.5f);
    // Steps exactly the length of both tweens, so the checks see end values and not a point on the
    // way.
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(sprite->color().a, 0.f);
    EXPECT_EQ(text->color(), (Color{0.f, 1.f, 0.f, 0.5f}));
    // The last run keeps its own red but takes its alpha, 0.5, from the text's tint.
    EXPECT_FLOAT_EQ(text->runs().back().color.a, 0.5f) << "the coloured run fades with the text";
}

} // namespace
