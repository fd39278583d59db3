#pragma once
#include <set>
#include <utility>

#include "host/Input.h"

namespace host {

// The keys and gamepad buttons that stand for the finger. The finger is down while any of them
// is held, so two held together press it once and release it once; being keys, they touch the
// whole screen and no element on it (an unaimed touch).
class HeldFinger {
  public:
    enum class Source { Key, Gamepad };

    // Presses the finger when nothing else held it.
    void Hold(Source source, int id, PlatformEvents& out);
    // Releases the finger when this was the last thing holding it; unknown ids are ignored.
    void Let(Source source, int id, PlatformEvents& out);
    // Lets go of everything `source` held (the window losing the keyboard).
    void LetAll(Source source, PlatformEvents& out);
    bool Down() const { return !held_.empty(); }

  private:
    void Report(bool pressed, PlatformEvents& out) const;

    std::set<std::pair<Source, int>> held_;
};

}  // namespace host
