// The leaderboard's rules through the service, on every backend: each test below runs once on
// SQLite and once on PostgreSQL.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <limits>
#include <thread>
#include <vector>

#include "AccountTokens.h"
#include "HttpServer.h"
#include "LeaderboardService.h"
#include "LeaderboardStore.h"
#include "TestDatabase.h"
#include "online/CreatePlayer.h"
#include "online/GetLeaderboard.h"
#include "online/GetPlayer.h"
#include "online/LeaderboardResult.h"
#include "online/PlayerResult.h"
#include "online/StringMessage.h"
#include "online/UpdateHighScore.h"
#include "tests/online/LeaderboardTestSupport.h"

using namespace std::chrono;
using online_test::ClientWorld;
using online_test::RecordingListener;

namespace {

// Runs the service and the store over one database per test, and checks both the answers and what
// was kept. Requests go through Handle, or in one test over HTTP from the client, while the
// concurrency and batch tests call the store itself. Service and tests share one store, so a name
// set directly shows in the service's next answer. The clock is a plain value that stands still
// until a test moves it. This secret goes both to the service's rules and to the fixture's token
// maker, so tests can predict the ids in other players' rows.
const std::string testSecret(AccountTokens::kSecretBytes, 'k');

// Three rows are few enough that a fourth player falls off the list while still having a rank. The
// second game lets a test show that boards are kept apart by game.
LeaderboardRules SmallBoards() {
    LeaderboardRules rules;
    rules.rowLimit = 3;
    rules.games = {"Umbra", "Other"};
    rules.secret = testSecret;
    return rules;
}

// Members are built in the order written: the database before the store opened from it, the store
// before the service that is given it. Tests that reset `store` must not use `service` afterwards.
class LeaderboardStoreTest : public testing::TestWithParam<Backend> {
  protected:
    TestDatabase database{GetParam()};
    std::unique_ptr<LeaderboardStore> store = database.Open();
    // 23:00 UTC on 2026-03-14, one hour before the day changes. Tests that pass "2026-03-14"
    // straight to the store depend on this date to meet the service's board.
    system_clock::time_point now = sys_days(year(2026) / 3 / 14) + hours(23);
    LeaderboardService service{*store, SmallBoards(), [this] { return now; }};

    // An answer of another class is recorded as a failure with its text, and a default T is
    // returned so the test can go on. The result is a copy, because `typed` points into `answer`,
    // which ends with the call.
    template <class T>
    T Ask(const zel::Message& request) {
        auto answer = service.Handle(request);
        auto* typed = dynamic_cast<T*>(answer.get());
        EXPECT_NE(typed, nullptr) << answer->ToString();
        return typed ? *typed : T();
    }
    zel::LeaderboardResult Submit(const std::string& account, std::int64_t score) {
        return Ask<zel::LeaderboardResult>(zel::UpdateHighScore(account, "Umbra", score));
    }

    // The rows' accounts, other players' tokens told apart again by trying one-letter ids.
    std::vector<std::string> Accounts(const zel::LeaderboardResult& result) const {
        std::vector<std::string> accounts;
        // value() throws when the answer carries no board, as after a failed Ask.
        for (const auto& row : result.leaderboard.value()) {
            std::string shown = row.accountID.value_or("?");
            // The asker's own row carries its plain id, matches no token and stays as it is. For a
            // board read by b, the result looks like "b", "token of c", "token of a". Accounts
            // with longer ids would show as the raw token.
            for (char c = 'a'; c <= 'z'; ++c) {
                if (tokens.TokenFor(std::string(1, c)) == shown) {
                    shown = std::string("token of ") + c;
                }
            }
            accounts.push_back(shown);
        }
        return accounts;
    }

