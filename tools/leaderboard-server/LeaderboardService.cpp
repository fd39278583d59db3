#include "LeaderboardService.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "PlayerNameRules.h"
#include "RequestDecoder.h"
#include "online/CreatePlayer.h"
#include "online/GetLeaderboard.h"
#include "online/GetPlayer.h"
#include "online/LeaderboardResult.h"
#include "online/Packet.h"
#include "online/PlayerResult.h"
#include "online/StringMessage.h"
#include "online/UpdateHighScore.h"

namespace {

std::unique_ptr<zel::Message> Refusal(const std::string& text) {
    return std::make_unique<zel::StringMessage>(text);
}

// NUL is refused as well: not every backend can store it.
bool IsIdentifier(const std::optional<std::string>& text) {
    return text && !text->empty() && text->size() <= LeaderboardService::maxIdentifierBytes &&
           text->find('\0') == std::string::npos;
}

std::unique_ptr<zel::Message> Result(LeaderboardStore::Board board) {
    std::vector<zel::LeaderboardPlayer> rows;
    rows.reserve(board.rows.size());
    for (auto& row : board.rows) {
        rows.emplace_back(std::move(row.accountID), std::move(row.playerName), row.score);
    }
    return std::make_unique<zel::LeaderboardResult>(std::move(rows), board.rank, board.score,
                                                    board.bestScore);
}

}  // namespace

LeaderboardService::LeaderboardService(LeaderboardStore& store, Clock clock, int rowLimit)
    : store(store), clock(std::move(clock)), rowLimit(rowLimit) {}

std::string LeaderboardService::UtcDay(std::chrono::system_clock::time_point now) {
    std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now)};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

std::string LeaderboardService::Answer(std::string_view formBody) {
    auto request = RequestDecoder::Decode(formBody);
    std::unique_ptr<zel::Message> answer;
    if (request.message) {
        try {
            answer = Handle(*request.message);
        } catch (const std::exception& error) {
            spdlog::error("{} failed: {}", request.message->ShortClassName(), error.what());
            answer = Refusal("The server could not answer this request.");
        }
    } else {
        answer = Refusal(request.refusal);
    }
    return zel::Packet(*answer).ToData();
}

std::unique_ptr<zel::Message> LeaderboardService::Handle(const zel::Message& request) {
    if (auto* get = dynamic_cast<const zel::GetPlayer*>(&request)) {
        if (!IsIdentifier(get->accountID)) {
            return Refusal("The account is missing or too long.");
        }
        auto name = store.PlayerName(*get->accountID);
        return std::make_unique<zel::PlayerResult>(
            name.has_value(), name,
            name ? std::nullopt : std::optional<std::string>("No player for this account."));
    }
    if (auto* create = dynamic_cast<const zel::CreatePlayer*>(&request)) {
        if (!IsIdentifier(create->accountID)) {
            return Refusal("The account is missing or too long.");
        }
        auto verdict = PlayerNameRules::Check(create->playerName.value_or(""));
        if (!verdict.name) {
            return std::make_unique<zel::PlayerResult>(false, std::nullopt, verdict.reason);
        }
        if (store.SetPlayerName(*create->accountID, *verdict.name, verdict.key) ==
            LeaderboardStore::Naming::Taken) {
            return std::make_unique<zel::PlayerResult>(false, std::nullopt, "The name is taken.");
        }
        return std::make_unique<zel::PlayerResult>(true, verdict.name, std::nullopt);
    }
    if (auto* board = dynamic_cast<const zel::GetLeaderboard*>(&request)) {
        if (!IsIdentifier(board->accountID) || !IsIdentifier(board->game)) {
            return Refusal("The account or game is missing or too long.");
        }
        return JoinAndShowBoard(*board->accountID, *board->game);
    }
    if (auto* update = dynamic_cast<const zel::UpdateHighScore*>(&request)) {
        if (!IsIdentifier(update->accountID) || !IsIdentifier(update->game)) {
            return Refusal("The account or game is missing or too long.");
        }
        if (update->score < 0) {
            return Refusal("A score cannot be negative.");
        }
        std::string day = UtcDay(clock());
        store.SubmitScore(*update->game, day, *update->accountID, update->score);
        return BoardFor(*update->accountID, *update->game, day);
    }
    return Refusal("The server does not answer " + request.ShortClassName() + ".");
}

// A named player who asks for today's board is on it, with 0 until a score comes in; the
// write is only needed the first time.
std::unique_ptr<zel::Message> LeaderboardService::JoinAndShowBoard(const std::string& accountID,
                                                                   const std::string& game) {
    std::string day = UtcDay(clock());
    auto board = store.ReadBoard(game, day, accountID, rowLimit);
    if (board.rank == 0 && store.PlayerName(accountID)) {
        store.SubmitScore(game, day, accountID, 0);
        return BoardFor(accountID, game, day);
    }
    return Result(std::move(board));
}

std::unique_ptr<zel::Message> LeaderboardService::BoardFor(const std::string& accountID,
                                                           const std::string& game,
                                                           const std::string& day) {
    return Result(store.ReadBoard(game, day, accountID, rowLimit));
}
