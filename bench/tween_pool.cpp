// Per-frame cost of many running tweens, and of a spawn-despawn cycle through the object pool.
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/pool/ObjectPool.h"
#include "platform/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr float kStep = 1.f / 60.f;

// Objects bobbing, spinning and pulsing on endless loops, the way effects and pickups tween.
void BM_FrameWithTweens(benchmark::State& state) {
    engine::World::Reset();
    for (int i = 0; i < state.range(0); ++i) {
        engine::Transform* t = &engine::GameObject::Create("tweened")->transform();
        switch (i % 3) {
        case 0:
            engine::Tween::MoveY(t, 0.4f, 1.f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
            break;
        case 1:
            engine::Tween::Rotate(t, -360.f, 3.f, engine::RotateMode::FastBeyond360).SetLoops(-1);
            break;
        default:
            engine::Tween::Scale(t, 1.4f, 0.2f).SetEase(engine::Ease::OutBounce).SetLoops(-1, engine::LoopType::Yoyo);
            break;
        }
    }
    engine::World& world = engine::World::Current();
    for (auto _ : state)
        world.Frame(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000);

// A wave's worth of enemies out of the pool and back in, once the pool holds them.
void BM_SpawnDespawnWave(benchmark::State& state) {
    engine::World::Reset();
    engine::Resources::Register("Bench/Enemy",
                                [](engine::GameObject& go) { engine::GameObject::Create("bar", &go.transform()); });
    engine::ObjectPool& pool = engine::ObjectPool::Current();
    std::vector<engine::GameObject*> wave(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto& go : wave)
            go = pool.Spawn("Bench/Enemy", {1.f, -2.05f, 0.f});
        for (auto* go : wave)
            pool.Despawn(go);
        engine::World::Current().Frame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_SpawnDespawnWave)->Arg(17);

} // namespace

BENCHMARK_MAIN();
