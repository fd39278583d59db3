#pragma once
#include <memory>

#include "host/tween/Easing.h"
#include "host/tween/TweenOptions.h"
#include "host/tween/ValueTweenCore.h"

namespace host {

// A handle to a change of one float, 2-D or 3-D vector property. Without To the value stays
// where it is; without Over (or AtSpeed) the change is zero-length and lands at the next
// update. The start is the property's value when the tween starts (after its delay) unless
// From fixes it.
template <typename V>
class ValueTween : public TweenOptions<ValueTween<V>> {
  public:
    ValueTween() = default;
    explicit ValueTween(std::shared_ptr<ValueTweenCore<V>> core)
        : TweenOptions<ValueTween<V>>(std::move(core)) {}

    ValueTween& From(const V& start) {
        Typed().FixStart(start);
        return *this;
    }
    ValueTween& To(const V& end) {
        Typed().SetEnd(end);
        return *this;
    }
    ValueTween& Over(float seconds) {
        Typed().durationSeconds = seconds;
        Typed().speedUnitsPerSecond = 0;
        return *this;
    }
    // Speed-based: the duration is the distance divided by the speed, measured at the start.
    ValueTween& AtSpeed(float unitsPerSecond) {
        Typed().speedUnitsPerSecond = unitsPerSecond;
        return *this;
    }
    ValueTween& Ease(Easing easing) {
        Typed().easing = easing;
        return *this;
    }

    // While running: the next update uses the new values; the clock is not moved (pair with
    // Goto(0) to re-aim from the current value).
    void ChangeStartValue(const V& start) {
        if (this->core_)
            Typed().FixStart(start);
    }
    void ChangeEndValue(const V& end) {
        if (this->core_)
            Typed().SetEnd(end);
    }
    void ChangeValues(const V& start, const V& end) {
        ChangeStartValue(start);
        ChangeEndValue(end);
    }
    V StartValue() const { return this->core_ ? Typed().StartValue() : V{}; }
    V EndValue() const { return this->core_ ? Typed().EndValue() : V{}; }

  private:
    ValueTweenCore<V>& Typed() const { return static_cast<ValueTweenCore<V>&>(*this->core_); }
};

}  // namespace host
