// What a player sees of a run at its start and end: the defense field with its castle and slots on screen, the
// outfits enemies wear drawn where their skeletons say, and the result ribbon that plays its entry, then idles.
#include "content/scenes/DefenseScene.h"
#include "content/scenes/GamePlayScene.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemySkeletonRules.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/Camera.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Sprite.h"
#include "play/CompleteWinLose.h"
#include "play/SystemWinController.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using G = GameManager;

// Keeps the filled boxes a frame draws.
class BoxRecorder : public engine::Canvas {
  public:
    struct Box {
        engine::DrawSpace space;
        engine::Vector2 center, size;
        engine::Color color;
    };
    std::vector<Box> boxes;

    void FillRect(engine::DrawSpace space, engine::Vector2 center, engine::Vector2 size, float,
                  engine::Color color) override {
        boxes.push_back({space, center, size, color});
    }
    void StrokeRect(engine::DrawSpace, engine::Vector2, engine::Vector2, float, engine::Color) override {}
    void Line(engine::DrawSpace, engine::Vector2, engine::Vector2, float, engine::Color) override {}
    void Circle(engine::DrawSpace, engine::Vector2, float, engine::Color, bool) override {}
    void Polygon(engine::DrawSpace, std::span<const engine::Vector2>, engine::Color) override {}
    void Text(engine::DrawSpace, engine::Vector2, const std::string&, float, engine::Color,
              engine::TextAlign) override {}
    void PushClip(engine::DrawSpace, engine::Vector2, engine::Vector2) override {}
    void PopClip() override {}
};

bool InScene(const char* name) { return engine::SceneManager::ActiveSceneName() == name; }

// The game booted with the tutorial done, then a run of STAGE loaded.
void StartRun(testing_support::Scenario& world, int stage) {
    ASSERT_TRUE(world.Boot(content::kStageLoading));
    G::Tutorial = 5;
    ASSERT_TRUE(content::StartStage(stage));
    ASSERT_TRUE(world.StepUntil([] { return InScene("GamePlay"); }, 1200));
    world.Step(2);
}

// Whether the sprite's whole rectangle lies inside what the main camera shows.
bool OnScreen(const engine::Sprite& sprite) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector2 at = sprite.transform()->position();
    const engine::Vector2 half{sprite.size().x / 2.f, sprite.size().y / 2.f};
    const engine::Vector2 c = camera->center();
    return at.x - half.x >= c.x - camera->halfWidth() && at.x + half.x <= c.x + camera->halfWidth() &&
           at.y - half.y >= c.y - camera->halfHeight() && at.y + half.y <= c.y + camera->halfHeight();
}

TEST(Look, TheDefenseRunsFirstFrameShowsTheCastleItsSlotsAndBothSpawnEdges) {
    testing_support::Scenario world;
    ASSERT_TRUE(world.Boot(content::kDefenseLoading));
    ASSERT_TRUE(content::StartDefense(0));
    ASSERT_TRUE(world.StepUntil([] { return InScene("GameDefense"); }, 1200));
    world.Step();
    int castles = 0, slots = 0, gates = 0;
    for (engine::Drawable* d : engine::RenderService::Current().DrawOrder()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(d);
        if (!sprite || sprite->drawSpace() != engine::DrawSpace::World) continue;
        const std::string& name = sprite->spriteName();
        const bool castle = name.rfind("castle_", 0) == 0, slot = name.rfind("slot_", 0) == 0, gate = name == "gate";
        if (!castle && !slot && !gate) continue;
        EXPECT_TRUE(OnScreen(*sprite)) << name << " at " << sprite->transform()->position().x;
        castles += castle;
        slots += slot;
        gates += gate;
    }
    EXPECT_EQ(castles, 1);
    EXPECT_EQ(slots, 6);
    EXPECT_EQ(gates, 2);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const float edge : {UIGamePlayController::kDefenseLeftX, UIGamePlayController::kDefenseRightX})
        EXPECT_LT(std::fabs(edge - camera->center().x), camera->halfWidth()) << edge;
}

