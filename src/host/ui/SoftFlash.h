#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "host/Component.h"

namespace host {

class Graphic;

// Softens a full-screen flash (a white or black layer the game fades in and out) for a player
// who asked for fewer flashes: what is drawn follows the colour the game sets, but is never
// brighter than `calmColor` and never changes faster than one whole change per
// kWholeChangeSeconds of real time, so it cannot flicker more than three times a second. The
// game's own colour, and so every timing that waits on it, is left as it is. Without the
// choice the layer is drawn exactly as set.
class SoftFlash : public Component {
  public:
    static constexpr float kWholeChangeSeconds = 1.0f / 3.0f;
    // The night's own dark blue: a softened light is no brighter than the scene around it.
    glm::vec4 calmColor{0.10f, 0.12f, 0.22f, 1.0f};
    // For a picture that is bright by nature and becomes a flash only by growing over the
    // screen (a door of light zoomed into): it is held down to `calmColor` only in the measure
    // of how much of the screen it covers.
    bool capByCoverage = false;

    void Awake() override;
    void LateUpdate() override;

  private:
    glm::vec3 Ceiling() const;

    Graphic* graphic_ = nullptr;
    std::optional<glm::vec4> shown_;
};

}  // namespace host
