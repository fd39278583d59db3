/*
 * Checks what the decoder makes of a request body, and what the service answers to one it can't
 * serve. Bodies are built as layers: a message becomes a packet, and the packet's data is
 * form-encoded. One helper starts from a message and so yields well-formed bodies, the other from
 * raw packet JSON to reach broken ones. The first test calls the decoder alone and compares its
 * refusal texts, while the second goes through the service and reads its answer back as a packet.
 */
#include <gtest/gtest.h>

#include "LeaderboardService.h"
#include "RequestDecoder.h"
#include "TestDatabase.h"
#include "online/Encoder.h"
#include "online/FindMatch.h"
#include "online/GetLeaderboard.h"
#include "online/GetPlayer.h"
#include "online/Packet.h"
#include "online/StringMessage.h"
#include "online/UpdateHighScore.h"
#include "online/http/ZelLeaderboard.h"

namespace {

std::string Body(const zel::Message& message) {
    return ZelLeaderboard::FormEncode(zel::Packet(message).ToData());
}

// A packet whose JSON is `packetJson`, exactly as given.
std::string BodyOfPacketJson(const std::string& packetJson) {
    // The JSON is compressed before it is encoded as JSON again, so the text given here only
    // reappears once the decoder has inflated the outer layer.
    return ZelLeaderboard::FormEncode(zel::Encoder::jsonEncode(zel::Encoder::compress(packetJson)));
}

TEST(RequestDecoderTest, ReadsWhatTheClientSendsAndRefusesTheRest) {
    // The checksum is replaced after the packet is built, so the message data stays sound and only
    // the checksum can cause the refusal.
    zel::Packet badChecksum(zel::GetPlayer("a"));
    badChecksum.checkSum = std::string(40, 'f');
    // The same checksum with its letters in upper case is refused as well: the comparison is
    // exact, not by hexadecimal value.
    zel::Packet upperChecksum(zel::GetPlayer("a"));
    for (auto& c : *upperChecksum.checkSum) {
        c = static_cast<char>(std::toupper(c));
    }
    // Small on the wire, far past the cap once inflated: at the packet and at the message.
    std::string bigText(RequestDecoder::kMaxInflatedBytes, 'a');
    // The checksum here is wrong too, yet the expected refusal is the size: the cap on inflated
    // bytes applies before the checksum is looked at.
    std::string packetBomb =
        BodyOfPacketJson(R"({"messageData":")" + bigText + R"(","checkSum":"0"})");
    // This packet is built the regular way, so its checksum fits and the size shows only when the
    // message inside is inflated.
    std::string messageBomb = Body(zel::GetPlayer(bigText));
    // Both bodies must be short as sent, or they would not show that the inflated size is what
    // gets refused.
    ASSERT_LT(packetBomb.size(), 4096u);
    ASSERT_LT(messageBomb.size(), 4096u);

    struct Case {
        std::string body;
        const char* refusal;  // nullptr: decoded
    };
    // The refusal text tells how far a body came. Broken percent escapes and a JSON null are no
    // packet, while text that can't be unpacked could not be read. The last body is plain letters
    // like "garbage", but one byte past the cap, so its length is judged before its content.
    const Case cases[] = {
        {Body(zel::GetPlayer("a")), nullptr},
        {Body(zel::UpdateHighScore("a", "Umbra", 7)), nullptr},
        {Body(zel::FindMatch("g", 2, "n", "a", {})), nullptr},  // a message, if not one we answer
        {"", "The request could not be read."},
        {"garbage", "The request could not be read."},
        {"%zz", "The request is not a packet."},
        {"%2", "The request is not a packet."},
        {ZelLeaderboard::FormEncode("null"), "The request is not a packet."},
        {ZelLeaderboard::FormEncode("\"bm90IHpsaWI=\""), "The request could not be read."},
        {ZelLeaderboard::FormEncode(badChecksum.ToData()), "The request's checksum is wrong."},
        {ZelLeaderboard::FormEncode(upperChecksum.ToData()), "The request's checksum is wrong."},
        {BodyOfPacketJson(R"({"messageData":null,"checkSum":null})"),
         "The request's checksum is wrong."},
        {packetBomb, "The request is too large."},
        {messageBomb, "The request is too large."},
        {std::string(RequestDecoder::kMaxBodyBytes + 1, 'a'), "The request is too large."},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters because the longest body exceeds the body cap and would flood a
        // failure report.
        SCOPED_TRACE(c.body.substr(0, 80));
        auto result = RequestDecoder::Decode(c.body);
        if (c.refusal) {
            EXPECT_EQ(result.message, nullptr);
            EXPECT_EQ(result.refusal, c.refusal);
        } else {
            ASSERT_NE(result.message, nullptr) << result.refusal;
        }
    }
    // Decoding without a refusal is not enough: the fields must survive the round trip, which
    // comparing the two texts shows.
    auto decoded = RequestDecoder::Decode(Body(zel::UpdateHighScore("a", "Umbra", 7)));
    EXPECT_EQ(decoded.message->ToString(), zel::UpdateHighScore("a", "Umbra", 7).ToString());
}

// Whatever comes in, the answer is a valid packet; what cannot be served is a StringMessage.
TEST(RequestDecoderTest, TheServiceAnswersEveryRefusalWithAStringMessage) {
    TestDatabase database(Backend::Sqlite);
    auto store = database.Open();
    LeaderboardService service(*store);
    // The first body can't be decoded and the second is a message the service does not answer. The
    // others decode, but carry a value it refuses: a negative score, no account, a zero byte
    // within the account (hence the explicit length 3) and a game name of 129 characters.
    const std::string bodies[] = {
        "garbage",
        Body(zel::FindMatch("g", 2, "n", "a", {})),
        Body(zel::UpdateHighScore("a", "Umbra", -1)),
        Body(zel::GetPlayer(std::nullopt)),
        Body(zel::GetPlayer(std::string("a\0b", 3))),
        Body(zel::GetLeaderboard("a", std::string(129, 'g'))),
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        auto answer = zel::Packet::FromData(service.Answer(body));
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->IsCheckSumValid());
        EXPECT_NE(dynamic_cast<zel::StringMessage*>(answer->GetMessage().get()), nullptr);
    }
}

}  // namespace
