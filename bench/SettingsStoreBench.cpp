#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/core/SettingsStore.h"

namespace busway {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system temp folder, removed again when the benchmark ends.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "busway-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    fs::path settingsFile() const { return path_ / SettingsStore::kFileName; }
    bool ok() const { return !path_.empty(); }

  private:
    fs::path path_;
};

// About as many keys as the game keeps: levels, cash, options, consent answers.
void fillLikeTheGame(SettingsStore& store) {
    for (int i = 0; i < 30; ++i)
        store.setInt("Level" + std::to_string(i), i % 3);
    for (int i = 0; i < 6; ++i)
        store.setFloat("Volume" + std::to_string(i), 0.75f);
    for (int i = 0; i < 4; ++i)
        store.setString("GDPR_" + std::to_string(i), "1 0");
}

// What a script pays when it saves a changed value during a frame; the real background writer
// runs meanwhile, as in the game.
void BM_SetIntDuringFrame(benchmark::State& state) {
    TempFolder folder;
    if (!folder.ok()) return state.SkipWithError("cannot create a temp folder");
    SettingsStore store(folder.settingsFile().string());
    fillLikeTheGame(store);
    std::int32_t cash = 0;
    for (auto _ : state)
        store.setInt("Cash", ++cash);
}
BENCHMARK(BM_SetIntDuringFrame);

// Scripts often store the value they already hold.
void BM_SetIntUnchanged(benchmark::State& state) {
    SettingsStore store;
    fillLikeTheGame(store);
    for (auto _ : state)
        store.setInt("Level7", 1);
}
BENCHMARK(BM_SetIntUnchanged);

// A completed level's reward, balance and unlock, stored as one step during a frame.
void BM_SetTogetherDuringFrame(benchmark::State& state) {
    TempFolder folder;
    if (!folder.ok()) return state.SkipWithError("cannot create a temp folder");
    SettingsStore store(folder.settingsFile().string());
    fillLikeTheGame(store);
    std::int32_t cash = 0;
    for (auto _ : state) {
        ++cash;
        store.setTogether({{"Earning", cash}, {"TotalEarning", cash * 2}, {"UnlockedLevel", cash}});
    }
}
BENCHMARK(BM_SetTogetherDuringFrame);

void BM_GetInt(benchmark::State& state) {
    SettingsStore store;
    fillLikeTheGame(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("Level7"));
}
BENCHMARK(BM_GetInt);

// A synchronous save of about forty keys: temp file, fsync, rename, folder fsync.
void BM_FlushFortyKeys(benchmark::State& state) {
    TempFolder folder;
    if (!folder.ok()) return state.SkipWithError("cannot create a temp folder");
    SettingsStore store(folder.settingsFile().string(), std::chrono::hours(1));
    fillLikeTheGame(store);
    std::int32_t cash = 0;
    for (auto _ : state) {
        store.setInt("Cash", ++cash);
        store.flush();
    }
}
BENCHMARK(BM_FlushFortyKeys)->Unit(benchmark::kMicrosecond);

// What the game pays at start: the folder lock, reading and checking the file, and comparing it
// with the previous good copy (already up to date here, as on every start but the first).
void BM_OpenFortyKeys(benchmark::State& state) {
    TempFolder folder;
    if (!folder.ok()) return state.SkipWithError("cannot create a temp folder");
    {
        SettingsStore store(folder.settingsFile().string(), std::chrono::hours(1));
        fillLikeTheGame(store);
    }
    for (auto _ : state) {
        SettingsStore store(folder.settingsFile().string(), std::chrono::hours(1));
        benchmark::DoNotOptimize(store.getInt("Level7"));
    }
}
BENCHMARK(BM_OpenFortyKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace busway
