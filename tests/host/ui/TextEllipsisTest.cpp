/*
 * Exercises the shortening of coloured text runs to a pixel width with an ellipsis, cutting either
 * at the end or at the start. The expected results rest on a small measuring function defined
 * here, so the widths can be worked out by hand and no font is needed. Joining the runs back
 * together lets the tests check that whole visible characters survive, not just valid code points.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "host/ui/TextEllipsis.h"

using host::TextEllipsis;
using host::TextRun;

namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kGold{1.0f, 0.8f, 0.3f, 1.0f};

// A font in miniature: 10 pixels a character, 20 for wide ones and emoji, nothing for marks
// and invisible formatting characters.
int Measure(const std::string& utf8) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    int width = 0;
    // Steps by code point, since an emoji takes two UTF-16 units and would otherwise be measured
    // twice.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        const auto category = static_cast<UCharCategory>(u_charType(c));
        // The joiners inside an emoji sequence are format characters, so the family below measures
        // 20 + 0 + 20 + 0 + 20 = 60.
        if (category == U_NON_SPACING_MARK || category == U_FORMAT_CHAR)
            continue;
        const int wide = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
        width += wide == U_EA_WIDE || wide == U_EA_FULLWIDTH ||
                         u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION)
                     ? 20
                     : 10;
    }
    return width;
}

std::string Repeat(const std::string& piece, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += piece;
    return all;
}

std::string Joined(const std::vector<TextRun>& runs) {
    std::string all;
    for (const TextRun& run : runs)
        all += run.text;
    return all;
}

}  // namespace

TEST(TextEllipsis, ALongNameIsCutBetweenWholeCharactersAndFitsWithItsEllipsis) {
    const std::string e = "\xC3\xA9";       // é
    const std::string acute = "e\xCC\x81";  // e + combining acute
    const std::string family =
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    const std::string rtlMark = "\xE2\x80\x8F";     // right-to-left mark
    const std::string alef = "\xD7\x90";            // Hebrew alef
    const std::string fullwidthW = "\xEF\xBC\xB7";  // Ｗ
    const std::string zalgo = "a\xCC\x81\xCC\x82\xCC\x83\xCC\x84\xCC\x85";
    const struct {
        std::string name;
        std::string piece;  // the name is whole pieces; the cut keeps whole pieces
    } cases[] = {
        {Repeat("W", 24), "W"},       {Repeat(fullwidthW, 24), fullwidthW},
        {Repeat(e, 24), e},           {Repeat(acute, 24), acute},
        {Repeat(family, 12), family}, {Repeat(alef + rtlMark, 24), alef + rtlMark},
        {Repeat(zalgo, 24), zalgo},
    };
    // The ellipsis takes 10 of this, leaving 115: eleven pieces of 10, five of 20 or one family of
    // 60. The width is a multiple of none of them, so the result stays below the limit and not on
    // it.
    const int maxWidth = 125;
    for (const auto& c : cases) {
        const auto fitted = TextEllipsis::Fit({{c.name, kWhite}}, maxWidth, Measure);
        const std::string shown = Joined(fitted);
        ASSERT_TRUE(shown.ends_with(TextEllipsis::kEllipsis)) << c.name;
        EXPECT_LE(Measure(shown), maxWidth) << c.name;
        // The ellipsis is one character but three bytes in UTF-8.
        const std::string kept = shown.substr(0, shown.size() - 3);
        ASSERT_FALSE(kept.empty()) << c.name;
        // A cut inside a piece leaves a remainder. The stacked-accent piece, for example, is 1 + 5
        // × 2 = 11 bytes, so keeping its letter without all its marks would show here.
        EXPECT_EQ(kept.size() % c.piece.size(), 0u) << c.name;
        EXPECT_EQ(kept, c.name.substr(0, kept.size())) << c.name;
        // As many pieces as fit: one more would not.
        EXPECT_GT(Measure(kept + c.piece + TextEllipsis::kEllipsis), maxWidth) << c.name;
    }
}

TEST(TextEllipsis, WhatFitsStaysAsItIsAndACutKeepsColoursAndDropsTrailingSpaces) {
    const std::vector<TextRun> fits{{"Mira", kWhite}};
    // Four letters measure exactly 40, so a text as wide as the limit is left whole.
    EXPECT_EQ(TextEllipsis::Fit(fits, 40, Measure), fits);
    EXPECT_EQ(TextEllipsis::Fit({}, 0, Measure), std::vector<TextRun>{});

    const std::vector<TextRun> coloured{{"ab ", kWhite}, {"cdefgh", kGold}};
    // "ab c" and the ellipsis make exactly 50. The ellipsis joins the run in which the cut falls
    // and takes its gold.
    EXPECT_EQ(TextEllipsis::Fit(coloured, 50, Measure),
              (std::vector<TextRun>{{"ab ", kWhite}, {"c\xE2\x80\xA6", kGold}}));
    // "ab" and the ellipsis make 30, while keeping the space as well would make 40. The gold run
    // disappears altogether.
    EXPECT_EQ(TextEllipsis::Fit(coloured, 35, Measure),
              (std::vector<TextRun>{{"ab\xE2\x80\xA6", kWhite}}));
    // Not even one character fits: the ellipsis alone says that something is there.
    EXPECT_EQ(TextEllipsis::Fit(coloured, 5, Measure),
              (std::vector<TextRun>{{"\xE2\x80\xA6", kWhite}}));
}

TEST(TextEllipsis, KeepingTheEndPutsTheEllipsisFirstAndKeepsTheLastWholeCharacters) {
    const std::string acute = "e\xCC\x81";
    const std::vector<TextRun> typed{{"abc" + acute + acute + acute + "|", kWhite}};
    // "…" + two accented e and the caret: 10 + 20 + 10.
    EXPECT_EQ(TextEllipsis::Fit(typed, 45, Measure, true),
              (std::vector<TextRun>{{"\xE2\x80\xA6" + acute + acute + "|", kWhite}}));
    const std::vector<TextRun> coloured{{"abcdef", kGold}, {"gh", kWhite}};
    // The ellipsis, "f" and "gh" make 10 + 10 + 20 = 40. The literal is split because "f" is a hex
    // digit and would otherwise be read as part of the escape before it.
    EXPECT_EQ(TextEllipsis::Fit(coloured, 40, Measure, true),
              (std::vector<TextRun>{{"\xE2\x80\xA6"
                                     "f",
                                     kGold},
                                    {"gh", kWhite}}));
    // With no character kept, the ellipsis takes the colour of the last run here, and that of the
    // first run when the start is kept.
    EXPECT_EQ(TextEllipsis::Fit(coloured, 5, Measure, true),
              (std::vector<TextRun>{{"\xE2\x80\xA6", kWhite}}));
}

TEST(TextEllipsis, BrokenUtf8IsCutByteByByteWithoutLosingAnyValidCharacter) {
    // The byte C3 announces a continuation byte that FF cannot be. The boundary wanted at 2
    // separates the valid "b" from the broken bytes. The literal is split so that "cd" is not
    // swallowed by the hex escape.
    const std::string broken =
        "ab\xC3\xff"
        "cd";
    const auto cuts = TextEllipsis::CharacterBoundaries(broken);
    EXPECT_EQ(cuts.front(), 0u);
    EXPECT_EQ(cuts.back(), broken.size());
    EXPECT_TRUE(std::find(cuts.begin(), cuts.end(), 2u) != cuts.end());
}
