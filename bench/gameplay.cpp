// Cost of one frame of the real "GamePlay" scene with N live enemies of mixed kinds closing in on the hero and
// fighting it: the logic frame headless, and the same frame drawn by the window's canvas into an off-screen
// software target. The hero stands still and is healed before each frame, so the fight never ends and the
// count stays N; enemies are spread over the play field and have reached the hero before timing starts.
// Counter "box2d %" is the part of the logic frame spent inside Box2D's own step.
#include "content/GameBoot.h"
#include "headless/FrameReport.h"
#include "hero/PlayerController.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/RenderService.h"
#include "platform/render/SdlCanvas.h"
#include "platform/render/Window.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"

#include "OffscreenTarget.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kApproachFrames = 300;
// Melee, shooter and shield kinds of the first planets.
constexpr std::array<int, 12> kKinds{0, 1, 2, 4, 5, 6, 8, 9, 10, 11, 12, 14};

class GameplayScene {
  public:
    explicit GameplayScene(int enemies) : enemies_(enemies) {
        engine::World::Reset();
        char dir[] = "/tmp/korvath-bench-XXXXXX";
        dataDir_ = mkdtemp(dir) ? dir : "";
        ok_ = !dataDir_.empty() && content::Boot({dataDir_, 1, "GamePlay", true});
        if (!ok_) return;
        GameManager::Tutorial = 5;
        GameManager::levelPlayer = 60;
        engine::World::Current().Frame(kStep);
        driver_ = engine::FindObjectOfType<UIGamePlayController>();
        engine::GameObject* heroObject = engine::GameObject::FindWithTag("Player");
        hero_ = heroObject ? heroObject->GetComponent<PlayerController>() : nullptr;
        ok_ = driver_ && hero_;
        if (!ok_) return;
        driver_->CancelInvoke(); // no waves: the enemies are the bench's own
        for (int i = 0; i < enemies; ++i)
            Spawn(i);
        for (int i = 0; i < kApproachFrames; ++i)
            Frame();
    }
    ~GameplayScene() {
        engine::World::Reset();
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_);
    }
    bool ok() const { return ok_; }

    void Frame() {
        hero_->HealthMaxPlayer = hero_->currentHealth;
        engine::World::Current().Frame(kStep);
    }
    // Enemies that fell (to a shot of another, a blast, ...) are replaced at the edges of the field.
    void TopUp() {
        for (int i = headless::LiveEnemies(); i < enemies_; ++i)
            Spawn(i % 2 ? 0 : enemies_ - 1);
    }

  private:
    // The i-th of the enemies: kinds in turn, spread over both sides of the hero inside the field random
    // spawns use.
    void Spawn(int i) {
        const int kind = kKinds[static_cast<size_t>(i) % kKinds.size()];
        const float x = -11.f + 28.f * static_cast<float>(i) / static_cast<float>(enemies_);
        const engine::Vector3 at{x, UIGamePlayController::SpawnHeight(kind), 0.f};
        driver_->PrepareEnemy(driver_->pool->Spawn("Enemy/" + std::to_string(kind), at));
    }

    int enemies_;
    std::string dataDir_;
    bool ok_ = false;
    UIGamePlayController* driver_ = nullptr;
    PlayerController* hero_ = nullptr;
};

// Untimed, twice a second of game time.
void TopUpNowAndThen(benchmark::State& state, GameplayScene& scene) {
    if (engine::Time::frameCount % 30) return;
    state.PauseTiming();
    scene.TopUp();
    state.ResumeTiming();
}

// Seconds spent inside Box2D's step so far; Report turns a run's share of them into "box2d %".
double SimulationSeconds() { return engine::World::Current().Service<engine::PhysicsWorld>().simulationSeconds(); }

void Report(benchmark::State& state, const headless::FrameReport& frames, double simulationSeconds) {
    const nlohmann::json logic = frames.Json()["frameMicros"];
    const double mean = logic["mean"].get<double>();
    state.counters["live"] = headless::LiveEnemies();
    state.counters["logic us"] = mean;
    state.counters["logic p99 us"] = logic["p99"].get<double>();
    state.counters["us/enemy"] = mean / static_cast<double>(state.range(0));
    const double logicSeconds = mean * 1e-6 * static_cast<double>(state.iterations());
    state.counters["box2d %"] = logicSeconds > 0. ? 100. * simulationSeconds / logicSeconds : 0.;
}

