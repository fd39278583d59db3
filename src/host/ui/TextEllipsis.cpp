/*
 * Fits coloured runs into a pixel width by cutting their joined text and adding an ellipsis. Fit
 * joins the runs, measures them, lists the character boundaries and hands over to KeepStart or
 * KeepEnd. Both search the boundaries by halving, then map the chosen byte offset back onto the
 * runs with Prefix or Suffix, so colours survive the cut. Offsets are bytes of the joined text
 * throughout.
 */
#include "host/ui/TextEllipsis.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

namespace host {
namespace {

std::string Joined(const std::vector<TextRun>& runs) {
    std::string all;
    for (const TextRun& run : runs)
        all += run.text;
    return all;
}

// The runs cut after `bytes` bytes of their joined text.
std::vector<TextRun> Prefix(const std::vector<TextRun>& runs, std::size_t bytes) {
    std::vector<TextRun> kept;
    for (const TextRun& run : runs) {
        if (bytes == 0)
            break;
        // With runs "abc" and "def" and 4 bytes to keep, the first gives 3 and the second 1, so
        // "abc" and "d" remain.
        const std::size_t take = std::min(bytes, run.text.size());
        kept.push_back({run.text.substr(0, take), run.color});
        bytes -= take;
    }
    return kept;
}

// The runs from byte `from` of their joined text on.
std::vector<TextRun> Suffix(const std::vector<TextRun>& runs, std::size_t from) {
    std::vector<TextRun> kept;
    for (const TextRun& run : runs) {
        // Once the offset is used up it is 0, so from then on this skips just the empty runs.
        if (from >= run.text.size()) {
            from -= run.text.size();
            continue;
        }
        kept.push_back({run.text.substr(from), run.color});
        from = 0;
    }
    return kept;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::size_t> TextEllipsis::CharacterBoundaries(const std::string& text) {
    // Starting with 0 keeps the list non-empty, which back() below and both searches rely on.
    std::vector<std::size_t> cuts{0};
    UErrorCode status = U_ZERO_ERROR;
    // ICU reads the UTF-8 bytes in place, so the iterator's positions are byte offsets that substr
    // can use directly.
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status)) {
        characters->setText(utext, status);
        for (int32_t at = characters->next(); U_SUCCESS(status) && at != icu::BreakIterator::DONE;
             at = characters->next()) {
            // Accepting larger offsets alone keeps the list strictly rising, as the halving needs.
            if (static_cast<std::size_t>(at) > cuts.back())
                cuts.push_back(static_cast<std::size_t>(at));
        }
    }
    utext_close(utext);
    // If ICU fails, the text becomes a single piece with cuts at 0 and its size. For an empty text
    // the 0 already is the end.
    if (cuts.back() != text.size())
        cuts.push_back(text.size());
    return cuts;
}

std::vector<TextRun> TextEllipsis::Fit(const std::vector<TextRun>& runs, int maxWidth,
                                       const Measure& measure, bool keepEnd) {
    const std::string all = Joined(runs);
    if (all.empty() || measure(all) <= maxWidth)
        return runs;
    const std::vector<std::size_t> cuts = CharacterBoundaries(all);
    return keepEnd ? KeepEnd(runs, all, cuts, maxWidth, measure)
                   : KeepStart(runs, all, cuts, maxWidth, measure);
}

std::vector<TextRun> TextEllipsis::KeepStart(const std::vector<TextRun>& runs,
                                             const std::string& all,
                                             const std::vector<std::size_t>& cuts, int maxWidth,
                                             const Measure& measure) {
    // Measures what would really be drawn: spaces before the ellipsis are dropped here just as
    // they are from the final runs below.
    auto fits = [&](std::size_t cut) {
        std::string shown = all.substr(0, cut);
        while (!shown.empty() && IsSpace(shown.back()))
            shown.pop_back();
        return measure(shown + kEllipsis) <= maxWidth;
    };
    // Widths grow with every character kept, so the longest fitting cut is found by halving.
    std::size_t low = 0, high = cuts.size() - 1;
    while (low < high) {
        // Rounding up guarantees progress: with low 0 and high 1, rounding down would pick 0 again
        // and never end. Cut 0 is never measured, so the ellipsis alone is the result even if it
        // is wider than maxWidth.
        const std::size_t mid = (low + high + 1) / 2;
        if (fits(cuts[mid]))
            low = mid;
        else
            high = mid - 1;
    }
    std::vector<TextRun> shown = Prefix(runs, cuts[low]);
    // Trailing spaces may span several runs, so a run left empty is removed and the one before it
    // is trimmed too: "Hi" followed by a run of blanks ends as "Hi…".
    while (!shown.empty()) {
        std::string& last = shown.back().text;
        while (!last.empty() && IsSpace(last.back()))
            last.pop_back();
        if (!last.empty())
            break;
        shown.pop_back();
    }
    const glm::vec4 color = shown.empty() ? runs.front().color : shown.back().color;
    if (!shown.empty() && shown.back().color == color)
        shown.back().text += kEllipsis;
    else
        shown.push_back({kEllipsis, color});
    return shown;
}

std::vector<TextRun> TextEllipsis::KeepEnd(const std::vector<TextRun>& runs, const std::string& all,
                                           const std::vector<std::size_t>& cuts, int maxWidth,
                                           const Measure& measure) {
    auto fits = [&](std::size_t cut) { return measure(kEllipsis + all.substr(cut)) <= maxWidth; };
    // The earliest fitting cut keeps the most; the last cut (nothing kept) always counts.
    std::size_t low = 0, high = cuts.size() - 1;
    while (low < high) {
        // Rounding down suits this direction, because high moves to mid itself: with low 0 and
        // high 1 it tests 0, and either outcome ends the loop.
        const std::size_t mid = (low + high) / 2;
        if (fits(cuts[mid]))
            high = mid;
        else
            low = mid + 1;
    }
    std::vector<TextRun> shown = Suffix(runs, cuts[low]);
    // When nothing fits, the cut is the full size and Suffix returns no runs; the last run then
    // lends its colour to a lone ellipsis.
    const glm::vec4 color = shown.empty() ? runs.back().color : shown.front().color;
    if (shown.empty())
        shown.push_back({"", color});
    shown.front().text = kEllipsis + shown.front().text;
    return shown;
}

}  // namespace host
