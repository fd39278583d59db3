// Packing and unpacking the largest answer the leaderboard sends: a board of 100 rows.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "online/LeaderboardResult.h"
#include "online/Packet.h"

namespace {

// One fixed board feeds both benchmarks, so packing and unpacking are measured on the same data.
// Packing starts from the finished board, and unpacking covers parsing, the checksum test and
// decoding the message.
zel::LeaderboardResult HundredRowBoard() {
    std::vector<zel::LeaderboardPlayer> rows;
    for (int i = 0; i < 100; ++i) {
        // Ids run from device-100000 to device-883981, always six digits, and scores fall from
        // 100000 to 96337.
        rows.emplace_back("device-" + std::to_string(100000 + i * 7919),
                          "Player " + std::to_string(i), 100000 - i * 37);
    }
    // 98446 is the score of the row with i = 42: 100000 - 42 * 37.
    return zel::LeaderboardResult(std::move(rows), 42, 98446, 120000);
}

void PackLeaderboardResult(benchmark::State& state) {
    auto board = HundredRowBoard();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zel::Packet(board).ToData());
    }
}
BENCHMARK(PackLeaderboardResult)->Unit(benchmark::kMicrosecond);

void UnpackLeaderboardResult(benchmark::State& state) {
    // Packed once before the loop, so only unpacking is timed.
    std::string text = zel::Packet(HundredRowBoard()).ToData();
    for (auto _ : state) {
        auto packet = zel::Packet::FromData(text);
        bool valid = packet->IsCheckSumValid();
        auto message = packet->GetMessage();
        benchmark::DoNotOptimize(valid);
        benchmark::DoNotOptimize(message);
    }
    state.counters["packetBytes"] = static_cast<double>(text.size());
}
BENCHMARK(UnpackLeaderboardResult)->Unit(benchmark::kMicrosecond);

}  // namespace
