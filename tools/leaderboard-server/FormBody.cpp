/*
 * Turns percent escapes back into bytes in one pass over the text, and gives nothing at all if one
 * escape is malformed; the two public methods differ only in whether a plus becomes a space.
 */
#include "FormBody.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> FormBody::Decode(std::string_view body) {
    return Decode(body, true);
}

std::optional<std::string> FormBody::DecodeEscapes(std::string_view text) {
    return Decode(text, false);
}

std::optional<std::string> FormBody::Decode(std::string_view body, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(body.size());
    for (std::size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (c == '+' && plusIsSpace) {
            decoded.push_back(' ');
        } else if (c != '%') {
            decoded.push_back(c);
        } else {
            // Both digits must lie inside the text: "%41" gives 4 and 1, so byte 65, while "%4"
            // ends too early and is refused.
            int high = i + 2 < body.size() ? HexValue(body[i + 1]) : -1;
            int low = high < 0 ? -1 : HexValue(body[i + 2]);
            if (low < 0) {
                return std::nullopt;
            }
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        }
    }
    return decoded;
}
