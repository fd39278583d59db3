/*
 * Passes timeline edits on to the sequence core behind the handle and returns the handle for
 * chaining. An empty sequence or an empty tween handle leaves the timeline as it is.
 */
#include "host/tween/Sequence.h"

#include <utility>

#include "host/tween/CallbackCore.h"

namespace host {

Sequence& Sequence::Append(const Tween& tween) {
    if (core_ && tween)
        Typed().Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core_ && tween)
        Typed().Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (core_ && tween)
        Typed().Insert(atSeconds, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core_)
        Typed().AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core_) {
        // The step has no length, so it completes as soon as the timeline reaches it, and its
        // completion is the callback. It also counts as the last step placed: a Join() after it
        // starts at the same time.
        auto step = std::make_shared<CallbackCore>();
        step->onComplete = std::move(callback);
        Typed().Append(std::move(step));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (core_) {
        auto step = std::make_shared<CallbackCore>();
        step->onComplete = std::move(callback);
        Typed().Insert(atSeconds, std::move(step));
    }
    return *this;
}

Sequence& Sequence::Loops(int count) {
    if (core_) {
        core_->loops = count;
        // The core's Seek() ignores direction, so its loops can only replay forwards.
        core_->loopType = LoopType::Restart;
    }
    return *this;
}

}  // namespace host
