/*
 * Input queued by the calls below collects in one pending batch, which Poll hands over whole while
 * leaving an empty one behind, so no event is reported twice.
 */
#include "host/ScriptedPlatform.h"

#include <utility>

namespace host {

ScriptedPlatform::ScriptedPlatform(glm::ivec2 screenSize)
    : screenSize_(screenSize), cacheDirectory_(std::filesystem::temp_directory_path()) {}

// Pointer entries keep call order, so a press and release before one Poll both arrive.
void ScriptedPlatform::Press(glm::vec2 position) {
    next_.pointer.push_back({position, true});
}

void ScriptedPlatform::Release(glm::vec2 position) {
    next_.pointer.push_back({position, false});
}

void ScriptedPlatform::HoldFingerKey(bool down, int key) {
    if (down)
        finger_.Hold(HeldFinger::Source::Key, key, next_);
    else
        finger_.Let(HeldFinger::Source::Key, key, next_);
}

PlatformEvents ScriptedPlatform::Poll() {
    return std::exchange(next_, PlatformEvents{});
}

}  // namespace host
