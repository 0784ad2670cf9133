// Every stage of the campaign played to its end by the autoplay bot with a strong hero, several runs at once:
// a stage is won or the hero falls, never the 600 s limit. A run that hits the limit names who was left.
#include "platform/store/PrefsStore.h"
#include "state/IntArrayText.h"
#include "support/RunKorvath.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::RunKorvath;

// Level 120, every weapon and gun at 20, every skin at 10, every talent at 5; weapon 11, gun 10 and skin 14 held.
void StrongSave(const std::string& dir) {
    // The fresh save comes first because the arrays below are read from it and refilled at their
    // own length.
    testing_support::FreshSaveWithTutorialDone(dir);
    testing_support::Scenario world({1, {}, dir});
    ASSERT_TRUE(engine::PlayerPrefs::OpenDataFolder(dir));
    // Sets each entry of one saved array to the same level. A failed ASSERT returns from this
    // lambda alone, so the remaining keys are still written.
    auto all = [](const char* key, int level) {
        auto levels = IntArrayText::Decode(engine::PlayerPrefs::GetString(key));
        ASSERT_TRUE(levels.has_value()) << key;
        std::fill(levels->begin(), levels->end(), level);
        EXPECT_TRUE(engine::PlayerPrefs::SetString(key, IntArrayText::Encode(*levels)));
    };
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("levelPlayer", 120));
    all("levelWeapon", 20);
    all("levelGun", 20);
    all("levelSkin", 10);
    all("levelTalentWp", 5);
    all("levelTalentGun", 5);
    all("levelTalentDef", 5);
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("idWp", 11));
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("idGun", 10));
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("idSkin", 14));
    // The workers copy prefs.sqlite as a file, so the values have to be on disk by the time this
    // function returns.
    EXPECT_TRUE(engine::PlayerPrefs::Save());
}

// One run's input and its outcome. The result is the report's own word or, when there is no usable
// report, a short text saying what failed.
struct StageRun {
    int stage, seed;
    std::string result;
    std::string detail;
};

TEST(EveryStageAutoplay, EveryStageEndsInAWinOrALossOnSeedsOneAndTwo) {
    testing_support::TempDir strong;
    StrongSave(strong.str());
    const std::filesystem::path prefs = std::filesystem::path(strong.str()) / "prefs.sqlite";
    ASSERT_TRUE(std::filesystem::exists(prefs));

    // The 176 stages with two seeds each make 352 entries. The list is complete before a thread
    // starts and does not grow afterwards, so the references the workers hold stay valid.
    std::vector<StageRun> runs;
    for (int stage = 0; stage <= 175; ++stage)
        for (const int seed : {1, 2})
            runs.push_back({stage, seed, {}, {}});
    std::atomic<std::size_t> next{0};
    // Each increment of the shared counter hands out a different index: if two threads ask at 5,
    // one gets 5 and the other 6. A worker therefore writes only to its own entries, and the list
    // needs no lock.
    auto worker = [&] {
        for (std::size_t i = next++; i < runs.size(); i = next++) {
            StageRun& run = runs[i];
            testing_support::TempDir dir;
            std::error_code ec;
            // Given an error code, the copy reports failure without throwing; an exception that
            // left the thread's function would end the whole test program.
            std::filesystem::copy_file(prefs, std::filesystem::path(dir.str()) / "prefs.sqlite", ec);
            if (ec) {
                run.result = "no save: " + ec.message();
                continue;
            }
            const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --stage " + std::to_string(run.stage) +
                                      " --autoplay --seed " + std::to_string(run.seed) + " --report -");
            // With exceptions switched off, broken output gives a discarded value, which is
            // recorded below as a failed run.
            const auto json = nlohmann::json::parse(r.out, nullptr, false);
            if (r.exitCode != 0 || json.is_discarded() || !json.contains("result")) {
                run.result = "exit " + std::to_string(r.exitCode);
                continue;
            }
            run.result = json["result"];
            if (json.contains("aliveAtEnd")) run.detail = json["aliveAtEnd"].dump();
        }
    };
    // Half the hardware threads, between 2 and 8: 8 threads give 4 workers and 32 give 8. An
    // unknown count is reported as 0 and gives 2.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 2u, 8u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i)
        threads.emplace_back(worker);
    for (std::thread& t : threads)
        t.join();

    // The results are judged only after the joins, when no worker can still be writing them.
    for (const StageRun& run : runs)
        EXPECT_TRUE(run.result == "win" || run.result == "lose")
            << "stage " << run.stage << " seed " << run.seed << ": " << run.result << " " << run.detail;
}

} // namespace
