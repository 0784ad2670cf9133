// Cost of one frame of the core loop with many objects, delayed calls and routines.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

// One object's load: an Update every frame, a repeating call and an endless routine. At steps of
// 1/60 s, 0.1 s is six frames and 0.05 s is three, so the timed work falls due only in some
// frames.
struct Busy : engine::Behaviour {
    int ticks = 0;
    void Start() override {
        InvokeRepeating("Tick", 0.f, 0.1f, [this] { ++ticks; });
        StartCoroutine(Loop());
    }
    void Update() override { transform()->Translate({0.001f, 0.f, 0.f}); }
    engine::Routine Loop() {
        for (;;)
            co_await engine::Wait(0.05f);
    }
};

void BM_FrameWithObjects(benchmark::State& state) {
    engine::World::Reset();
    for (int i = 0; i < state.range(0); ++i)
        engine::GameObject::Create("busy")->AddComponent<Busy>();
    // Fetched after the Reset above, so it refers to the world that holds the new objects.
    engine::World& world = engine::World::Current();
    for (auto _ : state)
        world.Frame(1.f / 60.f);
    // Counts object-frames: 10 iterations with 5000 objects are 50000 items, which makes rates
    // comparable across object counts.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::World::Reset();
}
BENCHMARK(BM_FrameWithObjects)->Arg(100)->Arg(1000)->Arg(5000);

// Each N is a distinct type and so a separate service for the lookup to tell apart.
template <int N> struct Filler : engine::WorldService {};

template <int... N> void AddFillers(std::integer_sequence<int, N...>) {
    (engine::World::Current().Service<Filler<N>>(), ...);
}

// The per-frame service lookups of game code (a key read, the physics world) among a world's usual services.
void BM_ServiceLookup(benchmark::State& state) {
    engine::World::Reset();
    AddFillers(std::make_integer_sequence<int, 24>());
    // Asked for once before timing, so first-use work stays out of the loop.
    engine::PhysicsWorld::Current();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Input::GetKey('a'));
        benchmark::DoNotOptimize(&engine::PhysicsWorld::Current());
    }
    state.SetItemsProcessed(state.iterations() * 2);
    engine::World::Reset();
}
BENCHMARK(BM_ServiceLookup);

} // namespace

BENCHMARK_MAIN();
