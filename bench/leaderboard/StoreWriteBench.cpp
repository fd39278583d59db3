// Score writes to the SQLite store as the server makes them: many callers at once, each waiting
// for its write to be durable, on random accounts of 2,000 on today's board. Nothing else of a
// request (decoding, the board in the answer) is in it, so it shows what the writer itself can
// take. "full" syncs to the disk before a write is answered, "normal" leaves it to the system.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "LeaderboardStore.h"

namespace {

std::unique_ptr<LeaderboardStore> store;
std::filesystem::path folder;

void OpenStore(bool syncEveryCommit) {
    spdlog::set_level(spdlog::level::warn);
    std::string pattern = (std::filesystem::temp_directory_path() / "store-bench.XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    store = LeaderboardStore::Open((folder / "board.sqlite3").string(), {4, syncEveryCommit});
}

void CloseStore(const benchmark::State&) {
    store.reset();
    std::filesystem::remove_all(folder);
}

void ScoreWrites(benchmark::State& state) {
    std::mt19937_64 random{static_cast<std::uint64_t>(state.thread_index()) + 1};
    std::uniform_int_distribution<int> account(0, 1999);
    std::uniform_int_distribution<std::int64_t> score(0, 230000);
    for (auto _ : state) {
        store->SubmitScore("Umbra", "2027-01-02", "load-" + std::to_string(account(random)),
                           score(random));
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(ScoreWrites)
    ->Name("ScoreWrites/full")
    ->Setup([](const benchmark::State&) { OpenStore(true); })
    ->Teardown(CloseStore)
    ->Threads(64)
    ->UseRealTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ScoreWrites)
    ->Name("ScoreWrites/normal")
    ->Setup([](const benchmark::State&) { OpenStore(false); })
    ->Teardown(CloseStore)
    ->Threads(64)
    ->UseRealTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
