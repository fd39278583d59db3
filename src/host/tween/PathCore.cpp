/*
 * Moves a transform along a polyline by distance travelled and reports the points it passes.
 * Begin() fixes point 0 and the running distances; Seek() then turns leg time into a distance,
 * places the transform and only afterwards reports waypoints, so a callback sees the new position.
 * BeginLeg() rewinds the reporting for each loop.
 */
#include "host/tween/PathCore.h"

#include <algorithm>

namespace host {

namespace {

// Points count as reached despite rounding in the summed segment lengths.
constexpr double kReachTolerance = 1e-9;

// Measures without `cumulative_`, which stays empty until Begin() has run.
double PathLength(const glm::vec3& from, const std::vector<glm::vec3>& points) {
    double length = 0;
    glm::vec3 previous = from;
    for (const glm::vec3& p : points) {
        length += glm::length(p - previous);
        previous = p;
    }
    return length;
}

}  // namespace

PathCore::PathCore(Transform& transform, std::vector<glm::vec3> points)
    : transform_(transform), given_(std::move(points)) {}

void PathCore::Begin() {
    points_.clear();
    points_.push_back(transform_.Position());
    points_.insert(points_.end(), given_.begin(), given_.end());
    // Running totals: segments of 3 and 4 units give 0, 3, 7.
    cumulative_.assign(1, 0.0);
    for (std::size_t i = 1; i < points_.size(); ++i)
        cumulative_.push_back(cumulative_.back() + glm::length(points_[i] - points_[i - 1]));
    // The first segment depends on where the transform stands now, so a speed can become a
    // duration only here.
    if (speedUnitsPerSecond > 0)
        durationSeconds = Length() / speedUnitsPerSecond;
}

void PathCore::BeginLeg(bool forward) {
    nextForward_ = 0;
    nextBackward_ = static_cast<int>(points_.size()) - 1;
    (void)forward;
}

void PathCore::Seek(double legSeconds, bool forward) {
    // A zero duration counts as the end of the leg, which also avoids dividing by zero.
    double u = durationSeconds > 0 ? std::clamp(legSeconds / durationSeconds, 0.0, 1.0) : 1.0;
    if (!forward)
        u = 1.0 - u;
    const double distance = u * Length();
    transform_.SetPosition(PointAt(distance));
    if (forward) {
        ReportForward(distance);
    } else {
        ReportBackward(distance);
    }
}

glm::vec3 PathCore::PointAt(double distance) const {
    // Finds the first point at or beyond `distance`. With totals 0, 3, 7 a distance of 5 gives i =
    // 2 and t = (5 - 3) / 4 = 0.5.
    const auto above = std::lower_bound(cumulative_.begin(), cumulative_.end(), distance);
    if (above == cumulative_.begin())
        return points_.front();
    if (above == cumulative_.end())
        return points_.back();
    const auto i = static_cast<std::size_t>(above - cumulative_.begin());
    const double segment = cumulative_[i] - cumulative_[i - 1];
    const double t = segment > 0 ? (distance - cumulative_[i - 1]) / segment : 1.0;
    return points_[i - 1] + (points_[i] - points_[i - 1]) * static_cast<float>(t);
}

// A waypoint callback may pause or kill the path; the rest is then not reported.
void PathCore::ReportForward(double distance) {
    const std::uint64_t generation = Generation();
    const int last = static_cast<int>(points_.size()) - 1;
    while (nextForward_ <= last && cumulative_[nextForward_] <= distance + kReachTolerance) {
        // Advanced before the callback, so that a restart made inside it can reset the counter
        // without being overwritten. The loop catches up on several points crossed in one update.
        const int index = nextForward_++;
        if (onWaypoint)
            onWaypoint(index);
        if (!StillRunning(generation))
            return;
    }
}

void PathCore::ReportBackward(double distance) {
    const std::uint64_t generation = Generation();
    while (nextBackward_ >= 0 && cumulative_[nextBackward_] >= distance - kReachTolerance) {
        const int index = nextBackward_--;
        if (onWaypoint)
            onWaypoint(index);
        if (!StillRunning(generation))
            return;
    }
}

void PathCore::ApplyStart() {
    // Empty until the path has begun; the transform then stays where it is.
    if (!points_.empty())
        transform_.SetPosition(points_.front());
}

double PathCore::EstimatedDuration() const {
    if (speedUnitsPerSecond <= 0)
        return durationSeconds;
    // Once started, the transform may be anywhere along the path, so the stored point 0 is used.
    const glm::vec3 from = HasStarted() ? points_.front() : transform_.Position();
    return PathLength(from, given_) / speedUnitsPerSecond;
}

void PathCore::Release() {
    TweenCore::Release();
    onWaypoint = nullptr;
}

}  // namespace host