    // Must use the same secret as the service's rules, or no token in an answer would match.
    AccountTokens tokens{testSecret};
};

TEST_P(LeaderboardStoreTest, ProtocolEndToEndThroughTheClient) {
    HttpServer server("/zelleaderboard", {}, 2);
    // Port 0 lets the system pick a free port, and Start returns the one in use, so parallel runs
    // do not collide.
    int port = server.Start(
        "127.0.0.1", 0,
        [this](std::string_view body, const std::string& client, HttpServer::Respond respond) {
            // `server` is local to the test and so is destroyed before the fixture's service,
            // which this handler uses.
            service.Answer(body, client, std::move(respond));
        });
    ClientWorld client;
    ZelLeaderboard leaderboard("http://127.0.0.1:" + std::to_string(port) + "/zelleaderboard",
                               client.http);
    std::vector<RecordingListener::Call> calls;
    RecordingListener listener("L", calls);
    leaderboard.AddListener(&listener);
    // Sends one request, runs the client to its end and expects exactly one call to the listener.
    // Clearing first makes calls[0] belong to this exchange. With no call it returns an empty
    // text, so the comparison fails instead of reading past an empty vector.
    auto exchange = [&](const zel::Message& request) {
        calls.clear();
        EXPECT_TRUE(client.RunToEnd(leaderboard.HttpCall(request)));
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? std::string() : calls[0].message;
    };

    EXPECT_EQ(exchange(zel::GetPlayer("dev-1")),
              zel::PlayerResult(false, std::nullopt, "No player for this account.").ToString());
    // The spaces around the name are dropped before it is stored, as the next GetPlayer confirms.
    EXPECT_EQ(exchange(zel::CreatePlayer("dev-1", "  Mira ")),
              zel::PlayerResult(true, "Mira", std::nullopt).ToString());
    EXPECT_EQ(exchange(zel::GetPlayer("dev-1")),
              zel::PlayerResult(true, "Mira", std::nullopt).ToString());
    EXPECT_EQ(exchange(zel::UpdateHighScore("dev-1", "Umbra", 420)),
              zel::LeaderboardResult({{{"dev-1", "Mira", 420}}}, 1, 420, 420).ToString());
    // dev-2 has neither name nor score, so it gets no row and zeros for rank, score and best. The
    // row of dev-1 now shows a token, where dev-1 itself saw its plain id.
    EXPECT_EQ(
        exchange(zel::GetLeaderboard("dev-2", "Umbra")),
        zel::LeaderboardResult({{{tokens.TokenFor("dev-1"), "Mira", 420}}}, 0, 0, 0).ToString());
    // `calls` still holds the last exchange, the GetLeaderboard one.
    EXPECT_EQ(calls[0].type, zel::GetLeaderboard::fullName);
}

TEST_P(LeaderboardStoreTest, NameRules) {
    struct Case {
        const char* account;
        std::optional<std::string> name;
        std::optional<std::string> accepted;  // the stored name, or nothing when refused
    };
    // 24 letters of two bytes each, 48 bytes in all. It is accepted below while 25 plain letters
    // are refused, so the length limit counts characters and not bytes.
    const std::string twentyFourAccented = [] {
        std::string s;
        for (int i = 0; i < 24; ++i)
            s += "\xC3\xA9";
        return s;
    }();
    // The order matters, since each row meets the names left by the rows before it. "bad\xC3" ends
    // in the middle of a UTF-8 sequence, and \xE3\x80\x80 is the ideographic space, trimmed like
    // an ASCII one.
    const Case cases[] = {
        {"a", "Ann", "Ann"},
        {"b", "ANN", std::nullopt},  // taken, whatever the case
        {"b", "\xC3\xA0nn", "\xC3\xA0nn"},
        {"c", "\xC3\x80NN", std::nullopt},  // taken in another case, beyond ASCII too
        {"a", "aNN", "aNN"},                // its own name in another case
        {"b", "  \t ", std::nullopt},
        {"b", "", std::nullopt},
        {"b", std::nullopt, std::nullopt},
        {"b", std::string(24, 'x'), std::string(24, 'x')},
        {"e", "\xC3\xA0nn", "\xC3\xA0nn"},  // free again once b took another name
        {"c", std::string(25, 'y'), std::nullopt},
        {"c", twentyFourAccented, twentyFourAccented},
        {"d", "bad\x01name", std::nullopt},
        {"d", "bad\xC3", std::nullopt},
        {"d", " Zo\xC3\xAB\xE3\x80\x80", "Zo\xC3\xAB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("<absent>"));
        auto result = Ask<zel::PlayerResult>(zel::CreatePlayer(c.account, c.name));
        EXPECT_EQ(result.success, c.accepted.has_value());
        EXPECT_EQ(result.playerName, c.accepted);
        // A reason is given exactly when the name is refused.
        EXPECT_EQ(result.reason.has_value(), !c.accepted.has_value());
    }
    // The last accepted name stands: a keeps the new casing, and b the 24 letters that released
    // its earlier name to e.
    EXPECT_EQ(store->PlayerName("a"), "aNN");
    EXPECT_EQ(store->PlayerName("b"), std::string(24, 'x'));
    EXPECT_EQ(store->PlayerName("nobody"), std::nullopt);
}

TEST_P(LeaderboardStoreTest, DailyBoardsRankBestFirstThenEarlierSubmission) {
    // The third argument is the form names are compared by, so two names with the same one clash.
    // Calling the store here bypasses the service's name rules.
    store->SetPlayerName("a", "A", "a");
    Submit("a", 100);
    Submit("b", 300);
    Submit("c", 300);
    Submit("d", 50);
    auto lower = Submit("b", 10);  // a lower score leaves the day's best alone
    // d is fourth with 50 and falls off the three-row list. b stays ahead of c at 300 because it
    // submitted first.
    EXPECT_EQ(Accounts(lower), (std::vector<std::string>{"b", "token of c", "token of a"}));
    EXPECT_EQ(lower.playerScore, 300);
    EXPECT_EQ(lower.playerRank, 1);
    EXPECT_EQ(lower.leaderboard->at(2).playerName, "A");
    EXPECT_EQ(lower.leaderboard->at(0).playerName, std::nullopt);

    auto raised = Submit("a", 300);  // ties the best, but later
    // a's row moved from 100 to 300 and takes the time of the raising score, so it ranks behind b
    // and c, who reached 300 before it.
    EXPECT_EQ(Accounts(raised), (std::vector<std::string>{"token of b", "token of c", "a"}));
    EXPECT_EQ(raised.playerRank, 3);
    // Rank counts the whole board, so d learns it is fourth although only three rows are sent.
    EXPECT_EQ(Ask<zel::LeaderboardResult>(zel::GetLeaderboard("d", "Umbra")).playerRank, 4);
    store->SetPlayerName("b", "Bea", "bea");  // a new name shows on today's board at once
    // 1 is below d's 50, so this submission changes no score and only fetches the board.
    EXPECT_EQ(Submit("d", 1).leaderboard->at(0).playerName, "Bea");

    now += hours(1);  // past midnight UTC: a new board
    // The best score outlives the day, while score and rank start over. Rank 0 means the account
    // is not on the board.
    auto fresh = Ask<zel::LeaderboardResult>(zel::GetLeaderboard("c", "Umbra"));
    EXPECT_TRUE(fresh.leaderboard->empty());
    EXPECT_EQ(fresh.playerRank, 0);
    EXPECT_EQ(fresh.playerScore, 0);
    EXPECT_EQ(fresh.playerBestScore, 300);
    auto today = Submit("c", 5);
    EXPECT_EQ(today.playerScore, 5);
    EXPECT_EQ(today.playerBestScore, 300);
    store->SetPlayerName("n", "Newcomer", "newcomer");
    // n has a name, unlike c at its first read today, so reading puts it on the board with a score
    // of 0, behind c's 5. The second read below keeps rank 2 and does not add it again.
    auto joined = Ask<zel::LeaderboardResult>(zel::GetLeaderboard("n", "Umbra"));
    EXPECT_EQ(Accounts(joined), (std::vector<std::string>{"token of c", "n"}));
    EXPECT_EQ(joined.playerRank, 2);
    EXPECT_EQ(joined.playerScore, 0);
    EXPECT_EQ(Ask<zel::LeaderboardResult>(zel::GetLeaderboard("n", "Umbra")).playerRank, 2);
    auto otherGame = Ask<zel::LeaderboardResult>(zel::UpdateHighScore("c", "Other", 1));
    EXPECT_EQ(Accounts(otherGame), (std::vector<std::string>{"c"}));
    // Read from the store by date, since the service's clock has moved on to the next day.
    EXPECT_EQ(store->ReadBoard("Umbra", "2026-03-14", "b", 10).rank, 1);  // yesterday kept
}

// A stranger who reads a board learns no id to act with: each request naming another row's
// account is refused and changes nothing, so the victim keeps its name, score and board.
TEST_P(LeaderboardStoreTest, IdsReadOffABoardActForNobody) {
    Ask<zel::PlayerResult>(zel::CreatePlayer("victim", "Vera"));
    Submit("victim", 500);
    Ask<zel::PlayerResult>(zel::CreatePlayer("stranger", "Sam"));
    auto seen = Submit("stranger", 10);
    ASSERT_EQ(seen.leaderboard->size(), 2u);
    EXPECT_EQ(seen.leaderboard->at(1).accountID, "stranger");
    // The victim leads with 500 and sits in row 0, where the stranger sees only a token. The
    // requests below try that token as an account id.
    const std::string read = seen.leaderboard->at(0).accountID.value();
    EXPECT_NE(read, "victim");
    EXPECT_EQ(Submit("stranger", 10).leaderboard->at(0).accountID, read);  // stable

    struct Case {
        const char* what;
        std::shared_ptr<zel::Message> request;
        std::string_view answer;  // class of the refusal
    };
    // "squat" differs from the rest: the stranger uses its own account but asks for the victim's
    // name in another case. Refusals come in two classes, PlayerResult for player requests and
    // StringMessage for the board ones.
    const Case cases[] = {
        {"rename", std::make_shared<zel::CreatePlayer>(read, "Mallory"),
         zel::PlayerResult::fullName},
        {"squat", std::make_shared<zel::CreatePlayer>("stranger", "VERA"),
         zel::PlayerResult::fullName},
        {"score push", std::make_shared<zel::UpdateHighScore>(read, "Umbra", 99'999'999),
         zel::StringMessage::fullName},
        {"board as the victim", std::make_shared<zel::GetLeaderboard>(read, "Umbra"),
         zel::StringMessage::fullName},
        {"login as the victim", std::make_shared<zel::GetPlayer>(read),
         zel::PlayerResult::fullName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto answer = service.Handle(*c.request);
        EXPECT_EQ(answer->FullClassName(), c.answer);
        // PlayerResult is also the class of a granted request, so the class alone does not prove a
        // refusal and `success` must be checked too.
        if (auto* player = dynamic_cast<zel::PlayerResult*>(answer.get())) {
            EXPECT_FALSE(player->success);
        }
    }
    EXPECT_EQ(store->PlayerName("victim"), "Vera");
    // The token gained no name of its own, and the board size of 2 below shows it gained no row
    // either.
    EXPECT_EQ(store->PlayerName(read), std::nullopt);
    auto own = Ask<zel::LeaderboardResult>(zel::GetLeaderboard("victim", "Umbra"));
    EXPECT_EQ(own.playerScore, 500);
    EXPECT_EQ(own.playerBestScore, 500);
    EXPECT_EQ(own.leaderboard->size(), 2u);
    EXPECT_EQ(own.leaderboard->at(0).accountID, "victim");
}

TEST_P(LeaderboardStoreTest, RequestsOutsideTheRulesAreRefusedAndStoreNothing) {
    const std::int64_t highest = LeaderboardRules::kDefaultMaxScore;
    store->SetPlayerName("a", "Ann", "ann");
    struct Case {
        const char* what;
        std::shared_ptr<zel::Message> request;
    };
    // The limit is tested from both sides: highest + 1 is refused here, and `highest` itself is
    // accepted at the end. Game names must match exactly, so "umbra" is not "Umbra".
    const Case cases[] = {
        {"negative", std::make_shared<zel::UpdateHighScore>("a", "Umbra", -1)},
        {"past the highest", std::make_shared<zel::UpdateHighScore>("a", "Umbra", highest + 1)},
        {"largest 64-bit",
         std::make_shared<zel::UpdateHighScore>("a", "Umbra", std::numeric_limits<int64_t>::max())},
        {"unknown game", std::make_shared<zel::UpdateHighScore>("a", "Elsewhere", 5)},
        {"unknown game's board", std::make_shared<zel::GetLeaderboard>("a", "Elsewhere")},
        {"game in another case", std::make_shared<zel::GetLeaderboard>("a", "umbra")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(service.Handle(*c.request)->FullClassName(), zel::StringMessage::fullName);
    }
    // Asked of the store, because the service refuses this game. For "Umbra", rank 0 shows that no
    // refused score left a row; a store read adds none, even for a named account.
    EXPECT_TRUE(store->ReadBoard("Elsewhere", "2026-03-14", "a", 10).rows.empty());
    EXPECT_EQ(store->ReadBoard("Umbra", "2026-03-14", "a", 10).rank, 0);
    auto top = Submit("a", highest);
    EXPECT_EQ(top.playerScore, highest);
    EXPECT_EQ(top.playerBestScore, highest);
}

// Reads are free; writes past an address's share are refused until its bucket refills.
TEST_P(LeaderboardStoreTest, EachAddressWritesItsShare) {
    auto rules = SmallBoards();
    rules.writesPerMinute = 2;
    // A second service on the same store, with its own write limit. `now` does not move during the
    // test, so no share refills.
    LeaderboardService limited(*store, rules, [this] { return now; });
    auto kind = [&](const zel::Message& request, const std::string& client) {
        return limited.Handle(request, client)->ShortClassName();
    };
    EXPECT_EQ(kind(zel::UpdateHighScore("a", "Umbra", 1), "10.0.0.1"), "LeaderboardResult");
    EXPECT_EQ(kind(zel::CreatePlayer("a", "Ann"), "10.0.0.1"), "PlayerResult");
    EXPECT_EQ(kind(zel::UpdateHighScore("a", "Umbra", 50), "10.0.0.1"), "StringMessage");
    EXPECT_EQ(kind(zel::CreatePlayer("a", "Other"), "10.0.0.1"), "StringMessage");
    EXPECT_EQ(kind(zel::GetLeaderboard("a", "Umbra"), "10.0.0.1"), "LeaderboardResult");
    EXPECT_EQ(kind(zel::GetPlayer("a"), "10.0.0.1"), "PlayerResult");
    EXPECT_EQ(kind(zel::UpdateHighScore("b", "Umbra", 7), "10.0.0.2"), "LeaderboardResult");
    EXPECT_EQ(store->PlayerName("a"), "Ann");
    EXPECT_EQ(store->ReadBoard("Umbra", "2026-03-14", "a", 10).score, 1);
}

TEST_P(LeaderboardStoreTest, StoreKeepsItsDataAcrossReopening) {
    store->SetPlayerName("a", "Ann", "ann");
    store->SubmitScore("Umbra", "2026-03-14", "a", 9);
    // The first store must be closed before the next one opens, because a SQLite file takes only
    // one at a time.
    store.reset();
    auto reopened = database.Open();
    EXPECT_EQ(reopened->PlayerName("a"), "Ann");
    // Both scores are 9, so b ranks second only if the submission order carries on from where the
    // closed store left it.
    reopened->SubmitScore("Umbra", "2026-03-14", "b", 9);  // later submission ranks after
    auto board = reopened->ReadBoard("Umbra", "2026-03-14", "b", 10);
    EXPECT_EQ(board.rank, 2);
    EXPECT_EQ(board.rows.at(0).playerName, "Ann");
}

// Many writers at once share commits; every write lands as if it had been alone.
TEST_P(LeaderboardStoreTest, ConcurrentWritersAllLand) {
    constexpr int threads = 16;
    constexpr int accountsPerThread = 20;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&, t] {
            for (int k = 0; k < accountsPerThread; ++k) {
                std::string account = "w";
                account += std::to_string(t) + "-" + std::to_string(k);
                // For k = 7 the scores are 70, 75 and 1, so the account ends at 75. Each account
                // belongs to one thread, and the threads contend only for the store.
                store->SubmitScore("Umbra", "2026-03-14", account, k * 10);
                store->SubmitScore("Umbra", "2026-03-14", account, k * 10 + 5);
                store->SubmitScore("Umbra", "2026-03-14", account, 1);  // lower: ignored
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    // The limit equals the number of accounts, 16 * 20 = 320, so every row comes back.
    auto board = store->ReadBoard("Umbra", "2026-03-14", "w3-7", threads * accountsPerThread);
    ASSERT_EQ(board.rows.size(), static_cast<std::size_t>(threads * accountsPerThread));
    // Sixteen accounts share each score, and their order depends on thread timing, so only falling
    // scores are checked.
    for (std::size_t i = 1; i < board.rows.size(); ++i) {
        EXPECT_GE(board.rows[i - 1].score, board.rows[i].score);
    }
    EXPECT_EQ(board.score, 75);
    EXPECT_EQ(board.bestScore, 75);
    // Ranks start at 1 and rows at 0. A rank of 0 would turn into a huge index, and at() would
    // throw.
    EXPECT_EQ(board.rows.at(static_cast<std::size_t>(board.rank - 1)).accountID, "w3-7");
    store.reset();
    auto reread = database.Open()->ReadBoard("Umbra", "2026-03-14", "w3-7", 1000);
    EXPECT_EQ(reread.rows, board.rows);  // the database agrees with what was answered
}

// Writes queued at once behind a first one commit together, and must end as they would one by
// one: an account's several scores, ties inside the batch, a name and a name already taken,
// and ids that array or list syntax would read as more than one value.
TEST_P(LeaderboardStoreTest, WritesCommittedTogetherEndAsOneByOne) {
    const std::string hostile = "q\"\\,{} NULL";
    // Traced for the 14th: x goes 10, 30, and ignores 20; it reached 30 after y, so y leads. z and
    // the odd id follow at 30, then "NULL" with 25 and "first" with 1.
    std::vector<StoreWrite> writes{
        ScoreWrite{"Umbra", "2026-03-14", "first", 1},  // taken alone; the rest queue behind it
        ScoreWrite{"Umbra", "2026-03-14", "x", 10},
        ScoreWrite{"Umbra", "2026-03-14", "y", 30},
        ScoreWrite{"Umbra", "2026-03-14", "x", 30},
        ScoreWrite{"Umbra", "2026-03-14", "x", 20},
        NameWrite{"x", "Ex", "ex"},
        ScoreWrite{"Umbra", "2026-03-14", "z", 30},
        NameWrite{"z", "EX", "ex"},
        ScoreWrite{"Umbra", "2026-03-14", "y", 30},  // a tie with its own: stays earlier
        ScoreWrite{"Umbra", "2026-03-14", hostile, 30},
        ScoreWrite{"Umbra", "2026-03-14", "NULL", 25},
        ScoreWrite{"Umbra", "2026-03-13", "y", 40},  // another day: only the best moves
    };
    // Queue hands back a future, so the loop does not wait for each write. Calling get() inside
    // this loop would make every write commit alone.
    std::vector<std::future<LeaderboardStore::Naming>> done;
    for (const StoreWrite& write : writes)
        done.push_back(store->Queue(write));
    std::vector<LeaderboardStore::Naming> outcomes;
    for (auto& each : done)
        outcomes.push_back(each.get());
    // Outcomes keep the order of `writes`: 5 is x asking for "Ex", and 7 is z asking for "EX",
    // which compares equal.
    EXPECT_EQ(outcomes[5], LeaderboardStore::Naming::Named);
    EXPECT_EQ(outcomes[7], LeaderboardStore::Naming::Taken);

    auto expectBoard = [&](LeaderboardStore& from) {
        auto board = from.ReadBoard("Umbra", "2026-03-14", "y", 10);
        std::vector<std::pair<std::string, std::int64_t>> rows;
        for (const auto& row : board.rows)
            rows.emplace_back(row.accountID, row.score);
        EXPECT_EQ(rows,
                  (std::vector<std::pair<std::string, std::int64_t>>{
                      {"y", 30}, {"x", 30}, {"z", 30}, {hostile, 30}, {"NULL", 25}, {"first", 1}}));
        EXPECT_EQ(board.rows.at(1).playerName, "Ex");
        EXPECT_EQ(board.rows.at(2).playerName, std::nullopt);
        EXPECT_EQ(board.rank, 1);
        // y's 40 belongs to the day before, so it raises the best score but leaves today's row at
        // 30.
        EXPECT_EQ(board.bestScore, 40);
        // A limit of 0 asks for no rows, yet the account's own figures are still filled in.
        EXPECT_EQ(from.ReadBoard("Umbra", "2026-03-14", "x", 0).bestScore, 30);
    };
    expectBoard(*store);
    store.reset();
    expectBoard(*database.Open());  // the database agrees with the board in memory
}

TEST_P(LeaderboardStoreTest, OneNameAskedByManyAccountsAtOnceGoesToOne) {
    constexpr int threads = 12;
    std::atomic<int> named{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&, t] {
            std::string account = "n" + std::to_string(t);
            store->SubmitScore("Umbra", "2026-03-14", account, t);
            // Each thread asks for the same name for its own account, so just one may be told
            // Named. The counter is atomic because the threads share it.
            if (store->SetPlayerName(account, "Same", "same") == LeaderboardStore::Naming::Named) {
                ++named;
            }
            store->SubmitScore("Umbra", "2026-03-14", account, t + 100);
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(named, 1);
    auto board = store->ReadBoard("Umbra", "2026-03-14", "n0", 100);
    EXPECT_EQ(board.rows.size(), static_cast<std::size_t>(threads));
    // n0 submits 0 and then 100, one on each side of its request for the name.
    EXPECT_EQ(board.score, 100);  // the refused names did not undo the scores around them
    int withName = 0;
    for (const auto& row : board.rows) {
        withName += row.playerName == "Same";
    }
    EXPECT_EQ(withName, 1);
}

// PostgreSQL is for several servers on one database; a SQLite file takes one server only,
// since each keeps the day's boards in memory.
TEST_P(LeaderboardStoreTest, SecondServerOnTheSameDatabase) {
    if (GetParam() == Backend::Sqlite) {
        // `store` still has the file open, so the second Open must throw. The rest of the test
        // needs two open stores and runs on PostgreSQL only.
        EXPECT_THROW(database.Open(), std::runtime_error);
        return;
    }
    auto second = database.Open();
    // Three equal scores alternate between the stores, so the order a, b, c holds only if both
    // draw on one submission order.
    store->SubmitScore("Umbra", "2026-03-14", "a", 300);
    second->SubmitScore("Umbra", "2026-03-14", "b", 300);
    store->SubmitScore("Umbra", "2026-03-14", "c", 300);
    second->SetPlayerName("a", "Ann", "ann");
    // The name was given through the other store, so the clash has to be found in the shared
    // database.
    EXPECT_EQ(store->SetPlayerName("x", "ANN", "ann"), LeaderboardStore::Naming::Taken);
    auto board = store->ReadBoard("Umbra", "2026-03-14", "c", 10);
    EXPECT_EQ(board.rows,
              (std::vector<LeaderboardStore::Row>{
                  {"a", "Ann", 300}, {"b", std::nullopt, 300}, {"c", std::nullopt, 300}}));
    EXPECT_EQ(board.rank, 3);
    EXPECT_EQ(second->ReadBoard("Umbra", "2026-03-14", "c", 10), board);
}

// Without this line the TEST_P bodies would not run. BackendName supplies the suffix that tells
// the two runs apart in the test names.
INSTANTIATE_TEST_SUITE_P(Backends, LeaderboardStoreTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
