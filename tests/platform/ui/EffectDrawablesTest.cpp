// The effects' drawables: particles given off while emission is on, sprite clips with their end, trails.
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Random.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAnimator.h"
#include "platform/ui/SpriteCollection.h"
#include "platform/ui/TrailRenderer.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::Scenario;

TEST(ParticleSystem, GivesOffParticlesWhileEmissionIsOnAndLetsThemRunOutWhenOff) {
    Scenario world;
    auto* p = engine::GameObject::Create("p")->AddComponent<engine::ParticleSystem>();
    p->rate = 30.f;
    p->lifetime = 0.5f;
    world.StepSeconds(1.f);
    // Once the first ones start to die, births and deaths balance at 30 * 0.5 = 15. The margin
    // covers particles born or dying right at the edge of a frame.
    EXPECT_NEAR(p->particleCount(), 15, 2) << "30 a second living 0.5 s";
    p->SetEmission(false);
    EXPECT_FALSE(p->emitting());
    world.StepSeconds(0.25f);
    EXPECT_GT(p->particleCount(), 0) << "the live ones run on";
    // 0.55 s since emission stopped, longer than the 0.5 s that even the last particle born can
    // live.
    world.StepSeconds(0.3f);
    EXPECT_EQ(p->particleCount(), 0);
}

TEST(ParticleSystem, LeavesTheGamesRandomAlone) {
    Scenario world;
    // Draws one number from a known seed, then seeds again the same way. If the particles took
    // even one number from the game's generator, the draw at the end would be a later one in the
    // sequence and differ.
    engine::Random::InitState(9);
    const uint32_t expected = engine::Random::NextU32();
    engine::Random::InitState(9);
    engine::GameObject::Create("p")->AddComponent<engine::ParticleSystem>()->rate = 100.f;
    world.StepSeconds(0.5f);
    EXPECT_EQ(engine::Random::NextU32(), expected);
}

TEST(SpriteAnimator, PlaysItsFramesAndFiresTheClipEndOnceForAOneShotAndAtEveryLoop) {
    Scenario world;
    engine::SpriteCollection::Register("fx", {"a", "b", "c"});
    struct Case {
        bool loop;
        float seconds;
        int ends;
    };
    // A pass of three frames at 10 a second takes 0.3 s, so one second holds three whole passes of
    // the loop, the last ending at 0.9 s. The one-shot ends once and stays silent after.
    for (const Case c : {Case{false, 1.f, 1}, Case{true, 1.f, 3}}) {
        SCOPED_TRACE(c.loop ? "loop" : "once");
        engine::GameObject* go = engine::GameObject::Create("fx");
        auto* sprite = go->AddComponent<engine::Sprite>("fx", "a");
        auto* anim = go->AddComponent<engine::SpriteAnimator>();
        std::vector<std::string> ends;
        // No owner is given, so the handler is not tied to the life of another object.
        anim->AddClipCompleted([&](engine::SpriteAnimator&, const std::string& clip) { ends.push_back(clip); },
                               nullptr);
        anim->Play({"burst", {"a", "b", "c"}, 10.f, c.loop}); // 0.3 s a pass
        // 1.5 frames into the clip, in the middle of the second picture, away from the borders
        // where rounding could tip it.
        world.StepSeconds(0.15f);
        EXPECT_EQ(sprite->spriteName(), "b");
        world.StepSeconds(c.seconds - 0.15f);
        EXPECT_EQ(ends, std::vector<std::string>(static_cast<std::size_t>(c.ends), "burst"));
        if (!c.loop) {
            EXPECT_EQ(sprite->spriteName(), "c") << "a one-shot stops on its last frame";
            EXPECT_FALSE(anim->playing());
        }
        // The handler refers to a list that is local to this pass, so its animator goes along with
        // it.
        engine::Destroy(go);
    }
}

TEST(SpriteAnimator, AHandlerWhoseOwnerIsGoneHearsNothing) {
    Scenario world;
    engine::GameObject* go = engine::GameObject::Create("fx");
    auto* anim = go->AddComponent<engine::SpriteAnimator>();
    // A particle system serves here as no more than a component that can own the handler.
    auto* owner = engine::GameObject::Create("owner")->AddComponent<engine::ParticleSystem>();
    int ends = 0;
    anim->AddClipCompleted([&](engine::SpriteAnimator&, const std::string&) { ++ends; }, owner);
    engine::Destroy(owner->gameObject());
    anim->Play({"empty", {}, 10.f, false});
    world.Step(2);
    EXPECT_EQ(ends, 0);
}

TEST(TrailRenderer, KeepsThePointsItPassedInItsLastSeconds) {
    Scenario world;
    engine::GameObject* go = engine::GameObject::Create("t");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = 0.2f;
    // A full second of movement, five times what the trail keeps, so old points must have been
    // dropped by the end.
    for (int i = 0; i < 60; ++i) {
        go->transform().SetPosition({static_cast<float>(i) * 0.1f, 0.f, 0.f});
        world.Step();
    }
    // 0.2 s are 12 frame steps, and 12 steps have 13 points counting both ends.
    EXPECT_NEAR(trail->pointCount(), 13, 1) << "0.2 s of frames at 60 a second";
}

} // namespace
