// Floating numbers from their registered templates: the text by type, and the pulse, rise and
// self-destruction within their time.
#include "combat/TextmeshBlood.h"
#include "content/templates/CombatFeedbackTemplates.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Length of one scenario frame in seconds. The timing test adds it up per step, so the lifetimes
// it measures are whole multiples of it and its limits are widened by a frame or two.
constexpr float kStep = testing_support::Scenario::kStep;

class FloatingNumber : public ::testing::Test {
  protected:
    // The templates have to be registered before a test runs, because Show makes its numbers by
    // template path.
    void SetUp() override {
        GameManager::ResetToDefaults();
        content::RegisterCombatFeedbackTemplates();
    }
    // A number from TEMPLATE at AT, given BLOOD right after it is made, as its creators do.
    TextmeshBlood* Show(const std::string& path, int blood, engine::Vector3 at = {}) {
        // A path that gives no object is recorded as a failure here and comes back as null, so
        // callers assert on the result before they use it.
        engine::GameObject* go = engine::Instantiate(path, at);
        EXPECT_NE(go, nullptr) << path;
        auto* number = go ? go->GetComponent<TextmeshBlood>() : nullptr;
        if (number) number->blood = blood;
        return number;
    }
    testing_support::Scenario world;
};

TEST_F(FloatingNumber, TextByType) {
    engine::GameObject* coin = engine::GameObject::Create("Coin number");
    // Built directly instead of from a template path. With 1 as its second argument the same
    // amount reads "+ 250", where the plain template gives "250".
    content::BuildFloatingNumber(*coin, 1, "", engine::Color::yellow(), 0.4f);
    coin->GetComponent<TextmeshBlood>()->blood = 250;
    struct Case {
        TextmeshBlood* number;
        const char* text;
    };
    // The miss number is given 0 and still has to read "Miss", so its text can't come from the
    // amount.
    const Case cases[] = {
        {Show(content::kTextmeshBlood, 250), "250"},
        {Show(content::kTextmeshBloodCrit, 1375), "1375"},
        {Show(content::kTextMeshMiss, 0), "Miss"},
        {coin->GetComponent<TextmeshBlood>(), "+ 250"},
    };
    // The amounts are set after the objects are made, so the texts are compared only once a frame
    // has run.
    world.Step();
    for (const Case& c : cases) {
        ASSERT_NE(c.number, nullptr);
        EXPECT_EQ(c.number->textmeshblood->text(), c.text);
    }
}

TEST_F(FloatingNumber, PulsesRisesAndDestroysItselfWithinItsTime) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // Seeded before the number is made, so that the random times of a failing run can be had
        // again from the seed in the trace.
        engine::Random::InitState(seed);
        const engine::Vector3 start{2.f, 1.f, 0.f};
        TextmeshBlood* number = Show(content::kTextmeshBlood, 42, start);
        ASSERT_NE(number, nullptr);
        // Turns false once the object is destroyed. The raw pointers beside it don't, so they may
        // be followed only while this one holds.
        const engine::WeakRef<engine::GameObject> go(number->gameObject());
        engine::Transform* t = &go->transform();
        float smallest = 1.f, lastY = start.y;
        float lived = 0.f;
        // The limit of 3 s lies well above the longest life of 1.8 s. A number that never goes
        // ends the loop and fails the check below instead of hanging the test.
        while (go && lived < 3.f) {
            // Scale and height are read before the step, since the step may destroy the object.
            // After the loop they hold the values from the last frame on which it was still there.
            smallest = std::min(smallest, t->localScale().x);
            lastY = t->position().y;
            world.Step();
            lived += kStep;
        }
        EXPECT_FALSE(go);
        EXPECT_NEAR(smallest, 0.75f, 0.01f);
        // Pulse 0.4 to 0.8 s, 0.2 s of stillness, rise 0.5 to 0.8 s.
        EXPECT_GE(lived, 1.1f - kStep);
        // The longest life is 0.8 + 0.2 + 0.8 = 1.8 s, and the shortest 0.4 + 0.2 + 0.5 = 1.1 s.
        EXPECT_LE(lived, 1.8f + 2 * kStep);
        // The last frame it was seen on was a frame short of the top of its rise of 0.7 to 1.
        EXPECT_GE(lastY - start.y, 0.65f);
        EXPECT_LE(lastY - start.y, 1.1f);
        // A tween left running here would also carry over into the next seed's round.
        EXPECT_EQ(engine::Tween::ActiveCount(), 0);
    }
}

TEST_F(FloatingNumber, NumbersStartingOnTopOfEachOtherEndDrawnApartAndOneElsewhereStaysPut) {
    // Made in one frame, they start in order: each finds the ones before it and moves above them.
    TextmeshBlood* stacked[] = {Show(content::kTextmeshBlood, 111, {1.f, 0.f, 0.f}),
                                Show(content::kTextmeshBlood, 222, {1.f, 0.f, 0.f}),
                                Show(content::kTextmeshBlood, 333, {1.f, 0.f, 0.f})};
    TextmeshBlood* alone = Show(content::kTextmeshBlood, 444, {8.f, 0.f, 0.f});
    world.Step();
    // The comparisons are strict, so rectangles that merely share an edge don't count as
    // overlapping.
    const auto overlap = [](const engine::TextMesh::Rect& a, const engine::TextMesh::Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(stacked[i], nullptr);
        const engine::TextMesh& mine = *stacked[i]->textmeshblood;
        // Numbers are moved apart vertically only.
        EXPECT_EQ(mine.drawOffset().x, 0.f);
        // The first number has nothing before it to avoid, so it keeps its place, and there is no
        // lower neighbour to compare it with.
        if (i == 0) {
            EXPECT_EQ(mine.drawOffset().y, 0.f);
            continue;
        }
        EXPECT_GT(mine.drawOffset().y, stacked[i - 1]->textmeshblood->drawOffset().y);
        // Compared with every earlier number, not just the one directly below, since clearing the
        // neighbour alone would not rule out covering another.
        for (int j = 0; j < i; ++j)
            for (const auto& a : mine.LineRects())
                for (const auto& b : stacked[j]->textmeshblood->LineRects())
                    EXPECT_FALSE(overlap(a, b)) << "drawn over number " << j;
    }
    ASSERT_NE(alone, nullptr);
    // It starts last, after the three stacked ones, but 7 units to their right, so being late
    // alone must not move it.
    EXPECT_EQ(alone->textmeshblood->drawOffset().y, 0.f);
}

TEST_F(FloatingNumber, WithoutItsTextItStillGoes) {
    engine::GameObject* go = engine::GameObject::Create("Broken number");
    // Only the component is added, with no text for it to write to.
    go->AddComponent<TextmeshBlood>()->blood = 9;
    const engine::WeakRef<engine::GameObject> ref(go);
    engine::Log::StartCapture();
    world.Step();
    engine::Log::StopCapture();
    EXPECT_TRUE(engine::Log::CapturedContains("textmeshblood"));
    // With the first step this makes little more than a second, by which time the object must be
    // gone although it had nothing to show.
    world.StepSeconds(1.05f);
    EXPECT_FALSE(ref);
}

} // namespace
