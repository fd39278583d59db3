/*
 * Turns raw input into a trimmed display name and a case-folded key, or into the reason for
 * refusing it; for example " Ann " gives the name "Ann" and the key "ann".
 */
#include "PlayerNameRules.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "online/Encoder.h"

namespace {

bool HasControlCharacter(const icu::UnicodeString& text) {
    for (int32_t i = 0; i < text.length();) {
        UChar32 c = text.char32At(i);
        // Format characters are invisible, such as the zero-width joiner U+200D, so emoji joined
        // with it are refused too.
        if (u_iscntrl(c) || u_charType(c) == U_FORMAT_CHAR || c == 0x2028 || c == 0x2029) {
            return true;
        }
        i += U16_LENGTH(c);
    }
    return false;
}

PlayerNameRules::Verdict Refuse(std::string reason) {
    PlayerNameRules::Verdict verdict;
    verdict.reason = std::move(reason);
    return verdict;
}

}  // namespace

PlayerNameRules::Verdict PlayerNameRules::Check(const std::string& raw) {
    // Has to precede the conversion, which replaces malformed bytes with U+FFFD instead of
    // failing.
    if (!zel::Encoder::IsValidUtf8(raw)) {
        return Refuse("The name is not valid text.");
    }
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(raw);
    text.trim();
    if (text.isEmpty()) {
        return Refuse("The name is empty.");
    }
    // Counts code points, so an emoji stored as two UTF-16 units counts once.
    if (text.countChar32() > kMaxCharacters) {
        return Refuse("The name is longer than 24 characters.");
    }
    if (HasControlCharacter(text)) {
        return Refuse("The name contains control characters.");
    }
    Verdict verdict;
    verdict.name.emplace();
    text.toUTF8String(*verdict.name);
    icu::UnicodeString folded(text);
    folded.foldCase();
    folded.toUTF8String(verdict.key);
    return verdict;
}
