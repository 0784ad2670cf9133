// Cost of one headless frame of a busy platform scene: 200 falling and resting bodies on a floor,
// 100 skeletons running a looping animation with events, 100 looping tweens. The drawn variant adds
// the render pass into a canvas that draws nothing, to show what building the draw list costs. The sprite
// benchmark draws 100 or 1000 sprites into pixels.
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/NullCanvas.h"
#include "platform/render/RenderService.h"
#include "platform/render/SdlCanvas.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteCollection.h"

#include "OffscreenTarget.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

constexpr int kBodies = 200;
constexpr int kSkeletons = 100;
constexpr int kTweens = 100;
constexpr float kStep = 1.f / 60.f;

engine::GameObject* At(const char* name, float x, float y) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition({x, y, 0.f});
    return go;
}

void BuildScene() {
    engine::World::Reset();
    engine::SpriteCollection::Register("Bench", {"Floor", "Crate", "Mover"});
    engine::GameObject* floor = At("Floor", 0.f, -4.f);
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({60.f, 1.f});
    floor->AddComponent<engine::Sprite>("Bench", "Floor", engine::Vector2{60.f, 1.f});
    for (int i = 0; i < kBodies; ++i) {
        engine::GameObject* crate =
            At("Crate", -25.f + static_cast<float>(i % 40) * 1.25f, static_cast<float>(i / 40) * 1.3f);
        crate->AddComponent<engine::Rigidbody2D>();
        crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
        crate->AddComponent<engine::Sprite>("Bench", "Crate", engine::Vector2{0.8f, 0.8f});
    }
    for (int i = 0; i < kSkeletons; ++i) {
        engine::GameObject* fighter =
            At("Fighter", -25.f + static_cast<float>(i % 50), 8.f + static_cast<float>(i / 50));
        auto* anim = fighter->AddComponent<engine::SkeletonAnimation>("demo");
        anim->state.SetAnimation(0, "run", true);
        anim->timeScale = 0.8f + 0.004f * static_cast<float>(i);
    }
    for (int i = 0; i < kTweens; ++i) {
        engine::GameObject* mover = At("Mover", -25.f + static_cast<float>(i % 50), 12.f + static_cast<float>(i / 50));
        mover->AddComponent<engine::Sprite>("Bench", "Mover");
        engine::Tween::MoveY(&mover->transform(), 14.f, 0.5f + 0.01f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Past the first landings, so the timed frames are the scene's usual mix of falling and resting.
    for (int i = 0; i < 60; ++i)
        engine::World::Current().Frame(kStep);
}

void Report(benchmark::State& state) {
    state.SetLabel("200 bodies, 100 skeletons, 100 tweens; time per frame");
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlatformSceneFrame(benchmark::State& state) {
    BuildScene();
    engine::World& world = engine::World::Current();
    for (auto _ : state)
        world.Frame(kStep);
    Report(state);
    engine::World::Reset();
}
BENCHMARK(BM_PlatformSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_PlatformSceneFrameDrawn(benchmark::State& state) {
    BuildScene();
    engine::NullCanvas canvas;
    engine::RenderService::Current().SetCanvas(&canvas);
    engine::World& world = engine::World::Current();
    for (auto _ : state)
        world.Frame(kStep);
    Report(state);
    engine::RenderService::Current().SetCanvas(nullptr);
    engine::World::Reset();
}
BENCHMARK(BM_PlatformSceneFrameDrawn)->Unit(benchmark::kMicrosecond);

// N sprites of a crowd (every fourth one turning) drawn through the window's canvas into an off-screen
// software target: the cost per sprite should not grow with the count.
void BM_SpritesDrawn(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    const OffscreenTarget target;
    SDL_Renderer* renderer = target.renderer();
    if (!renderer) {
        state.SkipWithError("no off-screen software renderer");
        return;
    }
    {
        engine::World::Reset();
        engine::SpriteCollection::Register("Bench", {"Crate", "Mover"});
        // Spread over the view of the default camera (6.4 by 3.6 units each side) the same way for any count.
        for (int i = 0; i < sprites; ++i) {
            const float u = std::fmod(static_cast<float>(i) * 0.618034f, 1.f);
            const float v = std::fmod(static_cast<float>(i) * 0.754878f, 1.f);
            engine::GameObject* go = At("Crate", -6.f + 12.f * u, -3.2f + 6.4f * v);
            go->AddComponent<engine::Sprite>("Bench", i % 2 ? "Crate" : "Mover", engine::Vector2{0.3f, 0.3f});
            if (i % 4 == 0) go->transform().SetRotation(static_cast<float>(i % 90));
        }
        engine::SdlCanvas canvas(renderer);
        engine::RenderService::Current().SetCanvas(&canvas);
        engine::World& world = engine::World::Current();
        double micros = 0.;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            canvas.BeginFrame();
            world.Frame(kStep);
            micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
        state.counters["us/sprite"] = micros / static_cast<double>(state.iterations()) / sprites;
        engine::RenderService::Current().SetCanvas(nullptr);
        engine::World::Reset();
    }
}
BENCHMARK(BM_SpritesDrawn)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
