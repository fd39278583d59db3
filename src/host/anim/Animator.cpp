/*
 * Update first lets the set's rule pick a clip from the parameters, then moves the frame clock on
 * by scaled game time and shows each frame as its time comes. The clip is kept by name and looked
 * up again by each step, so a missing set or an unknown name yields null and the picture stays as
 * it was. Frames are entered through EnterFrame, which shows the picture before it reports the
 * frame's event.
 */
#include "host/anim/Animator.h"

#include "host/Engine.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Image.h"

namespace host {

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Awake() {
    if (target || imageTarget)
        return;
    target = GetComponent<SpriteRenderer>();
    if (!target)
        imageTarget = GetComponent<Image>();
}

const AnimationClip* Animator::Clip() const {
    if (!controller)
        return nullptr;
    auto it = controller->clips.find(clip_);
    return it == controller->clips.end() ? nullptr : &it->second;
}

void Animator::Play(const std::string& clip) {
    clip_ = clip;
    finished_ = false;
    frameTime_ = 0;
    EnterFrame(0);
}

void Animator::Refresh() {
    Choose();
    Show();
}

void Animator::Choose() {
    if (!controller)
        return;
    std::string wanted = controller->chooseClip ? controller->chooseClip(*this) : std::string{};
    // An empty answer keeps the current clip while the set has it; at the start, or after a change
    // to a set without that name, the default steps in.
    if (wanted.empty() && !controller->clips.count(clip_))
        wanted = controller->defaultClip;
    if (!wanted.empty() && wanted != clip_ && controller->clips.count(wanted))
        Play(wanted);
}

void Animator::Update() {
    Choose();
    Advance(engine().time.deltaTime * speed);
}

void Animator::Advance(float seconds) {
    const AnimationClip* clip = Clip();
    if (!clip || clip->frames.empty() || clip->framesPerSecond <= 0 || finished_)
        return;
    frameTime_ += seconds;
    const float frameSeconds = 1.0f / clip->framesPerSecond;
    const int count = static_cast<int>(clip->frames.size());
    // One long step can pass several frames: at 8 frames per second, 0.3 s passes two frames of
    // 0.125 s and carries 0.05 s over. A Play called from an event zeroes frameTime_, which ends
    // the loop.
    while (frameTime_ >= frameSeconds && !finished_) {
        frameTime_ -= frameSeconds;
        if (frame_ + 1 < count) {
            EnterFrame(frame_ + 1);
        } else if (clip->loop) {
            EnterFrame(0);
        } else {
            finished_ = true;
        }
        clip = Clip();  // an event may have swapped the set
        if (!clip || clip->frames.empty())
            return;
    }
}

void Animator::EnterFrame(int frame) {
    frame_ = frame;
    Show();
    const AnimationClip* clip = Clip();
    if (!clip)
        return;
    auto event = clip->events.find(frame);
    if (event != clip->events.end() && onEvent)
        onEvent(event->second);
}

void Animator::Show() {
    const AnimationClip* clip = Clip();
    if (!clip || clip->frames.empty())
        return;
    // The remainder keeps an index left from a longer clip in range: frame 5 of a clip with 4
    // pictures shows picture 1.
    const std::string& picture =
        clip->frames[static_cast<std::size_t>(frame_) % clip->frames.size()];
    if (target)
        target->sprite = picture;
    if (imageTarget)
        imageTarget->sprite = picture;
}

}  // namespace host
