#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "host/Random.h"
#include "host/Transform.h"
#include "host/tween/TweenCore.h"

namespace host {

// How a position shake moves: `vibrato` swings per second, each up to `strength` units from
// the rest position in the x-y plane; each swing turns back from the previous one by 180
// degrees give or take up to `randomnessDegrees`. `snapping` rounds positions to whole units;
// `fadeOut` shrinks the swings towards the end.
struct ShakeSettings {
    float strength = 1;
    int vibrato = 10;
    float randomnessDegrees = 90;
    bool snapping = false;
    bool fadeOut = true;
};

// Shakes a transform's local position around where it stood when the shake started and puts
// it back there at the end. Directions are drawn from the given random source at the start.
class ShakeCore final : public TweenCore {
  public:
    ShakeCore(Transform& transform, ShakeSettings settings, Random& random);

  protected:
    void Begin() override;
    void Seek(double legSeconds, bool forward) override;
    void ApplyStart() override;

  private:
    void Place(const glm::vec3& offset);

    Transform& transform_;
    ShakeSettings settings_;
    Random& random_;
    glm::vec3 rest_{0.0f};
    std::vector<glm::vec3> offsets_;  // at the start and after each swing; both ends are zero
};

}  // namespace host
