#include "BoardPackets.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "online/Encoder.h"
#include "online/Packet.h"
#include "online/PacketHead.h"

namespace {

// Where the asker's figures start in a board answer's JSON. A quote inside a name is always
// escaped, so the text cannot occur in the rows.
constexpr std::string_view kFiguresStart = "],\"playerRank\":";

// The JSON after the rows, for the figures of `answer`.
std::optional<std::string> FiguresOf(const zel::LeaderboardResult& answer) {
    const zel::LeaderboardResult figures(std::vector<zel::LeaderboardPlayer>(), answer.playerRank,
                                         answer.playerScore, answer.playerBestScore);
    std::string json = zel::Encoder::jsonEncode(figures);
    const std::size_t at = json.rfind(kFiguresStart);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return json.substr(at);
}

struct Kept {
    std::vector<zel::LeaderboardPlayer> rows;
    std::optional<zel::PacketHead> head;
    std::uint64_t lastUse = 0;
};

// Two boards per thread: the one most askers see, and room for an asker on its rows without
// pushing that one out.
struct ThreadBoards {
    std::array<Kept, 2> kept;
    std::uint64_t uses = 0;

    const zel::PacketHead* Find(const std::vector<zel::LeaderboardPlayer>& rows) {
        for (auto& board : kept) {
            if (board.head && board.rows == rows) {
                board.lastUse = ++uses;
                return &*board.head;
            }
        }
        return nullptr;
    }

    const zel::PacketHead* Keep(const zel::LeaderboardResult& answer, const std::string& figures) {
        std::string json = zel::Encoder::jsonEncode(answer);
        const std::size_t at = json.rfind(kFiguresStart);
        if (at == std::string::npos || std::string_view(json).substr(at) != figures) {
            return nullptr;
        }
        json.resize(at);
        Kept& oldest = kept[0].lastUse <= kept[1].lastUse ? kept[0] : kept[1];
        oldest.rows = *answer.leaderboard;
        oldest.head.emplace(std::move(json));
        oldest.lastUse = ++uses;
        return &*oldest.head;
    }
};

}  // namespace

std::string BoardPackets::ToData(const zel::LeaderboardResult& answer) {
    thread_local ThreadBoards boards;
    std::optional<std::string> figures;
    if (answer.leaderboard) {
        figures = FiguresOf(answer);
    }
    if (!figures) {
        return zel::Packet(answer).ToData();
    }
    const zel::PacketHead* head = boards.Find(*answer.leaderboard);
    if (!head) {
        head = boards.Keep(answer, *figures);
    }
    return head ? head->ToData(*figures) : zel::Packet(answer).ToData();
}