TEST(Look, EveryOutfitWearingKindSaysWhereEachOutfitSlotSits) {
    testing_support::Scenario world;
    ASSERT_TRUE(world.Boot());
    for (int kind = 0; kind <= 24; ++kind) {
        const auto data = engine::SkeletonDataRegistry::Current().Find(EnemySkeletonRules::SkeletonName(kind));
        ASSERT_TRUE(data) << kind;
        EXPECT_EQ(EnemySkeletonRules::Check(*data, kind), std::vector<std::string>{}) << kind;
    }
    // A skeleton that lost an anchor is caught.
    auto broken = *engine::SkeletonDataRegistry::Current().Find(EnemySkeletonRules::SkeletonName(0));
    for (auto& slot : broken.slots)
        if (slot.name == "wear_hand") slot.at.reset();
    ASSERT_EQ(EnemySkeletonRules::Check(broken, 0).size(), 1u);
    EXPECT_NE(EnemySkeletonRules::Check(broken, 0)[0].find("wear_hand"), std::string::npos);
}

TEST(Look, AStageFiveEnemyDrawsItsOutfitOnItsSlots) {
    testing_support::Scenario world;
    StartRun(world, 5);
    auto* driver = engine::FindObjectOfType<UIGamePlayController>();
    engine::GameObject* hero = world.WithTag("Player");
    ASSERT_TRUE(driver && hero);
    EnemyController* enemy = driver->PrepareEnemy(engine::Instantiate(
        "Enemy/0", {hero->transform().position().x + 3.f, UIGamePlayController::SpawnHeight(0), 0.f}));
    ASSERT_NE(enemy, nullptr);
    world.Step(3);
    BoxRecorder canvas;
    engine::RenderService::Current().SetCanvas(&canvas);
    world.Step();
    engine::RenderService::Current().SetCanvas(nullptr);

    const engine::SkeletonAnimation& sk = *enemy->skeletonAnimationHead;
    const engine::Transform& t = *sk.transform();
    int worn = 0;
    for (const char* name : EnemySkeletonRules::WearSlots()) {
        const engine::Slot* slot = sk.skeleton.FindSlot(name);
        ASSERT_NE(slot, nullptr) << name;
        if (!slot->attachment()) continue;
        ++worn;
        const float side = sk.skeleton.flipX ? -1.f : 1.f;
        const engine::Vector2 at = t.TransformPoint({slot->data().at->x * side, slot->data().at->y, 0.f});
        const engine::Color colour = *slot->attachment()->color;
        bool drawn = false;
        for (const BoxRecorder::Box& b : canvas.boxes)
            drawn = drawn || (b.space == engine::DrawSpace::World && std::fabs(b.center.x - at.x) < 1e-3f &&
                              std::fabs(b.center.y - at.y) < 1e-3f &&
                              std::fabs(b.color.r - colour.r * sk.skeleton.color.r) < 0.02f);
        EXPECT_TRUE(drawn) << name << " of outfit " << enemy->idWear;
    }
    EXPECT_GE(worn, 2) << "outfit " << enemy->idWear;
}

TEST(Look, TheCampaignWinDialogPlaysItsRibbonThenIdles) {
    testing_support::Scenario world;
    StartRun(world, 5);
    engine::FindObjectOfType<UIGamePlayController>()->Win();
    ASSERT_TRUE(world.StepUntil(
        [] {
            const auto* win = engine::FindObjectOfType<SystemWinController>();
            return win && win->isActiveAndEnabled();
        },
        600));
    const CompleteWinLose* ribbon = engine::FindObjectOfType<CompleteWinLose>();
    ASSERT_NE(ribbon, nullptr);
    const engine::SkeletonAnimation* sk = ribbon->skeleton.get();
    ASSERT_NE(sk, nullptr);
    EXPECT_EQ(sk->AnimationName(), "start");
    ASSERT_TRUE(world.StepUntil([sk] { return sk->AnimationName() == "idle"; }, 240));
    world.StepSeconds(3.f);
    EXPECT_EQ(sk->AnimationName(), "idle");
    EXPECT_TRUE(sk->state.GetCurrent(0)->loop());
}

} // namespace
