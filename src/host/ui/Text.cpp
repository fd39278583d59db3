/*
 * Rich text goes through the markup parser; plain text becomes one run, or none when empty.
 */
#include "host/ui/Text.h"

namespace host {

std::vector<TextRun> Text::Runs() const {
    if (richText)
        return RichText::Parse(text, color);
    if (text.empty())
        return {};
    return {TextRun{text, color}};
}

}  // namespace host
