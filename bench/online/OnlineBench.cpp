// Packing and unpacking the largest answer the leaderboard sends: a board of 100 rows. Beside
// them, the anchors: plain zlib deflating the same packet text at level 6, and inflating it.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <zlib.h>

#include <vector>

#include "online/Encoder.h"
#include "online/LeaderboardResult.h"
#include "online/Packet.h"
#include "online/PacketHead.h"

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

// The same answer for one more asker of a board whose rows were already packed: only the
// asker's figures are deflated and encoded.
void PackLeaderboardResultFromHead(benchmark::State& state) {
    const std::string json = zel::Encoder::jsonEncode(HundredRowBoard());
    const std::size_t figures = json.rfind("],");
    const zel::PacketHead head(json.substr(0, figures));
    for (auto _ : state) {
        benchmark::DoNotOptimize(head.ToData(std::string_view(json).substr(figures)));
    }
}
BENCHMARK(PackLeaderboardResultFromHead)->Unit(benchmark::kMicrosecond);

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

// The two texts a board travels in, before compression: the board's own JSON, and the packet
// JSON around it once that is compressed. Packing deflates both and unpacking inflates both,
// so the anchors do the same with plain zlib calls and nothing else.
std::vector<std::string> HundredRowTexts() {
    const zel::LeaderboardResult board = HundredRowBoard();
    return {board.ToString(), zel::Packet(board).ToString()};
}

std::vector<Bytef> Deflated(const std::string& text) {
    std::vector<Bytef> out(compressBound(text.size()));
    uLongf size = out.size();
    compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(), 6);
    out.resize(size);
    return out;
}

void DeflateAnchor(benchmark::State& state) {
    const std::vector<std::string> texts = HundredRowTexts();
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(Deflated(text));
    }
}
BENCHMARK(DeflateAnchor)->Unit(benchmark::kMicrosecond);

void InflateAnchor(benchmark::State& state) {
    const std::vector<std::string> texts = HundredRowTexts();
    std::vector<std::vector<Bytef>> packed;
    for (const std::string& text : texts)
        packed.push_back(Deflated(text));
    std::vector<Bytef> out(texts[0].size() + texts[1].size());
    for (auto _ : state) {
        for (const std::vector<Bytef>& p : packed) {
            uLongf size = out.size();
            uncompress(out.data(), &size, p.data(), p.size());
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["textBytes"] = static_cast<double>(texts[0].size() + texts[1].size());
}
BENCHMARK(InflateAnchor)->Unit(benchmark::kMicrosecond);

}  // namespace
