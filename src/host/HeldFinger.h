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
    // A gamepad holds the finger with its south button and with its right trigger, each on its
    // own so that letting go of one leaves the other holding.
    enum class Source { Key, Gamepad, GamepadTrigger };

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
