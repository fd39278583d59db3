/*
 * Answers leaderboard requests from decoding to the serialized reply. Handle first puts a request
 * through Refused, which applies the rules without asking the store; reads are then answered on
 * the spot, while writes go through WriteThen, which builds the answer after the store reports
 * back. The follow-up to a score write reads the board again, so the answer shows the state after
 * the write. Callbacks of pending writes point to the service, so it must outlive them. The
 * overloads without a callback wait for the same path to finish.
 */
#include "LeaderboardService.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <future>

#include "BoardPackets.h"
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
    // The length counts bytes, not characters: 128 pass, 129 do not. A true result also means the
    // optional holds a value, which the callers rely on when they dereference it.
    return text && !text->empty() && text->size() <= LeaderboardService::kMaxIdentifierBytes &&
           text->find('\0') == std::string::npos;
}

// Used both for an account without a name and for a token sent as an account, so GetPlayer answers
// the two alike.
std::unique_ptr<zel::Message> NoPlayer() {
    return std::make_unique<zel::PlayerResult>(false, std::nullopt, "No player for this account.");
}

}  // namespace

// The tokens and the write limit are built from the rules_ member, since the parameter has been
// moved from; rules_ must therefore stay declared before both.
LeaderboardService::LeaderboardService(LeaderboardStore& store, Rules rules, Clock clock, Home home)
    : store_(store),
      rules_(std::move(rules)),
      clock_(std::move(clock)),
      home_(std::move(home)),
      tokens_(this->rules_.secret.empty() ? AccountTokens() : AccountTokens(this->rules_.secret)),
      writeLimit_(this->rules_.writesPerMinute) {
    // With a default in place, WriteThen can call home_ and the function it returns without
    // testing either.
    if (!this->home_) {
        this->home_ = [] { return [](std::function<void()> work) { work(); }; };
    }
}

std::string LeaderboardService::UtcDay(std::chrono::system_clock::time_point now) {
    // Rounds down to midnight UTC, so 23:59:59 belongs to the day that is ending and 00:00:00 to
    // the next. Padding keeps the width fixed: month 3, day 5 ends in "-03-05".
    std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now)};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

void LeaderboardService::Answer(std::string_view formBody, const std::string& client, Reply reply) {
    auto request = RequestDecoder::Decode(formBody);
    if (!request.message) {
        reply(zel::Packet(*Refusal(request.refusal)).ToData());
        return;
    }
    // The decoded request dies when this function returns, possibly before a write has finished,
    // so whatever is needed after the write has to be copied out of it.
    Handle(
        *request.message,
        [reply = std::move(reply)](std::unique_ptr<zel::Message> answer) {
            // Boards have a serializer of their own; the other messages take the general packet
            // path.
            auto* board = dynamic_cast<const zel::LeaderboardResult*>(answer.get());
            reply(board ? BoardPackets::ToData(*board) : zel::Packet(*answer).ToData());
        },
        client);
}

std::string LeaderboardService::Answer(std::string_view formBody, const std::string& client) {
    // The promise lives on this stack, which is sound because get() blocks until the reply has
    // come. Do not call this on a thread to which home_ sends the work back: it would wait for
    // itself.
    std::promise<std::string> body;
    Answer(formBody, client, [&body](std::string text) { body.set_value(std::move(text)); });
    return body.get_future().get();
}

std::unique_ptr<zel::Message> LeaderboardService::Handle(const zel::Message& request,
                                                         const std::string& client) {
    // Blocks like the waiting Answer, with the same condition on the calling thread.
    std::promise<std::unique_ptr<zel::Message>> message;
    Handle(
        request,
        [&message](std::unique_ptr<zel::Message> answer) { message.set_value(std::move(answer)); },
        client);
    return message.get_future().get();
}

bool LeaderboardService::IsKnownGame(const std::optional<std::string>& game) const {
    // The match is exact, including case: if the list holds only "Umbra", then "umbra" is refused.
    // A missing game matches nothing.
    return game && std::find(rules_.games.begin(), rules_.games.end(), *game) != rules_.games.end();
}

