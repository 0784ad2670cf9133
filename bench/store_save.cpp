// Time of one save of the whole game state into the data folder's store, syncs included, and the syncs a save
// makes ("syncs" counter). The folder is made in the working directory (not /tmp, which may keep files in memory
// and sync nothing); run it from /dev/shm to see the part of a save that is not the disk's.
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/SqlitePrefsStore.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

namespace {
std::atomic<long> syncs{0};
} // namespace

// Every sync of the process goes through these (SQLite's too: the program's own definitions come first), so the
// benchmark counts them itself, the folder syncs SQLite makes inside one of its own included.
extern "C" int fdatasync(int fd) {
    ++syncs;
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}
extern "C" int fsync(int fd) {
    ++syncs;
    return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const char* name) {
    const fs::path dir = fs::current_path() / name;
    fs::remove_all(dir);
    engine::World::Reset();
    GameManager::ResetToDefaults();
    return dir;
}

void Clear(const fs::path& dir) {
    engine::PlayerPrefs::Use(nullptr);
    engine::World::Reset();
    fs::remove_all(dir);
}

// A save during a run, after others: one key changed (as most saves change a few).
void BM_SaveAllGame(benchmark::State& state) {
    const fs::path dir = FreshFolder("store_save.bench-data");
    if (!engine::PlayerPrefs::OpenDataFolder(dir.string())) {
        state.SkipWithError("cannot open the data folder");
        return;
    }
    const long before = syncs;
    for (auto _ : state) {
        ++GameManager::totalCoin; // every save writes a new record
        if (!SaveGameController::SaveAllGame()) {
            state.SkipWithError("the save was refused");
            break;
        }
    }
    state.counters["syncs"] = benchmark::Counter(double(syncs - before), benchmark::Counter::kAvgIterations);
    Clear(dir);
}
BENCHMARK(BM_SaveAllGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first save of a run, as a won stage makes it: the store is opened (untimed) on the folder as the last run
// left it (0), or after another SQLite client has read the file and removed the log (1); one save is timed.
void BM_FirstSaveOfARun(benchmark::State& state) {
    const fs::path dir = FreshFolder("store_first_save.bench-data");
    const bool logRemoved = state.range(0) == 1;
    long saveSyncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::PlayerPrefs::Use(nullptr); // the last run quits
        if (logRemoved) {
            sqlite3* other = nullptr;
            sqlite3_open((dir / engine::SqlitePrefsStore::kFileName).c_str(), &other);
            sqlite3_exec(other, "SELECT count(*) FROM prefs", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        const bool opened = engine::PlayerPrefs::OpenDataFolder(dir.string());
        ++GameManager::totalCoin;
        const long before = syncs;
        state.ResumeTiming();
        if (!opened || !SaveGameController::SaveAllGame()) {
            state.SkipWithError("the save was refused");
            break;
        }
        saveSyncs += syncs - before;
    }
    state.counters["syncs"] = benchmark::Counter(double(saveSyncs), benchmark::Counter::kAvgIterations);
    Clear(dir);
}
BENCHMARK(BM_FirstSaveOfARun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The store alone: a batch of 42 keys that all change, the most a save can write.
void BM_WriteBatchAllChanged(benchmark::State& state) {
    const fs::path dir = FreshFolder("store_batch.bench-data");
    auto store = engine::SqlitePrefsStore::Open(dir);
    if (!store) {
        state.SkipWithError("cannot open the data folder");
        return;
    }
    engine::PrefBatch batch;
    for (int k = 0; k < 42; ++k)
        batch.emplace_back("key" + std::to_string(k), engine::PrefValue::Int(0));
    int n = 0;
    const long before = syncs;
    for (auto _ : state) {
        ++n;
        for (auto& entry : batch)
            entry.second.i = n;
        if (!store->WriteBatch(batch)) {
            state.SkipWithError("the batch was refused");
            break;
        }
    }
    state.counters["syncs"] = benchmark::Counter(double(syncs - before), benchmark::Counter::kAvgIterations);
    store.reset();
    Clear(dir);
}
BENCHMARK(BM_WriteBatchAllChanged)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
