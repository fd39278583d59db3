/*
 * Pins down how online messages and their parts turn into text and bytes and back: hex digests,
 * base64, zlib compression, UTF-8 checks, JSON and dates. Most tests compare a static call with a
 * fixed value, or with what zlib or nlohmann gives for the same input, and then feed it malformed
 * input that must be refused. Later tests send whole models through the byte, integer and file
 * forms and compare the fields. The date tests depend on the time zone of the whole process, so
 * their fixture sets one before each test and leaves UTC behind.
 */
#include "online/Encoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "online/CreatePlayer.h"
#include "online/FindMatch.h"
#include "online/LeaderboardResult.h"
#include "online/MatchUpdate.h"
#include "online/VantorUtils.h"

using zel::Bytes;
using zel::Encoder;

namespace {

TEST(EncoderTest, HashStringsAreTwoLowerCaseDigitsPerByte) {
    EXPECT_EQ(Encoder::toHashString({}), "");
    // Each byte keeps its leading zero: without padding these three would give "0fa0" instead of
    // six digits.
    EXPECT_EQ(Encoder::toHashString({0x00, 0x0F, 0xA0}), "000fa0");
}

TEST(EncoderTest, DigestsMatchTheStandardVectors) {
    struct Case {
        const char* input;
        const char* md5;
        const char* sha1;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0",
         "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encoder::md5(c.input), c.md5) << c.input;
        EXPECT_EQ(Encoder::sha1(c.input), c.sha1) << c.input;
        // The byte overload must agree with the text one. strlen leaves out the terminating zero,
        // which would change the digest.
        EXPECT_EQ(Encoder::md5(Bytes(c.input, c.input + std::strlen(c.input))), c.md5);
    }
    // The signature hashes the text and then the bytes with nothing in between, so "a" plus "bc"
    // is the digest of "abc".
    EXPECT_EQ(Encoder::generateSha1Signature("a", {'b', 'c'}), Encoder::sha1("abc"));
}

TEST(EncoderTest, IntegerArraysKeepOnlyTheLowByte) {
    EXPECT_EQ(Encoder::bytesToInts({0xFF, 0x00, 0x7F}), (std::vector<int>{255, 0, 127}));
    // 256 is 0x100, so its low byte is 0x00; -1 has all bits set and gives 0xFF. The other
    // direction is unsigned: 0xFF above becomes 255, not -1.
    EXPECT_EQ(Encoder::intsToBytes({256, -1, 65}), (Bytes{0x00, 0xFF, 0x41}));
    EXPECT_EQ(Encoder::combineByteArray({1, 2}, {3}), (Bytes{1, 2, 3}));
}

TEST(EncoderTest, Base64IsStrictStandardBase64) {
    EXPECT_EQ(Encoder::base64Encode("hi"), "aGk=");
    EXPECT_EQ(Encoder::base64Decode("aGk="), (Bytes{'h', 'i'}));
    // Covers the two characters a URL-safe alphabet replaces. '+', '/' and '8' stand for 62, 63
    // and 60, or 111110 111111 111100 in bits, and the first sixteen of those are FB FF.
    EXPECT_EQ(Encoder::base64Decode("+/8="), (Bytes{0xFB, 0xFF}));
    EXPECT_EQ(Encoder::base64Decode(""), Bytes{});
    // In turn: padding missing, padding inside, a URL-safe character, a trailing newline, a
    // leading space, padding in front, and too much padding.
    for (const char* bad : {"aGk", "aG=k", "a-k=", "aGk=\n", " aGk=", "=aGk", "aGk===="}) {
        EXPECT_THROW(Encoder::base64Decode(bad), std::exception) << bad;
    }
}

TEST(EncoderTest, CompressionRoundTripsAndIsZlibFormat) {
    std::string text = "{\"_class\":\"x\",\"name\":\"G\xC3\xBCnter\"}";
    auto bytes = Encoder::compress(text);
    ASSERT_TRUE(bytes);
    // A zlib stream has two header bytes and a four-byte Adler-32 checksum around its data.
    // Stopping here also keeps the indexing below in range.
    ASSERT_GE(bytes->size(), 6u);
    EXPECT_EQ((*bytes)[0], 0x78);  // deflate, 32 KiB window
    // The header's check bits make its two bytes, read as one big-endian number, a multiple of 31.
    // For example, 0x789C is 30876, which is 31 * 996.
    EXPECT_EQ(((*bytes)[0] * 256 + (*bytes)[1]) % 31, 0);
    EXPECT_EQ(Encoder::decompress(*bytes), text);
}

// Compressing reuses one stream per thread: each text must still come out as zlib's one-shot
// compression of that text alone, whatever the stream did before.
TEST(EncoderTest, EachCompressionIsIndependentOfTheOnesBefore) {
    // The reference result. compressBound gives the worst-case size, compress2 writes the real one
    // back into `size`, and the resize drops the unused tail so that the vectors can compare
    // equal.
    auto oneShot = [](const std::string& text) {
        uLongf size = compressBound(text.size());
        Bytes bytes(size);
        compress2(bytes.data(), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(),
                  Z_DEFAULT_COMPRESSION);
        bytes.resize(size);
        return bytes;
    };
    std::string board;
    for (int i = 0; i < 500; ++i) {
        board += "{\"name\":\"Player " + std::to_string(i) +
                 "\",\"score\":" + std::to_string(i * 37) + "},";
    }
    // Long, short, empty and long again, so that history or output left over from one text would
    // show up in the next.
    for (const std::string& text : {board, std::string("short"), std::string(), board.substr(7)}) {
        EXPECT_EQ(Encoder::compress(text), oneShot(text)) << text.size();
        EXPECT_EQ(Encoder::decompress(*Encoder::compress(text)), text);
        // The header is right but the stream ends inside its first block. Failing here, within the
        // loop, means the next round also has to work after an error.
        EXPECT_THROW(Encoder::decompress({0x78, 0x9c, 1, 2}), std::exception);
    }
}

TEST(EncoderTest, CompressOfAbsentTextGivesNothing) {
    // Absent is not the same as empty: the empty string in the test above still compresses to a
    // real stream.
    EXPECT_FALSE(Encoder::compress(std::nullopt));
    EXPECT_FALSE(Encoder::jsonDecodeBytes<zel::CreatePlayer>(std::nullopt));
}

TEST(EncoderTest, DecompressRefusesBadInput) {
    auto good = *Encoder::compress(std::string(100, 'a'));
    // Five bytes take away the four-byte checksum and the last byte of the deflate data.
    Bytes truncated(good.begin(), good.end() - 5);
    // 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte. Compressing accepts it, so
    // it is decompressing that must check the text.
    Bytes invalidUtf8 = *Encoder::compress(std::string("\xC3\x28"));
    // Spaces shrink to a tiny fraction of their length, so the limit has to apply to the inflated
    // size. One byte over is refused, while exactly the limit is accepted.
    auto bomb = *Encoder::compress(std::string(Encoder::maxInflatedBytes + 1, ' '));
    auto atLimit = *Encoder::compress(std::string(Encoder::maxInflatedBytes, ' '));
    EXPECT_THROW(Encoder::decompress({1, 2, 3, 4}), std::exception);
    EXPECT_THROW(Encoder::decompress(truncated), std::exception);
    EXPECT_THROW(Encoder::decompress(invalidUtf8), std::exception);
    EXPECT_THROW(Encoder::decompress(bomb), std::exception);
    EXPECT_EQ(Encoder::decompress(atLimit).size(), Encoder::maxInflatedBytes);
}

TEST(EncoderTest, Utf8ValidationRejectsMalformedSequences) {
    EXPECT_TRUE(Encoder::IsValidUtf8("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    // In turn: a lone continuation byte, an overlong '/', the surrogate U+D800, a value above
    // U+10FFFF, and a three-byte sequence cut short.
    for (const char* bad : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"}) {
        EXPECT_FALSE(Encoder::IsValidUtf8(bad)) << bad;
    }
}

TEST(EncoderTest, JsonOfPlainValues) {
    EXPECT_EQ(Encoder::jsonEncode(Bytes{'h', 'i'}), "\"aGk=\"");
    EXPECT_EQ(Encoder::jsonEncode(std::string("a/b\"\\\n")), "\"a/b\\\"\\\\\\n\"");
    EXPECT_EQ(Encoder::jsonEncode(static_cast<const zel::Model*>(nullptr)), "null");
    // A JSON null reads as "nothing" without an error, whereas the cut-off text below throws.
    EXPECT_FALSE(Encoder::jsonDecode<zel::CreatePlayer>("null"));
    EXPECT_FALSE(Encoder::jsonDecode<std::string>("null"));
    EXPECT_EQ(Encoder::jsonDecode<Bytes>("\"aGk=\""), (Bytes{'h', 'i'}));
    EXPECT_THROW(Encoder::jsonDecode<zel::CreatePlayer>("{\"accountID\":"), std::exception);
}

// The writer puts plain text out itself and hands the rest to nlohmann's: either way the text
// is the one nlohmann writes, and a name that is not UTF-8 is refused as it refuses it.
TEST(EncoderTest, JsonTextIsNlohmannsCompactText) {
    for (const char* name : {"Ann", "", "a\"b\\c/d", "tab\there\x01\x1f\x7f", "G\xC3\xBCnter",
                             "\xF0\x9F\x8C\x99 moon"}) {
        // The name stands in two different fields, next to an absent one, a negative number and
        // 2^40, which does not fit in 32 bits.
        zel::LeaderboardResult board({{{"A", name, -3}, {name, std::nullopt, 1ll << 40}}}, 1, 0, 7);
        EXPECT_EQ(Encoder::jsonEncode(board), zel::ModelConverter::Write(board).dump()) << name;
    }
    zel::CreatePlayer broken("A", std::string("\xC3("));
    EXPECT_THROW(Encoder::jsonEncode(broken), std::exception);
}

// A text of plain base64 is decoded without the JSON reader; any other text still goes
// through it and reads as it always did.
TEST(EncoderTest, BytesReadTheSameWithAndWithoutTheShortCut) {
    // Four spellings of one value. Only the first is plain from quote to quote; the escaped 'k',
    // the leading space and the trailing newline rule out the short cut.
    for (const char* same : {"\"aGk=\"", "\"aG\\u006b=\"", " \"aGk=\"", "\"aGk=\"\n"}) {
        EXPECT_EQ(Encoder::jsonDecode<Bytes>(same), (Bytes{'h', 'i'})) << same;
    }
    EXPECT_EQ(Encoder::jsonDecode<Bytes>("\"\""), Bytes{});
    for (const char* bad : {"\"aGk\"", "\"aGk=", "aGk=", "\"a\"Gk=\"", "\"aGk==\""}) {
        EXPECT_THROW(Encoder::jsonDecode<Bytes>(bad), std::exception) << bad;
    }
}

TEST(EncoderTest, ByteAndIntegerFormsRoundTripFieldByField) {
    // The second entry has no name, which must come back as absent and not as empty text.
    zel::LeaderboardResult result({{{"A", "Ann", 30}, {"B", std::nullopt, 20}}}, 2, 20, 90);
    EXPECT_EQ(*Encoder::jsonDecodeBytes<zel::LeaderboardResult>(Encoder::jsonEncodeBytes(result)),
              result);
    EXPECT_EQ(*Encoder::jsonDecodeInts<zel::LeaderboardResult>(Encoder::jsonEncodeInts(result)),
              result);
    zel::MatchUpdate update(
        true, "s1",
        zel::Match("g", 2, "m", zel::OrderedMap<zel::MatchPlayer>{{"s1", {"s1", "N", "a", {}}}}));
    EXPECT_EQ(*Encoder::cloneObject(update), update);
}

TEST(EncoderTest, PairedDecodeChecksTheNamedClass) {
    std::string json = zel::CreatePlayer("A", "Bo").ToString();
    auto message = Encoder::jsonDecode(json, zel::CreatePlayer::fullName);
    ASSERT_TRUE(message);
    // The message comes back as a base type. Casting to a reference throws if some other class was
    // built.
    EXPECT_EQ(dynamic_cast<zel::CreatePlayer&>(*message).playerName, "Bo");
    EXPECT_THROW(Encoder::jsonDecode(json, zel::FindMatch::fullName), std::exception);
}

TEST(EncoderTest, FileDecodingUsesNoConverters) {
    std::string path = testing::TempDir() + "/find-match.json";
    {
        std::ofstream file(path);
        // `_class` names a different class and the gender is a number, yet the file must load: the
        // requested type decides, and 1 reads as FEMALE.
        file << R"({"_class":"com.orvo.game.common.webserver.zel.leaderboard.GetPlayer",)"
             << R"("gameID":"g","maxPlayers":4,"gender":1})";
    }
    auto match = Encoder::jsonDecodeFromFile<zel::FindMatch>(path);
    // Removed before ASSERT_TRUE, which leaves the test when it fails and would leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->gender, zel::MatchPlayer::Gender::FEMALE);
    EXPECT_EQ(match->maxPlayers, 4);
    EXPECT_EQ(match->FullClassName(), zel::FindMatch::fullName);
}

class DateTextTest : public testing::Test {
  protected:
    // POSIX zone strings count hours west of Greenwich, so "CST-8" is eight hours ahead of UTC.
    void SetUp() override { SetZone("CST-8"); }
    void TearDown() override { SetZone("UTC0"); }
    static void SetZone(const char* zone) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed TZ value.
        tzset();
    }
};

TEST_F(DateTextTest, LocalTimeCarriesTheZoneOffsetWithoutColon) {
    using namespace std::chrono;
    auto wall =
        sys_days(year(2020) / January / 31) + hours(18) + minutes(5) + seconds(9) + milliseconds(7);
    // Eight hours before `wall` in UTC is the instant at which clocks in this zone show
    // 18:05:09.007.
    auto local = zel::DateTime::Local(wall - hours(8));
    EXPECT_EQ(VantorUtils::ToMongoDBDateFormat(local), "2020-01-31T18:05:09.007+0800");
    EXPECT_EQ(VantorUtils::ToMongoDBDateFormat(zel::DateTime::Utc(wall)),
              "2020-01-31T18:05:09.007+0000");
    // Now 5:30 behind UTC: 18:05 becomes 12:35, and the offset has to carry its minutes too.
    SetZone("IST+5:30");
    EXPECT_EQ(VantorUtils::ToMongoDBDateFormat(zel::DateTime::Local(wall)),
              "2020-01-31T12:35:09.007-0530");
}

// The date read from a JSON text, as the field reader sees it.
std::optional<zel::DateTime> ReadDate(const std::string& text) {
    // The document is a temporary that lives to the end of this statement, so the node is read
    // while its document still exists.
    return zel::DateConverter::Read(zel::JsonReader::Read(text).Root());
}

TEST_F(DateTextTest, DateFormReadsBackAndIgnoresWhatItCannotRead) {
    using zel::DateConverter;
    auto at =
        zel::DateTime::Utc(std::chrono::sys_days(std::chrono::year(2021) / std::chrono::March / 4));
    auto written = DateConverter::Write(at);
    EXPECT_EQ(written.dump(), R"({"$date":"2021-03-04T00:00:00.000+0000"})");
    EXPECT_EQ(ReadDate(written.dump())->instant, at.instant);
    EXPECT_EQ(DateConverter::Write(std::nullopt).dump(), "null");
    // Another accepted spelling: no milliseconds and a colon in the offset. 08:00 at +08:00 is
    // midnight UTC, the same instant as `at`, and the extra member is skipped.
    auto parsed = ReadDate(R"({"x":1,"$date":"2021-03-04T08:00:00+08:00"})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->instant, at.instant);
    // Unreadable text, a day that does not exist, a number, a string outside its object, null and
    // an empty object all give no date instead of an exception.
    for (const char* bad : {R"({"$date":"yesterday"})", R"({"$date":"2021-02-30T00:00:00Z"})",
                            R"({"$date":5})", R"("2021-03-04T00:00:00Z")", "null", "{}"}) {
        EXPECT_FALSE(ReadDate(bad)) << bad;
    }
}

}  // namespace
