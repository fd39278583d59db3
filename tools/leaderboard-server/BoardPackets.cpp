#include "BoardPackets.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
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

struct Board {
    Board(std::vector<zel::LeaderboardPlayer> rows, std::string head)
        : rows(std::move(rows)), head(std::move(head)) {}

    std::vector<zel::LeaderboardPlayer> rows;
    zel::PacketHead head;
    mutable std::atomic<std::uint64_t> lastUse{0};
};

// The last few boards any thread packed: the one most askers see, and room for askers on its
// rows without pushing it out. The lock covers only the slots; rows are compared outside it.
class KeptBoards {
  public:
    std::shared_ptr<const Board> Find(const std::vector<zel::LeaderboardPlayer>& rows) {
        std::array<std::shared_ptr<const Board>, kSlots> boards;
        {
            std::lock_guard lock(mutex_);
            boards = slots_;
        }
        for (const auto& board : boards) {
            if (board && board->rows == rows) {
                board->lastUse = ++uses_;
                return board;
            }
        }
        return nullptr;
    }

    // Made outside the lock: two threads may make the same board, and the later one stays.
    std::shared_ptr<const Board> Keep(const zel::LeaderboardResult& answer,
                                      const std::string& figures) {
        std::string json = zel::Encoder::jsonEncode(answer);
        const std::size_t at = json.rfind(kFiguresStart);
        if (at == std::string::npos || std::string_view(json).substr(at) != figures) {
            return nullptr;
        }
        json.resize(at);
        auto board = std::make_shared<const Board>(*answer.leaderboard, std::move(json));
        board->lastUse = ++uses_;
        std::lock_guard lock(mutex_);
        auto lastUse = [](const auto& slot) { return slot ? slot->lastUse.load() : 0; };
        auto* oldest = &slots_[0];
        for (auto& slot : slots_) {
            if (lastUse(slot) < lastUse(*oldest)) {
                oldest = &slot;
            }
        }
        *oldest = board;
        return board;
    }

  private:
    static constexpr std::size_t kSlots = 4;

    std::mutex mutex_;
    std::array<std::shared_ptr<const Board>, kSlots> slots_;
    std::atomic<std::uint64_t> uses_{0};
};

}  // namespace

std::string BoardPackets::ToData(const zel::LeaderboardResult& answer) {
    static KeptBoards kept;
    std::optional<std::string> figures;
    if (answer.leaderboard) {
        figures = FiguresOf(answer);
    }
    if (!figures) {
        return zel::Packet(answer).ToData();
    }
    std::shared_ptr<const Board> board = kept.Find(*answer.leaderboard);
    if (!board) {
        board = kept.Keep(answer, *figures);
    }
    return board ? board->head.ToData(*figures) : zel::Packet(answer).ToData();
}
