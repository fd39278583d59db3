/*
 * Holds the JSON reader to nlohmann's behaviour and to its own rules for nodes, number kinds and
 * nesting. The first test sends each text through both parsers and compares the dumped values,
 * with a refusal turned into the word "error", so that differing verdicts fail just like differing
 * values. The others look at what a dump comparison would not show, either through the nodes of a
 * document or through a parsed Json value.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/JsonReader.h"

namespace {

// What nlohmann's parser makes of `text`: the value dumped, or "error".
std::string ByNlohmann(const std::string& text) {
    try {
        return zel::Json::parse(text).dump();
    } catch (const std::exception&) {
        return "error";
    }
}

// Only std::invalid_argument counts as a refusal here; any other exception escapes and fails the
// test.
std::string ByReader(const std::string& text) {
    try {
        return zel::JsonReader::Parse(text).dump();
    } catch (const std::invalid_argument&) {
        return "error";
    }
}

}  // namespace

// The reader stands in for nlohmann's parser on the wire, so on every input it must agree with
// it: the same value, or a refusal where that parser refuses.
TEST(JsonReader, AgreesWithNlohmannOnValuesAndRefusals) {
    // Number limits come in pairs: 18446744073709551615 is the largest unsigned 64-bit integer and
    // the next value no longer fits, likewise at the signed minimum. 1e-400 shrinks to zero and is
    // accepted, but 1e400 is too large for a double and is refused.
    const std::vector<std::string> cases = {
        // values
        R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})",
        " \t\r\n[ 1 , -2 , 3.5 , -0 , 0.0 , 1e3 , 1E-2 , 2.5e+1 ] ", "18446744073709551615",
        "18446744073709551616", "-9223372036854775808", "-9223372036854775809", "1e-400",
        "123456789012345678901234567890", R"("plain \"quoted\" \\ \/ \b\f\n\r\t")",
        R"("\u00e9\u20ac\ud83d\ude00")", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"",
        "\xEF\xBB\xBF{\"bom\":1}", R"({"k":1,"k":2,"j":3})", R"({})", R"([])", R"([[[]]])", R"("")",
        // refusals
        "", " ", "{", "[1,]", R"({"a":1,})", "[1 2]", R"({"a" 1})", "{1:2}", "01", "-", "1.", ".5",
        "1e", "+1", "tru", "nul", "[true false]", "1e400", "-1e400", R"("\x")", R"("\u12")",
        R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")", "\"tab\there\"", "\"unterminated",
        "\"\xC0\xAF\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"", "\"\xE2\x82\"", "\"\xFF\"",
        "[1]x", "{} {}", "\xEF\xBB", "nan", "[-]"};
    for (const std::string& text : cases)
        EXPECT_EQ(ByReader(text), ByNlohmann(text)) << text;
}

// Models are read from the document itself, not from a Json tree made of it.
TEST(JsonReader, DocumentGivesStringsNumbersAndTheLastOfARepeatedKey) {
    const std::string text = R"({"a":"x\"y","list":[1,-2,3.9,true,null,"\u00e9"],"a":"plain"})";
    const zel::JsonDocument document = zel::JsonReader::Read(text);
    const auto root = document.Root();
    auto found = root;
    ASSERT_TRUE(root.Find("a", found));
    EXPECT_EQ(found.Text(), "plain");
    EXPECT_FALSE(root.Find("b", found));
    ASSERT_TRUE(root.Find("list", found));
    std::vector<std::string> seen;
    found.ForEachElement([&seen](zel::JsonDocument::Node element) {
        seen.push_back(element.IsString() ? std::string(element.Text())
                       : element.IsNull() ? "null"
                                          : std::to_string(element.Number()));
    });
    // Number() cuts 3.9 down to 3 and gives 1 for true.
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "-2", "3", "1", "null", "\xC3\xA9"}));
    std::vector<std::string> keys;
    root.ForEachMember([&keys](std::string_view key, zel::JsonDocument::Node value) {
        keys.push_back(std::string(key) + "=" +
                       (value.IsString() ? std::string(value.Text()) : "[]"));
    });
    // Unlike Find, the walk reports both "a" members, in text order.
    EXPECT_EQ(keys, (std::vector<std::string>{"a=x\"y", "list=[]", "a=plain"}));
    // Asking for the wrong kind throws: `root` is an object, and `found` still holds the list.
    EXPECT_THROW(root.Text(), std::invalid_argument);
    EXPECT_THROW(found.Boolean(), std::invalid_argument);
}

TEST(JsonReader, KeepsNumberKindsAndKeyOrder) {
    const zel::Json value = zel::JsonReader::Parse(R"({"z":5,"a":-5,"m":5.0,"z":7})");
    EXPECT_TRUE(value["z"].is_number_unsigned());
    EXPECT_EQ(value["z"], 7);
    // is_number_integer is also true for unsigned values, hence the second half.
    EXPECT_TRUE(value["a"].is_number_integer() && !value["a"].is_number_unsigned());
    EXPECT_TRUE(value["m"].is_number_float());
    // Members keep text order, not sorted order; the repeated "z" takes the last value but stays
    // first.
    EXPECT_EQ(value.begin().key(), "z");
}

TEST(JsonReader, RefusesNestingPastItsDepth) {
    const int depth = zel::JsonReader::maxDepth;
    EXPECT_NO_THROW(zel::JsonReader::Parse(std::string(depth, '[') + std::string(depth, ']')));
    EXPECT_THROW(zel::JsonReader::Parse(std::string(depth + 1, '[') + std::string(depth + 1, ']')),
                 std::invalid_argument);
    // A parser that recursed without a limit could run out of stack here; the refusal must arrive
    // as an exception.
    EXPECT_THROW(zel::JsonReader::Parse(std::string(100000, '[')), std::invalid_argument);
}
