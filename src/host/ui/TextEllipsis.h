#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/ui/RichText.h"

namespace host {

// Shortens a one-line text that is too wide for its place: it keeps as many whole characters as
// fit in front of a trailing "…". A character here is what a reader sees as one (a letter with
// its combining marks, an emoji sequence), so a cut never leaves a mark without its letter or
// half an emoji.
class TextEllipsis {
  public:
    static constexpr const char* kEllipsis = "\xE2\x80\xA6";
    // Width in pixels of a UTF-8 text drawn on one line.
    using Measure = std::function<int(const std::string&)>;

    // The runs unchanged when they fit `maxWidth`; otherwise cut and ended by the ellipsis in the
    // colour of the last character kept (the first run's when nothing fits). With `keepEnd` the
    // end is kept and the ellipsis leads, in the colour of the first character kept.
    static std::vector<TextRun> Fit(const std::vector<TextRun>& runs, int maxWidth,
                                    const Measure& measure, bool keepEnd = false);
    // Byte offsets in `text` where a cut may fall, from 0 to its size, in order. Bytes that are
    // not valid UTF-8 count as characters of their own.
    static std::vector<std::size_t> CharacterBoundaries(const std::string& text);

  private:
    static std::vector<TextRun> KeepStart(const std::vector<TextRun>& runs, const std::string& all,
                                          const std::vector<std::size_t>& cuts, int maxWidth,
                                          const Measure& measure);
    static std::vector<TextRun> KeepEnd(const std::vector<TextRun>& runs, const std::string& all,
                                        const std::vector<std::size_t>& cuts, int maxWidth,
                                        const Measure& measure);
};

}  // namespace host
