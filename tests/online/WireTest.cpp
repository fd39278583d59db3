/*
 * Pins down the exact texts that packets and messages take on the wire, and what reading them
 * accepts or refuses. A message becomes JSON with its class tag first, then is compressed,
 * base64-encoded and quoted; that text and its checksum form the packet's JSON, which goes through
 * the same layers again. Most cases compare literal JSON or undo the layers by hand, so an error
 * made alike in writing and reading would still show. Reading starts from the class asked for and
 * lets the tag decide between the known ones.
 */
#include <gtest/gtest.h>

#include "online/CreatePlayer.h"
#include "online/Encoder.h"
#include "online/FindMatch.h"
#include "online/GetPlayer.h"
#include "online/LeaderboardResult.h"
#include "online/Packet.h"
#include "online/PlayerResult.h"
#include "online/StringMessage.h"
#include "online/Triple.h"
#include "online/UpdateHighScore.h"

using namespace zel;

namespace {

// Undoes one layer of quoting, base64 and zlib by hand, independent of FromData.
std::string Unwrap(const std::string& text) {
    EXPECT_GE(text.size(), 2u);
    EXPECT_EQ(text.front(), '"');
    EXPECT_EQ(text.back(), '"');
    // Cutting off the quotes is enough, with no JSON unescaping, because the base64 alphabet has
    // nothing that JSON must escape.
    return Encoder::decompress(Encoder::base64Decode(text.substr(1, text.size() - 2)));
}

TEST(WireTest, ChecksumOfTheReferenceText) {
    Packet packet(GetPlayer("A"));
    // Replacing the text directly gives the checksum a short, fixed input that does not depend on
    // how zlib compresses.
    packet.messageData = "abc";
    EXPECT_EQ(packet.GenerateCheckSum(), "04cd8fc5d65754fcc251318d688172fc3106ef13");
    packet.messageData.reset();
    EXPECT_FALSE(packet.GenerateCheckSum());
    // The packet still holds the checksum from its construction, yet without message data there is
    // nothing to compare it with, so it is not valid.
    EXPECT_FALSE(packet.IsCheckSumValid());
}

TEST(WireTest, PacketTextOfGetPlayerUnwrapsLayerByLayer) {
    std::string text = Packet(GetPlayer("A")).ToData();
    Json packetJson = Json::parse(Unwrap(text));
    ASSERT_EQ(packetJson.size(), 2u);
    // Sorted keys would put checkSum first, so this shows that the order of writing is kept.
    EXPECT_EQ(packetJson.begin().key(), "messageData");
    // The value is itself a wrapped text with its own quotes, so the same helper opens it a second
    // time.
    EXPECT_EQ(
        Unwrap(packetJson["messageData"].get<std::string>()),
        R"({"_class":"com.orvo.game.common.webserver.zel.leaderboard.GetPlayer","accountID":"A"})");

    auto packet = Packet::FromData(text);
    ASSERT_TRUE(packet);
    EXPECT_TRUE(packet->IsCheckSumValid());
    auto message = packet->GetMessage();
    auto* getPlayer = dynamic_cast<GetPlayer*>(message.get());
    ASSERT_NE(getPlayer, nullptr);
    EXPECT_EQ(getPlayer->accountID, "A");
}

TEST(WireTest, PacketJsonEscapesTheQuotedMessageText) {
    std::string json = Packet(GetPlayer("A")).ToString();
    // The quotes that belong to the message text appear as \" within the packet's JSON, both at
    // its start and at its end.
    EXPECT_EQ(json.rfind(R"({"messageData":"\")", 0), 0u) << json;
    EXPECT_NE(json.find(R"(\"","checkSum":")"), std::string::npos) << json;
}

TEST(WireTest, ChecksumCatchesAnyChange) {
    Packet packet(UpdateHighScore("A", "Umbra", 1234));
    ASSERT_TRUE(packet.IsCheckSumValid());
    // The changes below are made to separate copies, so each failure has one cause.
    Packet upper = packet;
    // The same digits in upper case are refused: the comparison is by exact text.
    for (auto& c : *upper.checkSum) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_FALSE(upper.IsCheckSumValid());
    // Index 5 lies in the base64 text behind the opening quote. Swapping to B where an A already
    // stands makes sure the text really changes.
    Packet edited = packet;
    (*edited.messageData)[5] = (*edited.messageData)[5] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(edited.IsCheckSumValid());
    Packet missing = packet;
    missing.checkSum.reset();
    EXPECT_FALSE(missing.IsCheckSumValid());
}

TEST(WireTest, TagComesFirstWithTheRealClassName) {
    UpdateHighScore update("A", "Umbra", 1234);
    EXPECT_EQ(update.ToString(),
              R"({"_class":"com.orvo.game.common.webserver.zel.leaderboard.UpdateHighScore",)"
              R"("accountID":"A","game":"Umbra","score":1234})");
    // Writing takes the tag from the class itself, so a value set by hand does not reach the text.
    update._class = "something.Else";
    EXPECT_EQ(
        update.ToString().rfind(
            R"({"_class":"com.orvo.game.common.webserver.zel.leaderboard.UpdateHighScore",)", 0),
        0u);
}

TEST(WireTest, FieldValueForms) {
    struct Case {
        std::string json;
        std::string expected;
    };
    // An empty optional is written as null and not left out, an enum goes by its name, and UTF-8
    // bytes and slashes stay unescaped. Fields keep a fixed order, which the string comparison
    // depends on.
    const Case cases[] = {
        {CreatePlayer("A", std::nullopt).ToString(),
         R"({"_class":"com.orvo.game.common.webserver.zel.leaderboard.CreatePlayer","accountID":"A","playerName":null})"},
        {FindMatch("g", 4, "n", "av", MatchPlayer::Gender::FEMALE).ToString(),
         R"({"_class":"com.orvo.game.common.webserver.zel.multiplayer.FindMatch","gameID":"g","maxPlayers":4,"name":"n","avatar":"av","gender":"FEMALE"})"},
        {LeaderboardResult({{{"A", "Ann", 7}}}, 1, 7, 9).ToString(),
         R"({"_class":"com.orvo.game.common.webserver.zel.leaderboard.LeaderboardResult","leaderboard":[{"accountID":"A","playerName":"Ann","playerScore":7}],"playerRank":1,"playerScore":7,"playerBestScore":9})"},
        {StringMessage("caf\xC3\xA9 a/b").ToString(),
         "{\"_class\":\"com.orvo.game.common.webserver.zel.StringMessage\",\"message\":"
         "\"caf\xC3\xA9 a/b\"}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.json, c.expected);
    }
}

TEST(WireTest, ReadingPicksTheClassFromTheTag) {
    auto gender = [](const char* name) {
        return Encoder::jsonDecode<FindMatch>(
                   std::string(
                       R"({"_class":"com.orvo.game.common.webserver.zel.multiplayer.FindMatch","gender":")") +
                   name + "\"}")
            ->gender;
    };
    EXPECT_EQ(gender("MALE"), MatchPlayer::Gender::MALE);
    EXPECT_EQ(gender("FEMALE"), MatchPlayer::Gender::FEMALE);
    EXPECT_THROW(gender("OTHER"), std::exception);

    // Without a tag the class asked for is used. Unknown fields are skipped, and a missing one
    // stays empty.
    auto untagged =
        Encoder::jsonDecode<PlayerResult>(R"({"success":true,"playerName":"P","extra":1})");
    ASSERT_TRUE(untagged);
    EXPECT_TRUE(untagged->success);
    EXPECT_EQ(untagged->reason, std::nullopt);

    // An unknown tag falls back to the class asked for in the same way.
    auto unknownTag = Encoder::jsonDecode<PlayerResult>(R"({"_class":"no.Such","success":true})");
    EXPECT_TRUE(unknownTag->success);
    // Message itself names no concrete class to fall back to, so a missing or unknown tag is an
    // error here.
    EXPECT_THROW(Encoder::jsonDecode<Message>(R"({"success":true})"), std::exception);
    EXPECT_THROW(Encoder::jsonDecode<Message>(R"({"_class":"no.Such"})"), std::exception);
    // A known tag wins over the class asked for, and a GetPlayer cannot be handed out as a
    // PlayerResult.
    EXPECT_THROW(Encoder::jsonDecode<PlayerResult>(
                     R"({"_class":"com.orvo.game.common.webserver.zel.leaderboard.GetPlayer"})"),
                 std::exception);
}

TEST(WireTest, AbsentAndEmptyListsStayDistinct) {
    const char* tag =
        R"({"_class":"com.orvo.game.common.webserver.zel.leaderboard.LeaderboardResult")";
    auto empty = Encoder::jsonDecode<LeaderboardResult>(std::string(tag) + R"(,"leaderboard":[]})");
    auto absent = Encoder::jsonDecode<LeaderboardResult>(std::string(tag) + "}");
    ASSERT_TRUE(empty->leaderboard);
    EXPECT_TRUE(empty->leaderboard->empty());
    // A missing list stays an empty optional, which a caller can tell from a board with no rows.
    EXPECT_FALSE(absent->leaderboard);
}

TEST(WireTest, MalformedTextsThrowAndNullGivesNothing) {
    EXPECT_FALSE(Packet::FromData("null"));
    EXPECT_FALSE(Message::FromData("null"));
    // Valid base64 around bytes that are not a zlib stream.
    std::string notZlib = "\"" + Encoder::base64Encode("plain") + "\"";
    // The layers are intact here, but messageData is a number where a text is expected.
    std::string wrongShape = Encoder::jsonEncode(Encoder::compress(R"({"messageData":5})"));
    std::string notObject = Encoder::jsonEncode(Encoder::compress("[1,2]"));
    // Well formed down to the JSON, so only the missing class tag makes it fail.
    std::string untagged = Encoder::jsonEncode(Encoder::compress(R"({"accountID":"A"})"));
    for (const std::string& bad : {std::string("garbage"), std::string("\"@@@\""), notZlib,
                                   wrongShape, notObject, std::string("12")}) {
        EXPECT_THROW(Packet::FromData(bad), std::exception) << bad;
    }
    EXPECT_THROW(Message::FromData(untagged), std::exception);
    EXPECT_THROW(Message::FromData(notZlib), std::exception);
}

// The rank is one past the largest 32-bit value and the first score one past the largest 64-bit
// value; they must throw and not wrap round. A number written as a text is not converted either.
TEST(WireTest, NumbersOutOfRangeAreRefused) {
    const char* tag =
        R"({"_class":"com.orvo.game.common.webserver.zel.leaderboard.LeaderboardResult")";
    EXPECT_THROW(
        Encoder::jsonDecode<LeaderboardResult>(std::string(tag) + R"(,"playerRank":2147483648})"),
        std::exception);
    EXPECT_THROW(Encoder::jsonDecode<LeaderboardResult>(std::string(tag) +
                                                        R"(,"playerScore":9223372036854775808})"),
                 std::exception);
    EXPECT_THROW(
        Encoder::jsonDecode<LeaderboardResult>(std::string(tag) + R"(,"playerScore":"5"})"),
        std::exception);
}

TEST(WireTest, GenericModelsHaveNoTag) {
    Triple<std::string, std::int32_t, std::optional<std::string>> triple("a", 2, std::nullopt);
    EXPECT_EQ(Encoder::jsonEncode(triple), R"({"first":"a","second":2,"third":null})");
    // A _class entry is ignored like any unknown field, and the absent first keeps its default,
    // the empty string.
    auto back = Encoder::jsonDecode<decltype(triple)>(R"({"_class":"x","second":5,"third":"t"})");
    EXPECT_EQ(*back, decltype(triple)("", 5, "t"));
}

}  // namespace
