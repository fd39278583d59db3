/*
 * Restarts the idle count when play begins: mouse last moved at 3 s, play from 10 s, hidden from
 * 12 s.
 */
#include "host/sdl/PointerAutoHide.h"

#include <algorithm>

namespace host {

bool PointerAutoHide::Visible(bool playing, double nowSeconds) {
    if (playing && !wasPlaying_)
        lastMovedSeconds_ = std::max(lastMovedSeconds_, nowSeconds);
    wasPlaying_ = playing;
    return !playing || nowSeconds - lastMovedSeconds_ < kIdleSeconds;
}

}  // namespace host
