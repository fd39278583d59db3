#include <gtest/gtest.h>
#include <zlib.h>

#include <set>
#include <string>
#include <vector>

#include "online/Encoder.h"
#include "online/LeaderboardResult.h"
#include "online/Packet.h"
#include "online/PacketHead.h"

namespace {

using zel::Bytes;
using zel::Encoder;

// What plain zlib, with no help from the SDK's reader, inflates a quoted base64 text to.
std::string PlainInflate(const std::string& quoted) {
    Bytes packed = Encoder::base64Decode(std::string_view(quoted).substr(1, quoted.size() - 2));
    std::string text(1 << 20, '\0');
    uLongf size = text.size();
    EXPECT_EQ(
        uncompress(reinterpret_cast<Bytef*>(text.data()), &size, packed.data(), packed.size()),
        Z_OK);
    text.resize(size);
    return text;
}

zel::LeaderboardResult Board(int rows, std::int32_t rank, std::int64_t score) {
    std::vector<zel::LeaderboardPlayer> players;
    for (int i = 0; i < rows; ++i) {
        players.emplace_back(
            "token-" + std::to_string(i * 7919),
            i % 3 ? std::optional<std::string>("Näme \"" + std::to_string(i) + "\"") : std::nullopt,
            1000000 - i * 37);
    }
    return zel::LeaderboardResult(std::move(players), rank, score, score * 3);
}

// Boards of several sizes and figures of several lengths, so that the head's compressed
// bytes end at every place in a base64 group and tails are short and long.
TEST(PacketHeadTest, PacketsReadAsTheWholeMessageThroughAnyInflate) {
    std::set<std::size_t> groupEnds;  // where the head's bytes end in a base64 group
    for (int rows = 0; rows <= 24; ++rows) {
        const std::string full = Encoder::jsonEncode(Board(rows, 0, 0));
        const std::size_t split = full.rfind("],");
        const zel::PacketHead head(full.substr(0, split));
        groupEnds.insert((2 + Encoder::compressPart(head.MessageHead(), false).size()) % 3);
        for (auto [rank, score] :
             {std::pair{0, 0LL}, {7, 98446LL}, {2147483647, 9007199254740993LL}}) {
            const zel::LeaderboardResult board = Board(rows, rank, score);
            const std::string json = Encoder::jsonEncode(board);
            const std::string text = head.ToData(std::string_view(json).substr(split));

            auto packet = zel::Packet::FromData(text);
            ASSERT_TRUE(packet);
            EXPECT_TRUE(packet->IsCheckSumValid());
            EXPECT_EQ(PlainInflate(*packet->messageData), json);
            EXPECT_EQ(PlainInflate(text), packet->ToString());
            auto message = packet->GetMessage();
            auto* read = dynamic_cast<zel::LeaderboardResult*>(message.get());
            ASSERT_TRUE(read) << rows;
            EXPECT_EQ(*read, board);
        }
    }
    EXPECT_EQ(groupEnds.size(), 3u) << "not every place in a base64 group was tried";
}

}  // namespace
