/*
 * Runs the leaderboard client against a local HTTP server that gives one scripted answer per case,
 * and checks what is sent and what the listeners are told. HttpCall is a coroutine: it posts a
 * form-encoded packet, waits across frames, and ends with a result, an error or silence. RunToEnd
 * drives it until it finishes, and only then are the recorded calls looked at. An error is
 * recorded as a call with an empty message, which is how these cases tell it from a result.
 */
#include "online/http/ZelLeaderboard.h"

#include <gtest/gtest.h>

#include <set>

#include "LeaderboardTestSupport.h"
#include "online/Encoder.h"
#include "online/GetLeaderboard.h"
#include "online/GetPlayer.h"
#include "online/LeaderboardResult.h"
#include "online/Packet.h"
#include "online/PlayerResult.h"
#include "online/StringMessage.h"

using online_test::ClientWorld;
using online_test::LocalServer;
using online_test::RecordingListener;

namespace {

// Listeners are told the type of the request, not of the answer, so a PlayerResult arrives under
// this name.
const std::string getPlayerType(zel::GetPlayer::fullName);

// Turns %xx back into bytes; a plus sign stays a plus and does not become a space. In "%22a" the
// digits 22 give a quote, i moves on to the last digit, and the loop goes on with a. A percent
// sign with fewer than two characters behind it is copied as it is.
std::string PercentDecode(const std::string& body) {
    std::string decoded;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '%' && i + 2 < body.size()) {
            decoded.push_back(static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            decoded.push_back(body[i]);
        }
    }
    return decoded;
}

TEST(ZelLeaderboardTest, FormEncodingOfEveryByteFollowsTheProtocolTable) {
    // The encoded punctuation of the protocol, as ranges of printable bytes.
    const std::pair<int, int> encodedPunctuation[] = {{0x21, 0x27}, {0x2B, 0x2C}, {0x2F, 0x2F},
                                                      {0x3A, 0x40}, {0x5B, 0x5E}, {0x60, 0x60},
                                                      {0x7B, 0x7D}};
    std::set<int> punctuation;
    for (auto [low, high] : encodedPunctuation) {
        for (int b = low; b <= high; ++b) {
            punctuation.insert(b);
        }
    }
    // The ranges hold 7 + 2 + 1 + 7 + 4 + 1 + 3 bytes; the sum catches a slip in the table above.
    ASSERT_EQ(punctuation.size(), 25u);
    const char* hex = "0123456789abcdef";
    for (int byte = 0; byte <= 0xFF; ++byte) {
        // Control bytes, the space and whatever lies above 0x7E are escaped too, so a space
        // becomes %20 and not a plus.
        bool escaped = byte < 0x21 || byte > 0x7E || punctuation.count(byte) > 0;
        // Two lower-case hex digits, high half first: 0x2B gives 2 and 11, hence %2b.
        std::string expected = escaped ? std::string{'%', hex[byte >> 4], hex[byte & 15]}
                                       : std::string(1, static_cast<char>(byte));
        EXPECT_EQ(ZelLeaderboard::FormEncode(std::string(1, static_cast<char>(byte))), expected)
            << "byte " << byte;
    }
    EXPECT_EQ(ZelLeaderboard::FormEncode("\"a+/=\""), "%22a%2b%2f%3d%22");
}

// One scripted answer per test, and what the client sent.
struct FakeLeaderboard {
    LocalServer local;
    // Filled on the server's side of the request; a test reads it once its call has ended.
    std::vector<std::string> bodies;
    std::vector<std::string> contentTypes;
    // Has to be set before the first request, since calling an empty std::function throws.
    std::function<void(httplib::Response&)> answer;

    FakeLeaderboard() {
        local.server.Post("/zelleaderboard",
                          [this](const httplib::Request& req, httplib::Response& res) {
                              bodies.push_back(req.body);
                              contentTypes.push_back(req.get_header_value("Content-Type"));
                              answer(res);
                          });
        local.Start();
    }
};

std::string PacketText(const zel::Message& message) {
    return zel::Packet(message).ToData();
}

