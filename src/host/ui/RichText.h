#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace host {

// A stretch of text drawn in one colour.
struct TextRun {
    std::string text;
    glm::vec4 color{1.0f};
    bool operator==(const TextRun&) const = default;
};

// The markup of interface texts: `<color=#RRGGBB>…</color>` (or #RRGGBBAA), nestable. Anything
// else that looks like a tag, and a colour tag without its partner, stays in the text as typed.
// "&lt;" and "&amp;" stand for "<" and "&", so a text from outside can be shown as it is.
class RichText {
  public:
    // Markup that shows `plain` character for character: no tag in it takes effect.
    static std::string Escape(std::string_view plain);
    static std::vector<TextRun> Parse(std::string_view markup, glm::vec4 baseColor);
    // The text with the markup taken out.
    static std::string PlainText(std::string_view markup);
    // "#RRGGBB" or "#RRGGBBAA" to a colour; false when it is neither.
    static bool ParseHexColor(std::string_view hex, glm::vec4& out);
};

}  // namespace host
