#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "host/Transform.h"
#include "host/tween/TweenCore.h"

namespace host {

// Moves a transform's world position along straight segments at constant speed (no ease).
// Point 0 is where the object stands when the path starts; the given points are 1 … N. Each
// point reached is reported once per loop, in order (0 as the loop begins; a backward loop
// reports N down to 0).
class PathCore final : public TweenCore {
  public:
    PathCore(Transform& transform, std::vector<glm::vec3> points);

    std::function<void(int)> onWaypoint;

    void Release() override;

  protected:
    void Begin() override;
    void Seek(double legSeconds, bool forward) override;
    void BeginLeg(bool forward) override;
    void ApplyStart() override;
    double EstimatedDuration() const override;

  private:
    glm::vec3 PointAt(double distance) const;
    void ReportForward(double distance);
    void ReportBackward(double distance);
    double Length() const { return cumulative_.empty() ? 0.0 : cumulative_.back(); }

    Transform& transform_;
    std::vector<glm::vec3> given_;
    std::vector<glm::vec3> points_;   // point 0 first
    std::vector<double> cumulative_;  // distance along the path to each point
    int nextForward_ = 0;
    int nextBackward_ = 0;
};

}  // namespace host