// What breaks the rules, checked before the store is asked anything; nothing when the request
// may go on. Only a write that passes every other check counts against the client's limit.
std::unique_ptr<zel::Message> LeaderboardService::Refused(const zel::Message& request,
                                                          const std::string& client) {
    // A lambda, so that the limiter is asked only where a branch calls it, after that branch's
    // other checks. An empty client skips the limiter.
    auto tooManyWrites = [&]() -> std::unique_ptr<zel::Message> {
        if (client.empty() || writeLimit_.Allow(client)) {
            return nullptr;
        }
        return Refusal("Too many writes from this address; try again in a minute.");
    };
    if (auto* get = dynamic_cast<const zel::GetPlayer*>(&request)) {
        if (!IsIdentifier(get->accountID)) {
            return Refusal("The account is missing or too long.");
        }
        return tokens_.IsToken(*get->accountID) ? NoPlayer() : nullptr;
    }
    if (auto* create = dynamic_cast<const zel::CreatePlayer*>(&request)) {
        if (!IsIdentifier(create->accountID)) {
            return Refusal("The account is missing or too long.");
        }
        // Boards show tokens in place of other players' accounts; accepting one here would create
        // a player under the token itself.
        if (tokens_.IsToken(*create->accountID)) {
            return std::make_unique<zel::PlayerResult>(false, std::nullopt,
                                                       "This account cannot take a name.");
        }
        return tooManyWrites();
    }
    // Board requests and score updates carry the same two fields, so pointers to them let both
    // kinds share the checks below.
    const std::optional<std::string>* account = nullptr;
    const std::optional<std::string>* game = nullptr;
    if (auto* board = dynamic_cast<const zel::GetLeaderboard*>(&request)) {
        account = &board->accountID;
        game = &board->game;
    } else if (auto* update = dynamic_cast<const zel::UpdateHighScore*>(&request)) {
        account = &update->accountID;
        game = &update->game;
        // Both ends are allowed: with the default maximum, 0 and 100000000 pass, while -1 and
        // 100000001 are refused.
        if (update->score < 0 || update->score > rules_.maxScore) {
            return Refusal("The score is out of range.");
        }
    } else {
        // Any type not named above ends here. A new request type needs a branch both here and in
        // Handle, whose last cast assumes that only UpdateHighScore is left.
        return Refusal("The server does not answer " + request.ShortClassName() + ".");
    }
    if (!IsIdentifier(*account) || !IsIdentifier(*game)) {
        return Refusal("The account or game is missing or too long.");
    }
    if (tokens_.IsToken(**account)) {
        return Refusal("This account cannot be used.");
    }
    if (!IsKnownGame(*game)) {
        return Refusal("This server keeps no board for that game.");
    }
    // A board request does not count against the limit, even when ShowBoard goes on to write a 0
    // for it.
    return dynamic_cast<const zel::UpdateHighScore*>(&request) ? tooManyWrites() : nullptr;
}

void LeaderboardService::Handle(const zel::Message& request, AnswerMessage answer,
                                const std::string& client) {
    try {
        if (auto refusal = Refused(request, client)) {
            return answer(std::move(refusal));
        }
        if (auto* get = dynamic_cast<const zel::GetPlayer*>(&request)) {
            auto name = store_.PlayerName(*get->accountID);
            return answer(name ? std::make_unique<zel::PlayerResult>(true, name, std::nullopt)
                               : NoPlayer());
        }
        if (auto* create = dynamic_cast<const zel::CreatePlayer*>(&request)) {
            return CreatePlayer(*create->accountID, create->playerName, std::move(answer));
        }
        if (auto* board = dynamic_cast<const zel::GetLeaderboard*>(&request)) {
            return ShowBoard(*board->accountID, *board->game, std::move(answer));
        }
        const auto& update = dynamic_cast<const zel::UpdateHighScore&>(request);
        // The day is fixed before the write and reused for reading the board, so a request that
        // straddles midnight still shows the board its score went to.
        SubmitAndShowBoard(*update.accountID, *update.game, UtcDay(clock_()), update.score,
                           std::move(answer));
    } catch (const std::exception& error) {
        spdlog::error("{} failed: {}", request.ShortClassName(), error.what());
        answer(Refusal(kCouldNotAnswer));
    }
}

