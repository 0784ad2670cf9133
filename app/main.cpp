// korvath: the game in a window, or with --headless the same game without a display.
#include "Options.h"

#include "content/GameBoot.h"
#include "content/scenes/DefenseScene.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/PlayStage.h"
#include "headless/ArenaRun.h"
#include "headless/AutoplayBot.h"
#include "headless/ButtonPresser.h"
#include "headless/CoopRun.h"
#include "headless/EnemyTestSpawner.h"
#include "headless/FrameReport.h"
#include "headless/Report.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/FramePacer.h"
#include "platform/render/Window.h"
#include "platform/services/DeviceTime.h"
#include "platform/services/NativeDialogs.h"
#include "platform/store/PrefsStore.h"
#include "state/SaveGameController.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

constexpr float kHeadlessStep = 1.f / 60.f;
// Frames a second in a window without vsync.
constexpr double kWindowRate = 60.0;

bool ReachedLimit(const Options& o, int frames) {
    if (o.frames) return frames >= *o.frames;
    if (o.seconds) return engine::Time::timeAsDouble + 1e-9 >= *o.seconds;
    return false;
}

// The window's own figures: the whole frame's work (events, logic, drawing, Present; the wait for the next
// frame left out) and the time from one frame to the next, which pacing keeps at a 60th of a second.
struct WindowReport {
    headless::FrameReport work, period;
    nlohmann::json Json() const {
        return {{"windowFrameMicros", work.Json()["frameMicros"]}, {"framePeriodMicros", period.Json()["frameMicros"]}};
    }
};

double MicrosSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

bool WriteReport(const Options& o, int frames, double wallSeconds, const headless::FrameReport& frameReport,
                 const WindowReport* windowReport) {
    if (o.report.empty()) return true;
    nlohmann::json report = headless::Report();
    report["frames"] = frames;
    report["gameSeconds"] = engine::Time::timeAsDouble;
    report["wallSeconds"] = wallSeconds;
    report.update(frameReport.Json());
    if (windowReport) report.update(windowReport->Json());
    if (const headless::ArenaRun* arena = headless::ArenaRun::Running()) report["arena"] = arena->Report();
    const std::string text = report.dump(2) + "\n";
    if (o.report == "-") {
        std::cout << text;
        return true;
    }
    std::ofstream out(o.report);
    out << text;
    if (!out) {
        engine::Log::Error("cannot write the report to {}", o.report);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "korvath: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (o.headless) engine::Log::SetConsoleLevel(engine::LogLevel::Warn);

    std::unique_ptr<engine::Window> window;
    if (!o.headless) {
        window = engine::Window::Open("Korvath", 1280, 720);
        if (!window) return 1;
    }
    // A stage or defense run boots straight into its loading screen: the first scene would send it to the menus.
    const bool coop = o.coopHost || o.coopJoin;
    const std::string scene = o.stage     ? content::kStageLoading
                              : o.defense ? content::kDefenseLoading
                              : coop      ? headless::CoopRun::kScene
                              : o.arena   ? headless::ArenaRun::kScene
                                          : o.scene;
    if (!content::Boot({o.dataDir, o.seed, scene, o.headless})) {
        // The log says why; a player in the window is told too. A save that is there stays untouched.
        if (window)
            engine::NativeDialogs::Current().ShowAlert("Korvath cannot start",
                                                       "The data folder " + o.dataDir +
                                                           " cannot be opened. Nothing in it was changed.");
        return 1;
    }
    if (!o.date.empty()) engine::DeviceTime::SetDeviceDate(engine::CalendarDate::Parse(o.date));
    if (o.stage && !content::StartStage(*o.stage)) return 1;
    if (o.defense && !content::StartDefense(*o.defense)) return 1;
    if (o.spawn && !headless::SpawnEnemyForTest(*o.spawn)) return 1;
    if (coop)
        headless::StartCoop(
            {o.coopHost ? headless::CoopRun::Role::Host : headless::CoopRun::Role::Join, o.coopWaves, o.autoplay},
            o.serverHost, o.serverPort);
    else if (o.arena)
        headless::StartArena({o.name, o.arenaMode.value_or(0), o.autoplay}, o.serverHost, o.serverPort);
    else if (o.autoplay)
        headless::StartAutoplay(!o.stage && !o.defense);
    for (const std::string& name : o.press)
        headless::ButtonPresser::Current().Press(name);
    if (window) window->Attach();

    engine::World& world = engine::World::Current();
    const auto wallStart = std::chrono::steady_clock::now();
    int frames = 0;
    headless::FrameReport frameReport;
    WindowReport windowReport;
    engine::FramePacer pacer(kWindowRate);
    auto last = wallStart;
    bool shot = false, shotOk = true;
    const auto pressFailed = [] {
        const headless::ButtonPresser* presser = headless::ButtonPresser::Running();
        return presser && presser->failed();
    };
    // A co-op match is played with a partner on another device: its frames follow the wall clock.
    engine::FramePacer coopPacer(kWindowRate);
    // Whatever ends the run: the last frame drawn is the one the screenshot keeps.
    const auto ended = [&] {
        return world.quitRequested() || ReachedLimit(o, frames) || headless::AutoplayDone() || headless::CoopDone() ||
               headless::ArenaDone() || pressFailed();
    };
    while (!ended()) {
        float dt = kHeadlessStep;
        const auto frameStart = std::chrono::steady_clock::now();
        if (window) {
            if (!window->PumpEvents()) break;
            const auto now = std::chrono::steady_clock::now();
            if (frames > 0) windowReport.period.Add(std::chrono::duration<double, std::micro>(now - last).count(), 0);
            dt = std::min(0.1f, std::chrono::duration<float>(now - last).count());
            last = now;
        }
        world.Frame(dt);
        ++frames;
        frameReport.Sample();
        if (window) {
            // The picture is read after drawing and before Present, which starts the next frame.
            if (!o.screenshot.empty() && ended()) {
                shot = true;
                shotOk = window->SaveScreenshot(o.screenshot);
            }
            window->Present();
            windowReport.work.Add(MicrosSince(frameStart), 0);
            if (window->needsPacing()) pacer.Wait();
        } else if (coop || o.arena) {
            coopPacer.Wait();
        }
    }
    if (window && !o.screenshot.empty() && !shot) {
        engine::Log::Error("no screenshot: the window closed before the last frame");
        shotOk = false;
    }
    if (!world.quitRequested()) content::Quit();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const bool ok = WriteReport(o, frames, wall, frameReport, window ? &windowReport : nullptr);
    const bool saved = !SaveGameController::SaveRefused();
    if (!saved) engine::Log::Error("the progress of this run could not be saved");
    const bool failedPress = pressFailed();
    engine::PlayerPrefs::Use(nullptr); // closes the store, folding its log into the file
    engine::World::Reset();
    if (failedPress) return 3;
    return ok && shotOk && saved ? 0 : 1;
}
