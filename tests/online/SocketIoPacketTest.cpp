/*
 * These tests pin down the text formats of the connection, layer by layer, without a network.
 * SocketIoEnginePacket reads the outer frame, whose message payload is in turn the text that
 * SocketIoPacket parses, while SocketIoHandshake reads the JSON carried by the open frame. All
 * three Parse functions report bad input through an empty result, so the tests check for a value
 * before they read fields. Most cases sit in tables, and SCOPED_TRACE names the failing input.
 */
#include "online/SocketIoPacket.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "online/SocketIoEnginePacket.h"
#include "online/SocketIoHandshake.h"

namespace zel {
namespace {

using Type = SocketIoPacket::Type;

// One input with the fields expected from it. An ackId of {} means that the text carried no id,
// which is different from an id of 0.
struct ParseCase {
    std::string text;
    Type type;
    std::string nsp;
    std::size_t attachments;
    std::optional<std::uint64_t> ackId;
    std::string eventName;
    std::string firstArgument;
};

TEST(SocketIoPacketTest, ParsesWhatServersSend) {
    // The text is read from left to right: type digit, attachment count up to a dash, namespace up
    // to a comma, ack id, JSON. So `52-/files,9[...]` is type 5 with 2 attachments, namespace
    // /files and id 9, while `212[...]` is type 2 with id 12, because the type is one digit.
    // Without a namespace, "/" is meant.
    const ParseCase cases[] = {
        {"0", Type::Connect, "/", 0, {}, "", ""},
        {R"(0{"sid":"abc"})", Type::Connect, "/", 0, {}, "", ""},
        {"0/admin,", Type::Connect, "/admin", 0, {}, "", ""},
        {"1", Type::Disconnect, "/", 0, {}, "", ""},
        {R"(2["matchUpdate","\"eJw=\""])", Type::Event, "/", 0, {}, "matchUpdate", "\"eJw=\""},
        // Extra arguments are tolerated; only the first one after the name is delivered.
        {R"(2["matchAction","a",{"x":1},3])", Type::Event, "/", 0, {}, "matchAction", "a"},
        {R"(2["ping"])", Type::Event, "/", 0, {}, "ping", ""},
        {R"(2["obj",{"k":"v"}])", Type::Event, "/", 0, {}, "obj", R"({"k":"v"})"},
        {R"(2/admin,12["chat","hi"])", Type::Event, "/admin", 0, 12, "chat", "hi"},
        {R"(212["chat","hi"])", Type::Event, "/", 0, 12, "chat", "hi"},
        {R"(3/admin,7["ok"])", Type::Ack, "/admin", 0, 7, "", ""},
        {R"(4{"message":"Not authorized"})", Type::ConnectError, "/", 0, {}, "", ""},
        {R"(51-["upload",{"_placeholder":true,"num":0}])",
         Type::BinaryEvent,
         "/",
         1,
         {},
         "upload",
         R"({"_placeholder":true,"num":0})"},
        {R"(52-/files,9["up","t",{"_placeholder":true,"num":1}])", Type::BinaryEvent, "/files", 2,
         9, "up", "t"},
        {R"(61-4[{"_placeholder":true,"num":0}])", Type::BinaryAck, "/", 1, 4, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto packet = SocketIoPacket::Parse(c.text);
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->type, c.type);
        EXPECT_EQ(packet->nsp, c.nsp);
        EXPECT_EQ(packet->attachments, c.attachments);
        EXPECT_EQ(packet->ackId, c.ackId);
        EXPECT_EQ(packet->EventName(), c.eventName);
        // A string argument comes back without its JSON quotes, an object as JSON text, and a
        // missing one as an empty text. Acks have no event name, so `["ok"]` is expected to give
        // neither a name nor an argument.
        EXPECT_EQ(packet->FirstArgumentText(), c.firstArgument);
    }
}

TEST(SocketIoPacketTest, RejectsMalformedText) {
    // Each entry breaks one rule of the format. In the last one the digits after the type exceed
    // the largest 64-bit value, about 1.8e19, and must be refused rather than wrapped round.
    const char* cases[] = {
        "",                              // nothing at all
        "7",                             // unknown type
        "x[\"a\"]",                      // not a type digit
        "2",                             // event without data
        "2{\"a\":1}",                    // event data must be an array
        "2[]",                           // event without a name
        "2[1,\"a\"]",                    // event name must be a text
        "2[\"a\",",                      // broken JSON
        "1{\"a\":1}",                    // disconnect carries no data
        "0[1]",                          // connect data is an object
        "5[\"a\"]",                      // binary event without attachment count
        "5x-[\"a\"]",                    // attachment count is a number
        "3",                             // ack without data
        "299999999999999999999[\"a\"]",  // ack id overflows
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SocketIoPacket::Parse(text));
    }
}