void LeaderboardService::CreatePlayer(std::string accountID, const std::optional<std::string>& name,
                                      AnswerMessage answer) {
    // A missing name is checked as an empty one, so the rules for names supply the reason in both
    // cases.
    auto verdict = PlayerNameRules::Check(name.value_or(""));
    if (!verdict.name) {
        return answer(std::make_unique<zel::PlayerResult>(false, std::nullopt, verdict.reason));
    }
    std::string accepted = *verdict.name;
    // Whether the name is free is learned from the write's own result; a separate look beforehand
    // could be outdated by the time of the write. The reply carries the name as the check returned
    // it, which the client should take over its own spelling.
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
    auto board = store_.ReadBoard(game, day, accountID, rules_.rowLimit);
    // Rank 0 means the account is not on this board. The name is looked up only then, and an
    // account without one gets the board as read, with rank 0 and nothing written.
    if (board.rank == 0 && store_.PlayerName(accountID)) {
        return SubmitAndShowBoard(std::move(accountID), std::move(game), std::move(day), 0,
                                  std::move(answer));
    }
    answer(Result(std::move(board), accountID));
}

void LeaderboardService::SubmitAndShowBoard(std::string accountID, std::string game,
                                            std::string day, std::int64_t score,
                                            AnswerMessage answer) {
    // The write and the callback each need their own copies, as the callback runs after this
    // function may have returned. A score write has no use for the naming result.
    WriteThen(ScoreWrite{game, day, accountID, score}, std::move(answer),
              [this, accountID, game, day](LeaderboardStore::Naming) {
                  return BoardFor(accountID, game, day);
              });
}

std::unique_ptr<zel::Message> LeaderboardService::BoardFor(const std::string& accountID,
                                                           const std::string& game,
                                                           const std::string& day) {
    return Result(store_.ReadBoard(game, day, accountID, rules_.rowLimit), accountID);
}

std::unique_ptr<zel::Message> LeaderboardService::Result(LeaderboardStore::Board board,
                                                         const std::string& accountID) const {
    std::vector<zel::LeaderboardPlayer> rows;
    rows.reserve(board.rows.size());
    for (auto& row : board.rows) {
        // The asker's row keeps its id and the others get tokens: if "a" asks for a board with "a"
        // and "b", it sees "a" and a token for "b". The comparison comes before the move, which
        // empties the string.
        std::string shown =
            row.accountID == accountID ? std::move(row.accountID) : tokens_.TokenFor(row.accountID);
        rows.emplace_back(std::move(shown), std::move(row.playerName), row.score);
    }
    return std::make_unique<zel::LeaderboardResult>(std::move(rows), board.rank, board.score,
                                                    board.bestScore);
}

void LeaderboardService::WriteThen(
    StoreWrite write, AnswerMessage answer,
    std::function<std::unique_ptr<zel::Message>(LeaderboardStore::Naming)> then) {
    // The callback is passed through two nested lambdas that may be copied; sharing it gives all
    // the copies the same one.
    auto shared = std::make_shared<AnswerMessage>(std::move(answer));
    // home_() is evaluated while the lambda is built, so it runs on the requesting thread and can
    // name that thread as the place to return to.
    store_.Write(std::move(write),
                 [post = home_(), shared, then = std::move(then)](std::exception_ptr failure,
                                                                  LeaderboardStore::Naming naming) {
                     post([shared, then, failure, naming] {
                         // A failed write is rethrown here so that it shares one handler with
                         // errors from `then`, which can fail after the write has succeeded. The
                         // answer is sent outside the try, so an exception from sending it does
                         // not lead to a second answer.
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
