/*
 * Tests the leaderboard service on a real SQLite file, from the HTTP exchange down to the store.
 * Most tests hand messages straight to the service through a fixture whose clock they set; one
 * goes through a local server and the game's own client. Requests run in sequence against one
 * database, so the expected ranks and names depend on what was sent before. The last test uses the
 * store alone to show that data outlives the object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "LeaderboardService.h"
#include "SqliteLeaderboardStore.h"
#include "LeaderboardTestSupport.h"
#include "online/CreatePlayer.h"
#include "online/FindMatch.h"
#include "online/GetLeaderboard.h"
#include "online/GetPlayer.h"
#include "online/LeaderboardResult.h"
#include "online/Packet.h"
#include "online/PlayerResult.h"
#include "online/StringMessage.h"
#include "online/UpdateHighScore.h"

using namespace std::chrono;
using online_test::ClientWorld;
using online_test::LocalServer;
using online_test::RecordingListener;

namespace {

std::string TempDatabase() {
    // Process id and counter together give each call its own file. A leftover from an earlier
    // process with the same id is removed, so the database starts empty.
    static int counter = 0;
    auto path =
        std::filesystem::path(testing::TempDir()) / ("leaderboard-" + std::to_string(::getpid()) +
                                                     "-" + std::to_string(++counter) + ".sqlite3");
    std::filesystem::remove(path);
    return path.string();
}

// A service on a fresh database with a clock the test moves.
struct ServerFixture {
    // The order matters: the store opens the path, and the service takes the store.
    std::string path = TempDatabase();
    SqliteLeaderboardStore store{path, 4};
    // One hour before midnight UTC, so that adding an hour reaches the next day.
    system_clock::time_point now = sys_days(year(2026) / 3 / 14) + hours(23);
    // The clock reads the member anew at each call, so a test moves time by changing it. Since the
    // lambda holds this fixture's address, the fixture must stay where it is.
    LeaderboardService service{store, [this] { return now; }, 3};

    template <class T>
    T Ask(const zel::Message& request) {
        auto answer = service.Handle(request);
        auto* typed = dynamic_cast<T*>(answer.get());
        // EXPECT and not ASSERT, because fatal assertions need a function that returns void. On a
        // wrong type the test fails and goes on with a default value, so no null pointer is
        // followed.
        EXPECT_NE(typed, nullptr) << answer->ToString();
        return typed ? *typed : T();
    }
    zel::LeaderboardResult Submit(const std::string& account, std::int64_t score) {
        return Ask<zel::LeaderboardResult>(zel::UpdateHighScore(account, "Umbra", score));
    }
};

// Keeps the order of the rows, so comparing the list also checks the ranking.
std::vector<std::string> Accounts(const zel::LeaderboardResult& result) {
    std::vector<std::string> accounts;
    for (const auto& row : result.leaderboard.value()) {
        accounts.push_back(row.accountID.value_or("?"));
    }
    return accounts;
}

TEST(LeaderboardServerTest, ProtocolEndToEndThroughTheClient) {
    ServerFixture fixture;
    LocalServer local;
    local.server.Post("/zelleaderboard", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content(fixture.service.Answer(req.body), "text/plain");
    });
    local.Start();
    ClientWorld client;
    ZelLeaderboard leaderboard(local.Url(), client.http);
    std::vector<RecordingListener::Call> calls;
    RecordingListener listener("L", calls);
    leaderboard.AddListener(&listener);
    // Sends one request, waits for it to end and returns the text passed to the listener. Clearing
    // the list first makes the count of one apply to this exchange alone.
    auto exchange = [&](const zel::Message& request) {
        calls.clear();
        EXPECT_TRUE(client.RunToEnd(leaderboard.HttpCall(request)));
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? std::string() : calls[0].message;
    };

    EXPECT_EQ(exchange(zel::GetPlayer("dev-1")),
              zel::PlayerResult(false, std::nullopt, "No player for this account.").ToString());
    // The spaces around the name are trimmed before it is stored and sent back.
    EXPECT_EQ(exchange(zel::CreatePlayer("dev-1", "  Mira ")),
              zel::PlayerResult(true, "Mira", std::nullopt).ToString());
    EXPECT_EQ(exchange(zel::GetPlayer("dev-1")),
              zel::PlayerResult(true, "Mira", std::nullopt).ToString());
    EXPECT_EQ(exchange(zel::UpdateHighScore("dev-1", "Umbra", 420)),
              zel::LeaderboardResult({{{"dev-1", "Mira", 420}}}, 1, 420, 420).ToString());
    // An account without a name can look at the board but is not put on it: rank and scores are
    // all 0.
    EXPECT_EQ(exchange(zel::GetLeaderboard("dev-2", "Umbra")),
              zel::LeaderboardResult({{{"dev-1", "Mira", 420}}}, 0, 0, 0).ToString());
    EXPECT_EQ(calls[0].type, zel::GetLeaderboard::fullName);
}

TEST(LeaderboardServerTest, NameRules) {
    struct Case {
        const char* account;
        std::optional<std::string> name;
        std::optional<std::string> accepted;  // the stored name, or nothing when refused
    };
    // Twenty-four characters but 48 bytes, which shows that the length limit counts characters.
    const std::string twentyFourAccented = [] {
        std::string s;
        for (int i = 0; i < 24; ++i)
            s += "\xC3\xA9";
        return s;
    }();
    // The rows run in order on one database. "ANN" is refused to b because a already holds "Ann",
    // while a itself may change the case. The trimming also covers the ideographic space (E3 80
    // 80), and a control character or broken UTF-8 is refused.
    const Case cases[] = {
        {"a", "Ann", "Ann"},
        {"b", "ANN", std::nullopt},  // taken, whatever the case
        {"a", "aNN", "aNN"},         // its own name in another case
        {"b", "  \t ", std::nullopt},
        {"b", "", std::nullopt},
        {"b", std::nullopt, std::nullopt},
        {"b", std::string(24, 'x'), std::string(24, 'x')},
        {"c", std::string(25, 'y'), std::nullopt},
        {"c", twentyFourAccented, twentyFourAccented},
        {"d", "bad\x01name", std::nullopt},
        {"d", "bad\xC3", std::nullopt},
        {"d", " Zo\xC3\xAB\xE3\x80\x80", "Zo\xC3\xAB"},
    };
    ServerFixture fixture;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("<absent>"));
        auto result = fixture.Ask<zel::PlayerResult>(zel::CreatePlayer(c.account, c.name));
        EXPECT_EQ(result.success, c.accepted.has_value());
        EXPECT_EQ(result.playerName, c.accepted);
        EXPECT_EQ(result.reason.has_value(), !c.accepted.has_value());
    }
    // The name is kept as typed, although names are compared without regard to case.
    EXPECT_EQ(fixture.store.PlayerName("a"), "aNN");
    EXPECT_EQ(fixture.store.PlayerName("b"), std::string(24, 'x'));
}

// All scores of the first day are sent at the same clock reading, so b stands before c at 300
// through the order of submission and not through the time.
TEST(LeaderboardServerTest, DailyBoardsRankBestFirstThenEarlierSubmission) {
    ServerFixture fixture;
    fixture.store.SetPlayerName("a", "A", "a");
    fixture.Submit("a", 100);
    fixture.Submit("b", 300);
    fixture.Submit("c", 300);
    fixture.Submit("d", 50);
    auto lower = fixture.Submit("b", 10);  // a lower score leaves the day's best alone
    // The full order is b, c, a, d, and d falls off because the service was given a limit of
    // three.
    EXPECT_EQ(Accounts(lower), (std::vector<std::string>{"b", "c", "a"}));  // three rows kept
    EXPECT_EQ(lower.playerScore, 300);
    EXPECT_EQ(lower.playerRank, 1);
    EXPECT_EQ(lower.leaderboard->at(2).playerName, "A");
    EXPECT_EQ(lower.leaderboard->at(0).playerName, std::nullopt);

    auto raised = fixture.Submit("a", 300);  // ties the best, but later
    EXPECT_EQ(Accounts(raised), (std::vector<std::string>{"b", "c", "a"}));
    // What counts is when the day's best was reached: a was the first to submit, but its 300 came
    // after those of b and c.
    EXPECT_EQ(raised.playerRank, 3);
    // The rank covers players beyond the rows sent, so d still learns that it is fourth.
    EXPECT_EQ(fixture.Ask<zel::LeaderboardResult>(zel::GetLeaderboard("d", "Umbra")).playerRank, 4);

    fixture.now += hours(1);  // past midnight UTC: a new board
    auto fresh = fixture.Ask<zel::LeaderboardResult>(zel::GetLeaderboard("b", "Umbra"));
    // The player asking, b, has no stored name, so asking does not add it to the new board. Its
    // best score of 300 is kept across days.
    EXPECT_TRUE(fresh.leaderboard->empty());
    EXPECT_EQ(fresh.playerRank, 0);
    EXPECT_EQ(fresh.playerScore, 0);
    EXPECT_EQ(fresh.playerBestScore, 300);
    auto today = fixture.Submit("b", 5);
    EXPECT_EQ(today.playerScore, 5);
    EXPECT_EQ(today.playerBestScore, 300);
    fixture.store.SetPlayerName("n", "Newcomer", "newcomer");
    // This player has a name, so asking for the board puts it there with a score of 0, behind b
    // with 5.
    auto joined = fixture.Ask<zel::LeaderboardResult>(zel::GetLeaderboard("n", "Umbra"));
    EXPECT_EQ(Accounts(joined), (std::vector<std::string>{"b", "n"}));
    EXPECT_EQ(joined.playerRank, 2);
    EXPECT_EQ(joined.playerScore, 0);
    // Boards are separate for each game, so n does not appear here.
    auto otherGame = fixture.Ask<zel::LeaderboardResult>(zel::UpdateHighScore("b", "Other", 1));
    EXPECT_EQ(Accounts(otherGame), (std::vector<std::string>{"b"}));
}

TEST(LeaderboardServerTest, WhatItCannotReadIsAnsweredWithAStringMessage) {
    ServerFixture fixture;
    zel::Packet badChecksum(zel::GetPlayer("a"));
    badChecksum.checkSum = std::string(40, 'f');
    // The first entries fail as text or as a packet. The later ones are proper packets whose
    // content is refused: a message of another service, a negative score, a missing account and an
    // overlong game name.
    const std::string bodies[] = {
        "",
        "garbage",
        "%zz",
        ZelLeaderboard::FormEncode("null"),
        ZelLeaderboard::FormEncode(badChecksum.ToData()),
        ZelLeaderboard::FormEncode(zel::Packet(zel::FindMatch("g", 2, "n", "a", {})).ToData()),
        ZelLeaderboard::FormEncode(zel::Packet(zel::UpdateHighScore("a", "Umbra", -1)).ToData()),
        ZelLeaderboard::FormEncode(zel::Packet(zel::GetPlayer(std::nullopt)).ToData()),
        ZelLeaderboard::FormEncode(
            zel::Packet(zel::GetLeaderboard("a", std::string(129, 'g'))).ToData()),
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        // Even a refusal is a complete packet with a valid checksum, so the client can read it
        // like any other answer.
        auto answer = zel::Packet::FromData(fixture.service.Answer(body));
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->IsCheckSumValid());
        EXPECT_NE(dynamic_cast<zel::StringMessage*>(answer->GetMessage().get()), nullptr);
    }
    // After all the refusals the service still answers a proper request.
    EXPECT_TRUE(fixture.service.Handle(zel::GetLeaderboard("a", "Umbra")) != nullptr);
}

TEST(LeaderboardServerTest, StoreKeepsItsDataAcrossReopening) {
    std::string path = TempDatabase();
    {
        // The inner block destroys the first store before the file is opened again.
        SqliteLeaderboardStore store(path, 4);
        store.SetPlayerName("a", "Ann", "ann");
        store.SubmitScore("Umbra", "2026-03-14", "a", 9);
    }
    SqliteLeaderboardStore reopened(path, 4);
    EXPECT_EQ(reopened.PlayerName("a"), "Ann");
    reopened.SubmitScore("Umbra", "2026-03-14", "b", 9);  // later submission ranks after
    auto board = reopened.ReadBoard("Umbra", "2026-03-14", "b", 10);
    // Both have 9 points, so rank 2 shows that the order of submission also survives the
    // reopening.
    EXPECT_EQ(board.rank, 2);
    EXPECT_EQ(board.rows.at(0).playerName, "Ann");
}

}  // namespace
