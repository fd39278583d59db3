#include "online/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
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
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    auto hasZero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    return ((word & highs) | hasZero(word ^ (ones * '"')) | hasZero(word ^ (ones * '\\')) |
            ((word - ones * 0x20) & ~word & highs)) != 0;
}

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
    JsonReader reader(text);
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        reader.at_ = 3;
    Json value = reader.Value(0);
    reader.SkipSpace();
    if (!reader.AtEnd())
        reader.Fail("text after the value");
    return value;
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

// `depth` counts the arrays and objects around the value.
Json JsonReader::Value(int depth) {
    SkipSpace();
    const char c = Peek();
    if ((c == '{' || c == '[') && depth >= maxDepth)
        Fail("nesting too deep");
    switch (c) {
        case '{':
            return Object(depth + 1);
        case '[':
            return Array(depth + 1);
        case '"':
            return String();
        case 't':
            Literal("true");
            return true;
        case 'f':
            Literal("false");
            return false;
        case 'n':
            Literal("null");
            return nullptr;
        default:
            return Number();
    }
}

void JsonReader::Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word)
        Fail("unknown literal");
    at_ += word.size();
}

// Members and elements wait on one stack shared by every level until their container closes,
// so each container is made at its final size at once instead of growing as it is read.
Json JsonReader::Object(int depth) {
    ++at_;  // {
    const std::size_t base = members_.size();
    SkipSpace();
    if (Peek() == '}') {
        ++at_;
        return Json::object();
    }
    for (;;) {
        SkipSpace();
        if (Peek() != '"')
            Fail("expected a key");
        std::string key = String();
        SkipSpace();
        if (Peek() != ':')
            Fail("expected ':'");
        ++at_;
        Json value = Value(depth);
        members_.emplace_back(std::move(key), std::move(value));
        SkipSpace();
        const char c = Peek();
        ++at_;
        if (c == '}')
            break;
        if (c != ',')
            Fail("expected ',' or '}'");
    }
    Json::object_t object;
    object.reserve(members_.size() - base);
    for (std::size_t i = base; i < members_.size(); ++i)
        object[std::move(members_[i].first)] = std::move(members_[i].second);
    members_.resize(base);
    return Json(std::move(object));
}

Json JsonReader::Array(int depth) {
    ++at_;  // [
    const std::size_t base = elements_.size();
    SkipSpace();
    if (Peek() == ']') {
        ++at_;
        return Json::array();
    }
    for (;;) {
        elements_.push_back(Value(depth));
        SkipSpace();
        const char c = Peek();
        ++at_;
        if (c == ']')
            break;
        if (c != ',')
            Fail("expected ',' or ']'");
    }
    Json::array_t array(std::make_move_iterator(elements_.begin() + static_cast<long>(base)),
                        std::make_move_iterator(elements_.end()));
    elements_.resize(base);
    return Json(std::move(array));
}

std::string JsonReader::String() {
    ++at_;  // "
    std::string out;
    for (;;) {
        const std::size_t runStart = at_;
        while (at_ + 8 <= text_.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, text_.data() + at_, sizeof word);
            if (WordEndsPlainRun(word))
                break;
            at_ += 8;
        }
        while (at_ < text_.size() && !EndsPlainRun(static_cast<unsigned char>(text_[at_])))
            ++at_;
        out.append(text_.data() + runStart, at_ - runStart);
        if (AtEnd())
            Fail("unterminated string");
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"') {
            ++at_;
            return out;
        }
        if (c == '\\')
            AppendEscape(out);
        else if (c < 0x20)
            Fail("control character in a string");
        else
            AppendUtf8Sequence(out);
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
    if (cp >= 0xDC00 && cp <= 0xDFFF)
        Fail("lone low surrogate");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        if (text_.substr(at_, 2) != "\\u")
            Fail("high surrogate without its low half");
        at_ += 2;
        const unsigned low = Hex4();
        if (low < 0xDC00 || low > 0xDFFF)
            Fail("high surrogate without its low half");
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendCodePoint(out, cp);
}

unsigned JsonReader::Hex4() {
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

// One multi-byte UTF-8 sequence, copied when well formed: no overlong forms, no surrogates,
// nothing past U+10FFFF.
void JsonReader::AppendUtf8Sequence(std::string& out) {
    const auto lead = static_cast<unsigned char>(text_[at_]);
    int length = 0;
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
    out.append(text_.data() + at_, static_cast<std::size_t>(length));
    at_ += static_cast<std::size_t>(length);
}

// The grammar's number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. Whole numbers that fit
// are integers (unsigned unless negative), the rest doubles, as nlohmann reads them.
Json JsonReader::Number() {
    const std::size_t start = at_;
    bool whole = true;
    if (Peek() == '-')
        ++at_;
    if (Peek() == '0') {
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
    if (whole) {
        if (*first == '-') {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc())
                return value;
        } else {
            std::uint64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc())
                return value;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small rounds to (nearly) zero and is kept; too large is refused, as nlohmann does.
        value = std::strtod(std::string(first, last).c_str(), nullptr);
    } else if (result.ec != std::errc()) {
        Fail("bad number");
    }
    if (!std::isfinite(value))
        Fail("number out of range");
    return value;
}

}  // namespace zel
