// A timed power-up lies on the ground for 10 s and blinks for the last 3: frame by frame, its sprite dims to 0.6
// for 0.2 s every 0.5 s from 7 s on, and the item is gone at 10 s.
#include "support/ShellFixture.h"

#include "content/templates/LootTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ui/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// Runs each timed power-up template through its whole life above a plain floor. One test records
// the moments at which the sprite dims and brightens and when the item disappears, the other
// checks where it comes to rest, its tag and its trigger. Both are repeated for each template in
// the list at the end.
class LootItem : public shell_testing::ShellFixture, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        content::RegisterLootTemplates();
        GameObject* ground = GameObject::Create("Ground");
        ground->SetTag("Platform");
        ground->SetLayer(engine::LayerMask::NameToLayer(content::kPlatformLayer));
        ground->transform().SetPosition({0.f, -2.65f, 0.f});
        // Half the height of 1 above the centre at -2.65 puts the top of the floor at y = -2.15.
        ground->AddComponent<engine::BoxCollider2D>()->SetSize({40.f, 1.f});
    }
};

TEST_P(LootItem, BlinksEveryHalfSecondFromSevenSecondsAndGoesAtTen) {
    const engine::WeakRef<GameObject> item = engine::Instantiate(GetParam(), {0.f, 0.f, 0.f});
    ASSERT_TRUE(item);
    const engine::WeakRef<engine::Sprite> sprite = item->GetComponent<engine::Sprite>();
    std::vector<float> dims, brightens;
    float gone = -1.f;
    bool dim = false;
    // Runs a second past the expected end, so an item that stays too long leaves gone at -1 and
    // fails without an endless loop.
    for (int frame = 1; frame <= static_cast<int>(11.f / kStep); ++frame) {
        Step();
        const float t = static_cast<float>(frame) * kStep;
        // Tested before the sprite is read, because the sprite goes away together with its item.
        if (!item) {
            gone = t;
            break;
        }
        const float alpha = sprite->color().a;
        ASSERT_TRUE(alpha == 1.f || alpha == 0.6f) << "alpha " << alpha << " at " << t;
        // Only changes are stored, and dim still holds the state of the frame before. At 7 s the
        // alpha falls to 0.6 and the time goes to dims; at 7.2 s it is 1 again and the time goes
        // to brightens.
        if ((alpha < 1.f) != dim) (dim ? brightens : dims).push_back(t);
        dim = alpha < 1.f;
    }
    EXPECT_NEAR(gone, 10.f, 2 * kStep);
    const std::vector<float> expected{7.f, 7.5f, 8.f, 8.5f, 9.f, 9.5f};
    // Equal sizes are required first, since the loop below indexes both lists.
    ASSERT_EQ(dims.size(), expected.size());
    ASSERT_EQ(brightens.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(dims[i], expected[i], 2 * kStep) << "blink " << i;
        EXPECT_NEAR(brightens[i] - dims[i], 0.2f, 2 * kStep) << "blink " << i;
    }
}

TEST_P(LootItem, LandsOnTheGroundAndOffersTheHeroATriggerUnderItsTag) {
    GameObject* item = engine::Instantiate(GetParam(), {0.f, 1.f, 0.f});
    Step(120);
    // The floor's top is at -2.15, so resting at -1.9 means the item's box reaches 0.25 below its
    // centre.
    EXPECT_NEAR(item->transform().position().y, -1.9f, 0.05f) << "rests on the ground, its box on the floor";
    const std::string tag = std::string(GetParam()) == content::kItemDefTemplate ? "Def" : "Dmg";
    EXPECT_EQ(item->tag(), tag);
    int triggers = 0;
    for (const auto* collider : item->GetComponents<engine::Collider2D>())
        triggers += collider->isTrigger();
    EXPECT_EQ(triggers, 1);
}

// The template name becomes the suffix of the test's name, and GoogleTest accepts only letters,
// digits and underscores there, so a new template in this list must keep to them.
INSTANTIATE_TEST_SUITE_P(PowerUps, LootItem, ::testing::Values(content::kItemDefTemplate, content::kItemDmgTemplate),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