struct AnswerCase {
    const char* name;
    std::function<void(httplib::Response&)> answer;
    // A case may expect neither of the two: the answer is then dropped and no listener hears of
    // it.
    bool expectResult;
    bool expectError;
};

TEST(ZelLeaderboardTest, ALoggedAnswerIsCutToOneShortPrintableLine) {
    const std::string huge(400000, 'x');
    const std::string excerpt = ZelLeaderboard::LogExcerpt(huge);
    // The excerpt stays short but still gives the full length, so the log shows how much was cut.
    EXPECT_LT(excerpt.size(), 400u);
    EXPECT_NE(excerpt.find("400000 bytes"), std::string::npos);
    // The line feed, the escape byte and 0xFF come out as \x and two digits, so an answer cannot
    // start a new log line or send commands to a terminal. The length 8 counts these raw bytes.
    EXPECT_EQ(ZelLeaderboard::LogExcerpt(std::string("ok\n\x1b[2J\xff", 8)),
              "ok\\x0a\\x1b[2J\\xff");
}

TEST(ZelLeaderboardTest, AnswersReachListenersAsTheProtocolSays) {
    std::string badChecksum = [] {
        zel::Packet packet(zel::PlayerResult(true, "Ann", std::nullopt));
        // Forty zeros have the length of a real checksum, so the packet fails on the value and not
        // on its form.
        packet.checkSum = std::string(40, '0');
        return packet.ToData();
    }();
    std::string unknownClass = [] {
        zel::Packet packet(zel::StringMessage("x"));
        packet.messageData =
            zel::Encoder::jsonEncode(zel::Encoder::compress(R"({"_class":"no.Such"})"));
        // Computed anew after the change, so the packet passes the checksum and fails only when
        // its message is read.
        packet.checkSum = packet.GenerateCheckSum();
        return packet.ToData();
    }();
    std::string packetOfNull = [] {
        zel::Packet packet(zel::StringMessage("x"));
        // The null sits inside a valid packet here. That is an error, whereas a whole answer of
        // null is silently accepted as nothing.
        packet.messageData = "null";
        packet.checkSum = packet.GenerateCheckSum();
        return packet.ToData();
    }();
    auto body = [](std::string text, int status = 200) {
        return [text, status](httplib::Response& res) {
            res.status = status;
            res.set_content(text, "text/plain");
        };
    };
    // The http 500 case carries the same body as the valid one, so the status alone makes it an
    // error. The last body is over the limit by its plain length, before any unpacking.
    const AnswerCase cases[] = {
        {"valid", body(PacketText(zel::PlayerResult(true, "Ann", std::nullopt))), true, false},
        {"bad checksum", body(badChecksum), false, false},
        {"null", body("null"), false, false},
        {"garbage", body("<html>oops</html>"), false, true},
        {"empty", body(""), false, true},
        {"unknown class", body(unknownClass), false, true},
        {"packet of null", body(packetOfNull), false, true},
        {"http 500", body(PacketText(zel::PlayerResult(true, "Ann", std::nullopt)), 500), false,
         true},
        {"over 1 MiB", body("\"" + std::string((1 << 20) + 10, 'A') + "\""), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLeaderboard fake;
        fake.answer = c.answer;
        ClientWorld client;
        ZelLeaderboard leaderboard(fake.local.Url(), client.http);
        std::vector<RecordingListener::Call> calls;
        RecordingListener listener("L", calls);
        leaderboard.AddListener(&listener);

        ASSERT_TRUE(client.RunToEnd(leaderboard.HttpCall(zel::GetPlayer("A"))));
        // One listener hears at most one call per request, and none at all after a bad checksum or
        // a null.
        ASSERT_EQ(calls.size(), (c.expectResult || c.expectError) ? 1u : 0u);
        if (!calls.empty()) {
            EXPECT_EQ(calls[0].type, getPlayerType);
            EXPECT_EQ(calls[0].message.empty(), c.expectError);
        }
        if (c.expectResult) {
            EXPECT_EQ(calls[0].message, zel::PlayerResult(true, "Ann", std::nullopt).ToString());
        }
    }
}

// A server pages its boards; an answer past the client's caps is not taken at all, however
// small it is on the wire.
TEST(ZelLeaderboardTest, AnswersPastTheCapsReachNoListener) {
    auto board = [](std::size_t rows) {
        // Identical rows compress to very little, so the refusal has to come from the number of
        // rows and not from the size of the answer.
        std::vector<zel::LeaderboardPlayer> players(rows, {"t", "P", 1});
        return PacketText(zel::LeaderboardResult(players, 1, 1, 1));
    };
    // The letters alone fill the limit, and the JSON around them takes the message past it once
    // unpacked.
    const std::string pastMiB(ZelLeaderboard::maxAnswerBytes, 'a');
    struct Case {
        const char* what;
        std::string body;
        bool taken;
    };
    const Case cases[] = {
        {"a full page", board(ZelLeaderboard::maxBoardRows), true},
        {"one row more", board(ZelLeaderboard::maxBoardRows + 1), false},
        {"a message text past 1 MiB", PacketText(zel::StringMessage(pastMiB)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeLeaderboard fake;
        fake.answer = [&c](httplib::Response& res) { res.set_content(c.body, "text/plain"); };
        ClientWorld client;
        ZelLeaderboard leaderboard(fake.local.Url(), client.http);
        std::vector<RecordingListener::Call> calls;
        RecordingListener listener("L", calls);
        leaderboard.AddListener(&listener);
        ASSERT_TRUE(client.RunToEnd(leaderboard.HttpCall(zel::GetLeaderboard("A", "Umbra"))));
        // A refused answer leaves the list empty: the listener gets neither a result nor an error.
        EXPECT_EQ(calls.size(), c.taken ? 1u : 0u);
    }
}

TEST(ZelLeaderboardTest, RequestIsAFormEncodedPacketPostedToTheAddressAsGiven) {
    FakeLeaderboard fake;
    fake.answer = [](httplib::Response& res) { res.set_content("null", "text/plain"); };
    ClientWorld client;
    ZelLeaderboard leaderboard(fake.local.Url(), client.http);
    // The account name holds characters that the form encoding escapes, to show that they survive
    // the whole way there and back.
    ASSERT_TRUE(client.RunToEnd(leaderboard.HttpCall(zel::GetLeaderboard("A/+=", "Umbra"))));

    ASSERT_EQ(fake.bodies.size(), 1u);
    const std::string& sent = fake.bodies[0];
    EXPECT_EQ(fake.contentTypes[0], "application/x-www-form-urlencoded");
    // None of the characters that base64 and its quotes bring in may appear raw, as a form would
    // read a plus as a space and an equals sign as a separator.
    EXPECT_EQ(sent.find_first_of("+/=\""), std::string::npos) << sent;
    // The opening quote of the packet text is sent too, in escaped form.
    EXPECT_EQ(sent.rfind("%22", 0), 0u);
    auto packet = zel::Packet::FromData(PercentDecode(sent));
    ASSERT_TRUE(packet);
    EXPECT_TRUE(packet->IsCheckSumValid());
    EXPECT_EQ(packet->GetMessage()->ToString(), zel::GetLeaderboard("A/+=", "Umbra").ToString());
}

TEST(ZelLeaderboardTest, ServerThatNeverAnswersTimesOut) {
    EXPECT_EQ(ZelLeaderboard("http://x").timeoutMs, 5000);
    FakeLeaderboard fake;
    fake.answer = [](httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("null", "text/plain");
    };
    ClientWorld client;
    ZelLeaderboard leaderboard(fake.local.Url(), client.http);
    // The client gives up after 300 ms while the server sleeps for 1500 ms.
    leaderboard.timeoutMs = 300;
    std::vector<RecordingListener::Call> calls;
    RecordingListener listener("L", calls);
    leaderboard.AddListener(&listener);

    auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.RunToEnd(leaderboard.HttpCall(zel::GetPlayer("A"))));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].message.empty());
    // Ending before 1400 ms proves that the timeout ended the call and not the server's late
    // answer.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400));
}

