/*
 * Reads JSON text in one forward pass by recursive descent and lays its values out as a flat list
 * of entries. Read makes the document and a reader that fills it; Value looks at the next
 * character and hands over to Object, Array, String, Number or Literal. Each of them moves at_
 * past what it consumed, and entries are added in the order of the text. Fail throws with the
 * current at_ as the byte offset. Parse runs the same pass and then copies the result into a Json
 * tree.
 */
#include "online/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace zel {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A byte that ends a plain run inside a string: the quote, an escape, a control character or
// the start of a multi-byte sequence.
bool EndsPlainRun(unsigned char c) {
    return c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
}

// Whether any of the eight bytes of `word` ends a plain run: the usual test for a zero byte,
// applied to the word xor the quote and to it xor the backslash, and to the bytes below 0x20;
// the high bit is tested on the word itself.
bool WordEndsPlainRun(std::uint64_t word) {
    // Multiplying ones by a character puts it in all eight bytes, so the xor turns each matching
    // byte into zero. A borrow can also flag a byte above a real hit, but never without one, so
    // the answer holds for the word as a whole and not for a position in it.
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    auto hasZero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    return ((word & highs) | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\')) |
            ((word - ones * 0x20) & ~word & highs)) != 0;
}

// Writes the code point as UTF-8, six bits to each continuation byte: U+20AC becomes E2 82 AC. The
// caller has already joined surrogate pairs and refused lone halves.
void AppendCodePoint(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

Json JsonReader::Parse(std::string_view text) {
    return Read(text).Root().ToJson();
}

JsonDocument JsonReader::Read(std::string_view text) {
    JsonDocument document;
    // About one value in eight bytes of a typical answer; a long text grows the list instead.
    document.entries_.reserve(std::min<std::size_t>(text.size() / 8, 4096) + 1);
    JsonReader reader(text, document);
    // Moving at_ instead of cutting the text keeps error offsets counted from the first byte of
    // the input.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        reader.at_ = 3;
    reader.Value(0);
    reader.SkipSpace();
    if (!reader.AtEnd())
        reader.Fail("text after the value");
    return document;
}

void JsonReader::Fail(const char* what) const {
    throw std::invalid_argument(std::string("JSON: ") + what + " at byte " + std::to_string(at_));
}

void JsonReader::SkipSpace() {
    while (at_ < text_.size()) {
        const char c = text_[at_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++at_;
    }
}

// A value with nothing inside it ends where it starts; a container's end is set once it closes.
JsonDocument::Entry& JsonReader::Add(Kind kind) {
    auto& entries = document_.entries_;
    // Entries refer to each other by 32-bit index, so the size must still fit in end after this
    // entry is added.
    if (entries.size() >= std::numeric_limits<std::uint32_t>::max())
        Fail("too many values");
    // The reference returned is good only until the next Add, which may move the list to new
    // storage.
    Entry& entry = entries.emplace_back();
    entry.kind = kind;
    entry.end = static_cast<std::uint32_t>(entries.size());
    return entry;
}

// `depth` counts the arrays and objects around the value.
void JsonReader::Value(int depth) {
    SkipSpace();
    const char c = Peek();
    // The outermost container arrives with depth 0, so 512 nested ones pass and the 513th fails.
    // This bounds the recursion here and in ToJson.
    if ((c == '{' || c == '[') && depth >= maxDepth)
        Fail("nesting too deep");
    switch (c) {
        case '{':
            return Object(depth + 1);
        case '[':
            return Array(depth + 1);
        case '"': {
            const std::string_view text = String();
            Add(Kind::String).text = text;
            return;
        }
        case 't':
            Literal("true");
            Add(Kind::Boolean).boolean = true;
            return;
        case 'f':
            Literal("false");
            Add(Kind::Boolean).boolean = false;
            return;
        case 'n':
            Literal("null");
            Add(Kind::Null);
            return;
        // The end of the text comes here too: Peek gives a zero byte there, which Number refuses
        // as an unexpected character.
        default:
            return Number();
    }
}

void JsonReader::Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word)
        Fail("unknown literal");
    at_ += word.size();
}

