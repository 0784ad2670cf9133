// Time of one save of the whole game state into the data folder's store, syncs included. The folder is made in
// the working directory (not /tmp, which may keep files in memory and sync nothing); count the syncs with
// `strace -f -c -e trace=fsync,fdatasync ./store_save --benchmark_repetitions=...`.
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_SaveAllGame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::current_path() / "store_save.bench-data";
    fs::remove_all(dir);
    engine::World::Reset();
    GameManager::ResetToDefaults();
    if (!engine::PlayerPrefs::OpenDataFolder(dir.string())) {
        state.SkipWithError("cannot open the data folder");
        return;
    }
    for (auto _ : state) {
        ++GameManager::totalCoin; // every save writes a new record
        if (!SaveGameController::SaveAllGame()) {
            state.SkipWithError("the save was refused");
            break;
        }
    }
    engine::PlayerPrefs::Use(nullptr);
    engine::World::Reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveAllGame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
