/*
 * Checks the markup functions on plain strings, with no engine or scene. Parse splits a text into
 * coloured runs, PlainText gives the text without markup, and Escape prepares a text so that the
 * other two return it unchanged. Markup that is broken or unknown is kept as visible text and
 * raises no error.
 */
#include <gtest/gtest.h>

#include "host/ui/RichText.h"

namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// One input and the runs expected from it, in order, when the base colour is white.
struct Case {
    const char* markup;
    std::vector<host::TextRun> runs;
};

}  // namespace

TEST(RichText, ColourTagsSplitTheTextAndEverythingElseStaysAsTyped) {
    // A closing tag pairs with the innermost open one and restores the colour around it, so "z" is
    // red again after the blue "y". With two opened and one closed, the outer tag stays unmatched
    // and becomes text. Tag names and hex digits ignore case, and a fourth pair of digits is the
    // opacity: 80 is 128 of 255.
    const Case cases[] = {
        {"plain", {{"plain", kWhite}}},
        {"a <color=#FF0000>red</color> b", {{"a ", kWhite}, {"red", kRed}, {" b", kWhite}}},
        {"<COLOR=#ff0000>x<color=#0000ff>y</color>z</color>",
         {{"x", kRed}, {"y", kBlue}, {"z", kRed}}},
        {"<color=#ff000080>half</color>", {{"half", {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}}}},
        // Broken or unknown markup is text.
        {"<b>bold</b>", {{"<b>bold</b>", kWhite}}},
        {"<color=#ff0000>never closed", {{"<color=#ff0000>never closed", kWhite}}},
        {"stray</color> close", {{"stray</color> close", kWhite}}},
        {"<color=red>named</color>", {{"<color=red>named</color>", kWhite}}},
        {"<color=#GG0000>bad</color>", {{"<color=#GG0000>bad</color>", kWhite}}},
        {"1 < 2 > 0 <", {{"1 < 2 > 0 <", kWhite}}},
        {"<color=#ff0000>a</color></color>", {{"a", kRed}, {"</color>", kWhite}}},
        {"<color=#ff0000><color=#0000ff>b</color>", {{"<color=#ff0000>", kWhite}, {"b", kBlue}}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::RichText::Parse(c.markup, kWhite), c.runs) << c.markup;
}

TEST(RichText, BaseOpacityCarriesIntoColouredRuns) {
    // Six digits give no opacity, so the run takes 0.5 from the base colour.
    const auto runs = host::RichText::Parse("<color=#0000ff>x</color>", {1.0f, 1.0f, 1.0f, 0.5f});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
    EXPECT_EQ(host::RichText::PlainText("Night <color=#ffd060>3</color>"), "Night 3");
}

TEST(RichText, AnEscapedTextShowsEveryCharacterInTheBaseColour) {
    const char* names[] = {
        "<color=#f00>red</color>",
        "<size=200>huge",
        "unclosed <",
        "</color></color>",
        "&lt; already escaped &amp;",
        "a & b < c > d",
        "<color=#ff0000><color=#00ff00>x</color></color>",
        "",
    };
    for (const char* name : names) {
        const std::string markup = host::RichText::Escape(name);
        // No name uses blue, so a tag that survived escaping would show up as a run in another
        // colour.
        const auto runs = host::RichText::Parse(markup, kBlue);
        // The empty name gives no run at all, hence at most one and the guard below.
        EXPECT_LE(runs.size(), 1u) << name;
        if (!runs.empty()) {
            EXPECT_EQ(runs[0], (host::TextRun{name, kBlue})) << name;
        }
        EXPECT_EQ(host::RichText::PlainText(markup), name);
    }
}

TEST(RichText, EntitiesStandForTheirCharactersAndAnyOtherAmpersandIsText) {
    // A "<" that comes from an entity is not read as the start of a tag.
    EXPECT_EQ(host::RichText::PlainText("&lt;color=#ff0000>x"), "<color=#ff0000>x");
    // "&gt;" is not among the decoded entities, and "&amp" lacks its semicolon, so both stay as
    // typed.
    EXPECT_EQ(host::RichText::PlainText("Tom & Jerry &gt; &amp"), "Tom & Jerry &gt; &amp");
    EXPECT_EQ(host::RichText::Parse("<color=#ff0000>&lt;3</color>", kWhite),
              (std::vector<host::TextRun>{{"<3", kRed}}));
}
