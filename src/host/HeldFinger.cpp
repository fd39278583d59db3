/*
 * Merges held keys and buttons into one finger by keeping them in a set and reporting only its
 * changes between empty and non-empty.
 */
#include "host/HeldFinger.h"

#include <algorithm>

namespace host {

void HeldFinger::Report(bool pressed, PlatformEvents& out) const {
    out.pointer.push_back({{0.0f, 0.0f}, pressed, false});
}

void HeldFinger::Hold(Source source, int id, PlatformEvents& out) {
    const bool wasDown = Down();
    // A repeated key-down inserts nothing, so it sends no second press.
    if (held_.insert({source, id}).second && !wasDown)
        Report(true, out);
}

void HeldFinger::Let(Source source, int id, PlatformEvents& out) {
    if (held_.erase({source, id}) != 0 && !Down())
        Report(false, out);
}

void HeldFinger::LetAll(Source source, PlatformEvents& out) {
    const bool wasDown = Down();
    std::erase_if(held_, [source](const auto& h) { return h.first == source; });
    if (wasDown && !Down())
        Report(false, out);
}

}  // namespace host