// The whole frame as the window spends it, drawing included.
void ReportWhole(benchmark::State& state, const headless::FrameReport& whole) {
    const nlohmann::json micros = whole.Json()["frameMicros"];
    state.counters["frame us"] = micros["mean"].get<double>();
    state.counters["frame p99 us"] = micros["p99"].get<double>();
}

void BM_GameplayFrame(benchmark::State& state) {
    GameplayScene scene(static_cast<int>(state.range(0)));
    if (!scene.ok()) {
        state.SkipWithError("the GamePlay scene did not start");
        return;
    }
    headless::FrameReport frames;
    const double simulationBefore = SimulationSeconds();
    for (auto _ : state) {
        scene.Frame();
        frames.Add(engine::World::Current().lastLogicSeconds() * 1e6, 0);
        TopUpNowAndThen(state, scene);
    }
    Report(state, frames, SimulationSeconds() - simulationBefore);
}
BENCHMARK(BM_GameplayFrame)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrameDrawn(benchmark::State& state) {
    const OffscreenTarget target;
    SDL_Renderer* renderer = target.renderer();
    if (!renderer) {
        state.SkipWithError("no off-screen software renderer");
        return;
    }
    {
        GameplayScene scene(static_cast<int>(state.range(0)));
        // Shapes are filled straight into the picture, as in a window drawn by SDL's software renderer.
        engine::SdlCanvas canvas(renderer, [&target] { return target.surface(); });
        engine::RenderService::Current().SetCanvas(&canvas);
        if (!scene.ok()) {
            state.SkipWithError("the GamePlay scene did not start");
        } else {
            headless::FrameReport frames, drawn;
            const double simulationBefore = SimulationSeconds();
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                canvas.BeginFrame();
                scene.Frame();
                drawn.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count(),
                          0);
                frames.Add(engine::World::Current().lastLogicSeconds() * 1e6, 0);
                TopUpNowAndThen(state, scene);
            }
            Report(state, frames, SimulationSeconds() - simulationBefore);
            ReportWhole(state, drawn);
        }
        engine::RenderService::Current().SetCanvas(nullptr);
    }
}
BENCHMARK(BM_GameplayFrameDrawn)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// One window for every run of the process: SDL on X11 cannot always start its video again in the same process
// once an OpenGL driver was loaded ("x11 not available"), and the window tries OpenGL first.
std::unique_ptr<engine::Window> benchWindow;
bool benchWindowTried = false;

engine::Window* BenchWindow() {
    if (!benchWindowTried) {
        benchWindowTried = true;
        // The frame's own cost, not the wait for the display's refresh.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        benchWindow = engine::Window::Open("Korvath bench", 1280, 720);
    }
    return benchWindow.get();
}

// The same frame in a real window (run under a display, e.g. xvfb-run): events, the frame drawn by the renderer
// the window picked (counter `software` 1 for SDL's software renderer; SDL_RENDER_DRIVER=software or =opengl
// forces one), and Present. Skipped without a display.
void BM_GameplayFrameWindow(benchmark::State& state) {
    engine::Window* window = BenchWindow();
    if (!window) {
        state.SkipWithError("no display for a window");
        return;
    }
    GameplayScene scene(static_cast<int>(state.range(0)));
    window->Attach();
    if (!scene.ok()) {
        state.SkipWithError("the GamePlay scene did not start");
        return;
    }
    headless::FrameReport frames, whole;
    const double simulationBefore = SimulationSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window->PumpEvents();
        scene.Frame();
        window->Present();
        whole.Add(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count(), 0);
        frames.Add(engine::World::Current().lastLogicSeconds() * 1e6, 0);
        TopUpNowAndThen(state, scene);
    }
    Report(state, frames, SimulationSeconds() - simulationBefore);
    ReportWhole(state, whole);
    state.counters["software"] = window->software() ? 1 : 0;
}
BENCHMARK(BM_GameplayFrameWindow)->Arg(10)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Closed while this thread's world is still there.
    benchWindow.reset();
    benchmark::Shutdown();
    return 0;
}