TEST(SocketIoPacketTest, EncodesWhatTheClientSends) {
    // The default namespace is left out of the text; another one is written with a closing comma,
    // even when no data follows.
    EXPECT_EQ(SocketIoPacket::Connect("/").Encode(), "0");
    EXPECT_EQ(SocketIoPacket::Connect("/admin").Encode(), "0/admin,");
    EXPECT_EQ(SocketIoPacket::Disconnect("/").Encode(), "1");
    // Data is sent as a JSON string, so quotes that are already part of it are escaped: `"eJw="`
    // becomes `"\"eJw=\""`.
    EXPECT_EQ(SocketIoPacket::Event("/", "findMatch", "\"eJw=\"").Encode(),
              R"(2["findMatch","\"eJw=\""])");
    // Letters outside ASCII stay as they are, while the line break has to be escaped.
    EXPECT_EQ(SocketIoPacket::Event("/admin", "chat", "é\n").Encode(),
              "2/admin,[\"chat\",\"é\\n\"]");
    // What is encoded reads back the same.
    auto packet = SocketIoPacket::Parse(SocketIoPacket::Event("/a", "e", "x").Encode());
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->nsp, "/a");
    EXPECT_EQ(packet->FirstArgumentText(), "x");
}

TEST(SocketIoPacketTest, ConnectErrorTextComesFromItsMessage) {
    // The error text is the message field if there is one, otherwise the bare string, otherwise
    // the whole JSON, so some reason is always left to show in these three forms.
    EXPECT_EQ(SocketIoPacket::Parse(R"(4{"message":"Invalid namespace"})")->ErrorText(),
              "Invalid namespace");
    EXPECT_EQ(SocketIoPacket::Parse(R"(4"Not authorized")")->ErrorText(), "Not authorized");
    EXPECT_EQ(SocketIoPacket::Parse(R"(4{"code":3})")->ErrorText(), R"({"code":3})");
}

TEST(SocketIoEnginePacketTest, ReadsTypeAndPayload) {
    // The first character is the type and the rest is payload: `42["a"]` is a Message holding
    // `2["a"]`. A type of nullopt marks a frame that Parse must refuse.
    struct Case {
        std::string frame;
        std::optional<SocketIoEnginePacket::Type> type;
        std::string data;
    } cases[] = {
        {R"(0{"sid":"s"})", SocketIoEnginePacket::Type::Open, R"({"sid":"s"})"},
        {"1", SocketIoEnginePacket::Type::Close, ""},
        {"2", SocketIoEnginePacket::Type::Ping, ""},
        {"2probe", SocketIoEnginePacket::Type::Ping, "probe"},
        {"3", SocketIoEnginePacket::Type::Pong, ""},
        {"42[\"a\"]", SocketIoEnginePacket::Type::Message, "2[\"a\"]"},
        {"6", SocketIoEnginePacket::Type::Noop, ""},
        {"", std::nullopt, ""},
        {"7", std::nullopt, ""},
        {"a", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        auto packet = SocketIoEnginePacket::Parse(c.frame);
        // Stops here on a mismatch, so `*c.type` below is read only when it holds a value.
        ASSERT_EQ(packet.has_value(), c.type.has_value());
        if (packet) {
            EXPECT_EQ(packet->type, *c.type);
            EXPECT_EQ(packet->data, c.data);
            EXPECT_EQ(packet->Encode(), c.frame);
        }
    }
}

TEST(SocketIoHandshakeTest, ReadsTheOpenPacket) {
    auto handshake = SocketIoHandshake::Parse(
        R"({"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":300,"pingTimeout":200,"maxPayload":1000})");
    ASSERT_TRUE(handshake);
    EXPECT_EQ(handshake->sid, "lv_VI97HAXpY6yYWAAAC");
    // The limit is interval plus timeout: 300 + 200 = 500 ms.
    EXPECT_EQ(handshake->DeadLinkAfter(), std::chrono::milliseconds(500));
    EXPECT_EQ(handshake->maxPayload, 1000u);

    // An interval that is not a number and a missing timeout do not spoil the handshake; the
    // defaults step in, 45 s together.
    auto defaults = SocketIoHandshake::Parse(R"({"sid":"s","pingInterval":"soon"})");
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->DeadLinkAfter(), std::chrono::milliseconds(45000));

    // Absurd ping settings from a peer are held to an hour each instead of overflowing.
    auto huge = SocketIoHandshake::Parse(
        R"({"sid":"s","pingInterval":9223372036854775807,"pingTimeout":18446744073709551615})");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->DeadLinkAfter(), std::chrono::hours(2));

    // The sid is the one field that must be there, as a text with content; broken JSON and other
    // JSON types are refused as well.
    for (const char* bad : {"", "[]", "{}", R"({"sid":""})", R"({"sid":5})", "{\"sid\":"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SocketIoHandshake::Parse(bad));
    }
}

}  // namespace
}  // namespace zel
