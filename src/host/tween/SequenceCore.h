#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "host/tween/TweenCore.h"

namespace host {

// A timeline of child tweens placed at fixed times; it drives them itself, in order of their
// start times, so chained changes of one property read each other's end values. A child's place
// and length are fixed when it is added (a speed-based child is measured then). Loops restart:
// the children are put back in reverse order and replayed.
class SequenceCore final : public TweenCore {
  public:
    void Append(std::shared_ptr<TweenCore> child);
    void Join(std::shared_ptr<TweenCore> child);
    void Insert(double atSeconds, std::shared_ptr<TweenCore> child);
    void AppendInterval(double seconds);

    void Release() override;
    void ForEachChild(const std::function<void(TweenCore&)>& visit) override;

  protected:
    void Begin() override {}
    void Seek(double legSeconds, bool forward) override;
    void BeginLeg(bool forward) override;
    void ApplyStart() override;

  private:
    struct Child {
        double start;
        std::shared_ptr<TweenCore> core;
    };
    void Place(double start, std::shared_ptr<TweenCore> child);
    void ReplayFromStart();

    std::vector<Child> children_;  // sorted by start, stable
    double end_ = 0;
    double lastStart_ = 0;
    double position_ = 0;
    bool anyLegBegun_ = false;
};

}  // namespace host
