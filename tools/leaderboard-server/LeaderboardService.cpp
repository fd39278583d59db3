#include "LeaderboardService.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <future>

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

constexpr const char* kCouldNotAnswer = "The server could not answer this request.";

std::unique_ptr<zel::Message> Refusal(const std::string& text) {
    return std::make_unique<zel::StringMessage>(text);
}

// NUL is refused as well: not every backend can store it.
bool IsIdentifier(const std::optional<std::string>& text) {
    return text && !text->empty() && text->size() <= LeaderboardService::kMaxIdentifierBytes &&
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

LeaderboardService::LeaderboardService(LeaderboardStore& store, Clock clock, int rowLimit,
                                       Post post)
    : store_(store), clock_(std::move(clock)), rowLimit_(rowLimit), post_(std::move(post)) {
    if (!this->post_) {
        this->post_ = [](std::function<void()> work) { work(); };
    }
}

std::string LeaderboardService::UtcDay(std::chrono::system_clock::time_point now) {
    std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now)};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

void LeaderboardService::Answer(std::string_view formBody, Reply reply) {
    auto request = RequestDecoder::Decode(formBody);
    if (!request.message) {
        reply(zel::Packet(*Refusal(request.refusal)).ToData());
        return;
    }
    Handle(*request.message, [reply = std::move(reply)](std::unique_ptr<zel::Message> answer) {
        reply(zel::Packet(*answer).ToData());
    });
}

std::string LeaderboardService::Answer(std::string_view formBody) {
    std::promise<std::string> body;
    Answer(formBody, [&body](std::string text) { body.set_value(std::move(text)); });
    return body.get_future().get();
}

std::unique_ptr<zel::Message> LeaderboardService::Handle(const zel::Message& request) {
    std::promise<std::unique_ptr<zel::Message>> message;
    Handle(request, [&message](std::unique_ptr<zel::Message> answer) {
        message.set_value(std::move(answer));
    });
    return message.get_future().get();
}

void LeaderboardService::Handle(const zel::Message& request, AnswerMessage answer) {
    try {
        if (auto* get = dynamic_cast<const zel::GetPlayer*>(&request)) {
            if (!IsIdentifier(get->accountID)) {
                return answer(Refusal("The account is missing or too long."));
            }
            auto name = store_.PlayerName(*get->accountID);
            return answer(std::make_unique<zel::PlayerResult>(
                name.has_value(), name,
                name ? std::nullopt : std::optional<std::string>("No player for this account.")));
        }
        if (auto* create = dynamic_cast<const zel::CreatePlayer*>(&request)) {
            if (!IsIdentifier(create->accountID)) {
                return answer(Refusal("The account is missing or too long."));
            }
            return CreatePlayer(*create->accountID, create->playerName, std::move(answer));
        }
        if (auto* board = dynamic_cast<const zel::GetLeaderboard*>(&request)) {
            if (!IsIdentifier(board->accountID) || !IsIdentifier(board->game)) {
                return answer(Refusal("The account or game is missing or too long."));
            }
            return ShowBoard(*board->accountID, *board->game, std::move(answer));
        }
        if (auto* update = dynamic_cast<const zel::UpdateHighScore*>(&request)) {
            if (!IsIdentifier(update->accountID) || !IsIdentifier(update->game)) {
                return answer(Refusal("The account or game is missing or too long."));
            }
            if (update->score < 0) {
                return answer(Refusal("A score cannot be negative."));
            }
            return SubmitAndShowBoard(*update->accountID, *update->game, UtcDay(clock_()),
                                      update->score, std::move(answer));
        }
        answer(Refusal("The server does not answer " + request.ShortClassName() + "."));
    } catch (const std::exception& error) {
        spdlog::error("{} failed: {}", request.ShortClassName(), error.what());
        answer(Refusal(kCouldNotAnswer));
    }
}

void LeaderboardService::CreatePlayer(std::string accountID, const std::optional<std::string>& name,
                                      AnswerMessage answer) {
    auto verdict = PlayerNameRules::Check(name.value_or(""));
    if (!verdict.name) {
        return answer(std::make_unique<zel::PlayerResult>(false, std::nullopt, verdict.reason));
    }
    std::string accepted = *verdict.name;
    WriteThen(NameWrite{std::move(accountID), *verdict.name, verdict.key}, std::move(answer),
              [accepted](LeaderboardStore::Naming naming) -> std::unique_ptr<zel::Message> {
                  if (naming == LeaderboardStore::Naming::Taken) {
                      return std::make_unique<zel::PlayerResult>(false, std::nullopt,
                                                                 "The name is taken.");
                  }
                  return std::make_unique<zel::PlayerResult>(true, accepted, std::nullopt);
              });
}

// A named player who asks for today's board is on it, with 0 until a score comes in; the
// write is only needed the first time.
void LeaderboardService::ShowBoard(std::string accountID, std::string game, AnswerMessage answer) {
    std::string day = UtcDay(clock_());
    auto board = store_.ReadBoard(game, day, accountID, rowLimit_);
    if (board.rank == 0 && store_.PlayerName(accountID)) {
        return SubmitAndShowBoard(std::move(accountID), std::move(game), std::move(day), 0,
                                  std::move(answer));
    }
    answer(Result(std::move(board)));
}

void LeaderboardService::SubmitAndShowBoard(std::string accountID, std::string game,
                                            std::string day, std::int64_t score,
                                            AnswerMessage answer) {
    WriteThen(ScoreWrite{game, day, accountID, score}, std::move(answer),
              [this, accountID, game, day](LeaderboardStore::Naming) {
                  return BoardFor(accountID, game, day);
              });
}

std::unique_ptr<zel::Message> LeaderboardService::BoardFor(const std::string& accountID,
                                                           const std::string& game,
                                                           const std::string& day) {
    return Result(store_.ReadBoard(game, day, accountID, rowLimit_));
}

void LeaderboardService::WriteThen(
    StoreWrite write, AnswerMessage answer,
    std::function<std::unique_ptr<zel::Message>(LeaderboardStore::Naming)> then) {
    auto shared = std::make_shared<AnswerMessage>(std::move(answer));
    store_.Write(std::move(write),
                 [this, shared, then = std::move(then)](std::exception_ptr failure,
                                                        LeaderboardStore::Naming naming) {
                     post_([shared, then, failure, naming] {
                         std::unique_ptr<zel::Message> answer;
                         try {
                             if (failure) {
                                 std::rethrow_exception(failure);
                             }
                             answer = then(naming);
                         } catch (const std::exception& error) {
                             spdlog::error("a request failed: {}", error.what());
                             answer = Refusal(kCouldNotAnswer);
                         }
                         (*shared)(std::move(answer));
                     });
                 });
}
