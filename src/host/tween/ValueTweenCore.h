/*
 * Blends one value from a start to an end as TweenCore's clock moves. Begin settles both ends,
 * then Seek turns a moment of the leg into an eased fraction and hands the result to the setter.
 * For speed-based tweens the duration follows from the distance, so changing either end after the
 * start measures it again.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include <glm/glm.hpp>

#include "host/tween/Easing.h"
#include "host/tween/TweenCore.h"

namespace host {

inline float TweenDistance(float a, float b) {
    return std::abs(b - a);
}
template <glm::length_t N>
float TweenDistance(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return glm::length(b - a);
}

// A change of one property, read and written through a getter and a setter, from its start
// (read when the tween starts, unless fixed) to its end value along an ease.
template <typename V>
class ValueTweenCore final : public TweenCore {
  public:
    ValueTweenCore(std::function<V()> getter, std::function<void(V)> setter)
        : getter_(std::move(getter)), setter_(std::move(setter)) {}

    Easing easing = Easing::OutQuad;

    void FixStart(const V& value) {
        start_ = value;
        startFixed_ = true;
        // Before the start there is nothing to measure yet; Begin does it once both ends are
        // known.
        RemeasureIfStarted();
    }
    void SetEnd(const V& value) {
        end_ = value;
        endSet_ = true;
        RemeasureIfStarted();
    }
    const V& StartValue() const { return start_; }
    const V& EndValue() const { return end_; }

    // Begin and Seek must not run after this, since calling an empty std::function throws.
    void Release() override {
        TweenCore::Release();
        getter_ = nullptr;
        setter_ = nullptr;
    }

  protected:
    void Begin() override {
        if (!startFixed_)
            start_ = getter_();
        if (!endSet_)
            end_ = start_;
        Measure();
    }

    void Seek(double legSeconds, bool forward) override {
        // A zero duration goes straight to 1, avoiding a division by zero. At 0.5 s of a 2 s leg u
        // is 0.25, or 0.75 when played backwards.
        double u = durationSeconds > 0 ? std::clamp(legSeconds / durationSeconds, 0.0, 1.0) : 1.0;
        if (!forward)
            u = 1.0 - u;
        const float eased = Ease(easing, static_cast<float>(u));
        setter_(start_ + (end_ - start_) * eased);
    }

    void ApplyStart() override { setter_(start_); }

    double EstimatedDuration() const override {
        if (speedUnitsPerSecond <= 0)
            return durationSeconds;
        // Before the start an unfixed start value is still unread, so the current one stands in:
        // from 2 to 8 at speed 3 gives 2 seconds.
        const V from = startFixed_ || HasStarted() ? start_ : getter_();
        return TweenDistance(from, endSet_ ? end_ : from) / speedUnitsPerSecond;
    }

  private:
    void Measure() {
        if (speedUnitsPerSecond > 0)
            durationSeconds = TweenDistance(start_, end_) / speedUnitsPerSecond;
    }
    void RemeasureIfStarted() {
        if (HasStarted())
            Measure();
    }

    std::function<V()> getter_;
    std::function<void(V)> setter_;
    V start_{};
    V end_{};
    bool startFixed_ = false;
    bool endSet_ = false;
};

}  // namespace host