TEST(ZelLeaderboardTest, UnreachableServerIsAnError) {
    LocalServer closed;
    // Started and stopped again so that the url names a port that was just free to use and on
    // which nothing listens now.
    closed.Start();
    std::string url = closed.Url();
    closed.server.stop();
    ClientWorld client;
    ZelLeaderboard leaderboard(url, client.http);
    std::vector<RecordingListener::Call> calls;
    RecordingListener listener("L", calls);
    leaderboard.AddListener(&listener);
    ASSERT_TRUE(client.RunToEnd(leaderboard.HttpCall(zel::GetPlayer("A"))));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].message.empty());
}

TEST(ZelLeaderboardTest, ListenersAreToldInRegistrationOrder) {
    FakeLeaderboard fake;
    fake.answer = [](httplib::Response& res) {
        res.set_content(PacketText(zel::PlayerResult(false, std::nullopt, "new")), "text/plain");
    };
    ClientWorld client;
    ZelLeaderboard leaderboard(fake.local.Url(), client.http);
    std::vector<RecordingListener::Call> calls;
    RecordingListener first("first", calls), second("second", calls), removed("removed", calls);
    leaderboard.AddListener(&first);
    leaderboard.AddListener(&removed);
    leaderboard.AddListener(&second);
    // Adding a listener again is not ignored: it holds two places and is told twice, while
    // removing another one leaves the order of the rest as it was.
    leaderboard.AddListener(&first);
    leaderboard.RemoveListener(&removed);

    ASSERT_TRUE(client.RunToEnd(leaderboard.HttpCall(zel::GetPlayer("A"))));
    std::vector<std::string> order;
    for (const auto& call : calls) {
        order.push_back(call.label);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first"}));

    leaderboard.RemoveAllListener();
    calls.clear();
    // The server still answers, and the call runs to its end with nobody to tell.
    ASSERT_TRUE(client.RunToEnd(leaderboard.HttpCall(zel::GetPlayer("A"))));
    EXPECT_TRUE(calls.empty());
}

TEST(ZelLeaderboardTest, ListenerThatThrowsTurnsTheResultIntoAnError) {
    FakeLeaderboard fake;
    fake.answer = [](httplib::Response& res) {
        res.set_content(PacketText(zel::PlayerResult(true, "Ann", std::nullopt)), "text/plain");
    };
    ClientWorld client;
    ZelLeaderboard leaderboard(fake.local.Url(), client.http);
    std::vector<RecordingListener::Call> calls;
    RecordingListener listener("L", calls);
    // Runs after the recorder has noted the result, as the first of the two calls below shows.
    listener.onResult = [](const zel::Message&) { throw std::runtime_error("listener broke"); };
    leaderboard.AddListener(&listener);
    ASSERT_TRUE(client.RunToEnd(leaderboard.HttpCall(zel::GetPlayer("A"))));
    // The same listener first gets the result and then an error for the same request. The
    // exception does not leave the coroutine, which still runs to its end.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].message.empty());
    EXPECT_TRUE(calls[1].message.empty());
}

TEST(ZelLeaderboardTest, StoppedRoutineCancelsItsRequest) {
    FakeLeaderboard fake;
    fake.answer = [](httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("null", "text/plain");
    };
    ClientWorld client;
    ZelLeaderboard leaderboard(fake.local.Url(), client.http);
    std::vector<RecordingListener::Call> calls;
    RecordingListener listener("L", calls);
    leaderboard.AddListener(&listener);
    client.runner.StartCoroutine(leaderboard.HttpCall(zel::GetPlayer("A")));
    // The request is under way as soon as StartCoroutine returns, before a frame has run.
    EXPECT_EQ(client.http.InFlight(), 1u);
    client.runner.StopAllCoroutines();
    // Checked at once, while the server is still in its 300 ms sleep, so the count drops because
    // the request was cancelled and not because it was answered.
    EXPECT_EQ(client.http.InFlight(), 0u);
}

}  // namespace