// An object holds each member as its key (a string entry) followed by its value.
void JsonReader::Object(int depth) {
    ++at_;  // {
    const std::size_t index = document_.entries_.size();
    Add(Kind::Object);
    std::uint32_t members = 0;
    SkipSpace();
    // An empty object is accepted only here. After a comma the loop insists on a key, so {"a":1,}
    // fails.
    if (Peek() == '}') {
        ++at_;
    } else {
        for (;;) {
            SkipSpace();
            if (Peek() != '"')
                Fail("expected a key");
            const std::string_view key = String();
            Add(Kind::String).text = key;
            SkipSpace();
            if (Peek() != ':')
                Fail("expected ':'");
            ++at_;
            Value(depth);
            ++members;
            SkipSpace();
            const char c = Peek();
            ++at_;
            if (c == '}')
                break;
            if (c != ',')
                Fail("expected ',' or '}'");
        }
    }
    // The entry is looked up again by index because adding the members may have moved the list.
    // For {"a":1,"b":[2]} the entries are object, "a", 1, "b", array, 2: the object gets count 2
    // and end 6, and the array inside it gets count 1 and the same end.
    Entry& object = document_.entries_[index];
    object.count = members;
    object.end = static_cast<std::uint32_t>(document_.entries_.size());
}

void JsonReader::Array(int depth) {
    ++at_;  // [
    const std::size_t index = document_.entries_.size();
    Add(Kind::Array);
    std::uint32_t elements = 0;
    SkipSpace();
    if (Peek() == ']') {
        ++at_;
    } else {
        for (;;) {
            // After a comma a closing bracket is no value, so [1,] fails inside this call.
            Value(depth);
            ++elements;
            SkipSpace();
            const char c = Peek();
            ++at_;
            if (c == ']')
                break;
            if (c != ',')
                Fail("expected ',' or ']'");
        }
    }
    // Only direct elements are counted, while end covers nested ones as well: [1,[2,3]] at index 0
    // gets count 2 and end 5.
    Entry& array = document_.entries_[index];
    array.count = elements;
    array.end = static_cast<std::uint32_t>(document_.entries_.size());
}

// A string without escapes is its own text between the quotes; one with escapes is written
// out once, into the document.
std::string_view JsonReader::String() {
    ++at_;  // "
    const std::size_t start = at_;
    std::string out;
    bool escaped = false;
    for (;;) {
        const std::size_t runStart = at_;
        // Takes eight bytes at a time while none of them needs attention; memcpy allows the read
        // at any alignment. The byte loop after it finds the exact stop and handles a tail shorter
        // than eight bytes.
        while (at_ + 8 <= text_.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, text_.data() + at_, sizeof word);
            if (WordEndsPlainRun(word))
                break;
            at_ += 8;
        }
        while (at_ < text_.size() && !EndsPlainRun(static_cast<unsigned char>(text_[at_])))
            ++at_;
        if (escaped)
            out.append(text_.data() + runStart, at_ - runStart);
        if (AtEnd())
            Fail("unterminated string");
        const auto c = static_cast<unsigned char>(text_[at_]);
        // at_ is already past the closing quote when the length is taken: for "abc" at byte 0,
        // start is 1 and at_ is 5, which leaves 3 characters.
        if (c == '"') {
            ++at_;
            if (!escaped)
                return text_.substr(start, at_ - 1 - start);
            // A deque does not move its elements when it grows at the end, so views of strings
            // stored earlier stay valid, short strings held inside the object included.
            return document_.unescaped_.emplace_back(std::move(out));
        }
        if (c == '\\') {
            // The first escape copies everything read so far; from then on each run is appended as
            // it is passed. For ab\ncd, out receives "ab", then the line feed, then "cd".
            if (!escaped)
                out.assign(text_.data() + start, at_ - start);
            escaped = true;
            AppendEscape(out);
        } else if (c < 0x20) {
            Fail("control character in a string");
        } else {
            // The sequence is checked before any of it is copied or skipped, and at_ moves by
            // whole characters.
            const std::size_t length = Utf8SequenceLength();
            if (escaped)
                out.append(text_.data() + at_, length);
            at_ += length;
        }
    }
}

void JsonReader::AppendEscape(std::string& out) {
    ++at_;  // backslash
    if (AtEnd())
        Fail("unterminated escape");
    const char c = text_[at_++];
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out.push_back(c);
            return;
        case 'b':
            out.push_back('\b');
            return;
        case 'f':
            out.push_back('\f');
            return;
        case 'n':
            out.push_back('\n');
            return;
        case 'r':
            out.push_back('\r');
            return;
        case 't':
            out.push_back('\t');
            return;
        case 'u':
            break;
        default:
            Fail("unknown escape");
    }
    unsigned cp = Hex4();
    // A low half is valid only right after a high one, where the code below consumes it, so one
    // met here stands alone.
    if (cp >= 0xDC00 && cp <= 0xDFFF)
        Fail("lone low surrogate");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (text_.substr(at_, 2) != "\\u")
            Fail("high surrogate without its low half");
        at_ += 2;
        const unsigned low = Hex4();
        if (low < 0xDC00 || low > 0xDFFF)
            Fail("high surrogate without its low half");
        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendCodePoint(out, cp);
}

unsigned JsonReader::Hex4() {
    // Checking all four digits up front lets the loop index the text without a test of its own.
    if (at_ + 4 > text_.size())
        Fail("short \\u escape");
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text_[at_++];
        value <<= 4;
        if (c >= '0' && c <= '9')
            value |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value |= static_cast<unsigned>(c - 'A' + 10);
        else
            Fail("bad \\u escape");
    }
    return value;
}

// The length of the multi-byte UTF-8 sequence at the reading point, which must be well formed:
// no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t JsonReader::Utf8SequenceLength() const {
    const auto lead = static_cast<unsigned char>(text_[at_]);
    int length = 0;
    // Bounds for the second byte, narrowed for four leads: E0 and F0 raise the lower one to shut
    // out overlong forms, ED lowers the upper one to shut out surrogates, and F4 lowers it to stop
    // at U+10FFFF. E0 and ED must be tested before the general three-byte range. C0, C1, F5 and
    // above, and stray continuation bytes match no branch.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead == 0xE0) {
        length = 3;
        low = 0xA0;
    } else if (lead == 0xED) {
        length = 3;
        high = 0x9F;
    } else if (lead >= 0xE1 && lead <= 0xEF) {
        length = 3;
    } else if (lead == 0xF0) {
        length = 4;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        length = 4;
    } else if (lead == 0xF4) {
        length = 4;
        high = 0x8F;
    } else {
        Fail("invalid UTF-8");
    }
    if (at_ + static_cast<std::size_t>(length) > text_.size())
        Fail("invalid UTF-8");
    for (int i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text_[at_ + static_cast<std::size_t>(i)]);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF))
            Fail("invalid UTF-8");
    }
    return static_cast<std::size_t>(length);
}

// The grammar's number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. Whole numbers that fit
// are integers (unsigned unless negative), the rest doubles, as nlohmann reads them.
void JsonReader::Number() {
    const std::size_t start = at_;
    bool whole = true;
    if (Peek() == '-')
        ++at_;
    if (Peek() == '0') {
        // A leading zero takes no further digits, so in 01 the number ends after the 0 and the
        // leftover 1 makes the caller fail.
        ++at_;
    } else if (IsDigit(Peek())) {
        while (IsDigit(Peek()))
            ++at_;
    } else {
        Fail("unexpected character");
    }
    if (Peek() == '.') {
        whole = false;
        ++at_;
        if (!IsDigit(Peek()))
            Fail("digits expected after '.'");
        while (IsDigit(Peek()))
            ++at_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
        whole = false;
        ++at_;
        if (Peek() == '+' || Peek() == '-')
            ++at_;
        if (!IsDigit(Peek()))
            Fail("digits expected in the exponent");
        while (IsDigit(Peek()))
            ++at_;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + at_;
    // A whole number too large for its type falls through to the double below:
    // 18446744073709551615 is still Unsigned, and one more becomes Real.
    if (whole) {
        if (*first == '-') {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc()) {
                Add(Kind::Integer).integer = value;
                return;
            }
        } else {
            std::uint64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc()) {
                Add(Kind::Unsigned).whole = value;
                return;
            }
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(first, last, value);
    // from_chars reports both extremes with the same error and leaves value alone, so strtod,
    // which needs a terminated copy, tells them apart: 1e-400 gives 0 and is kept, 1e400 gives
    // infinity and fails the finite test.
    if (result.ec == std::errc::result_out_of_range) {
        // Too small rounds to (nearly) zero and is kept; too large is refused, as nlohmann does.
        value = std::strtod(std::string(first, last).c_str(), nullptr);
    } else if (result.ec != std::errc()) {
        Fail("bad number");
    }
    if (!std::isfinite(value))
        Fail("number out of range");
    Add(Kind::Real).real = value;
}

}  // namespace zel
