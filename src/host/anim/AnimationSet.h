#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Animator;

// One animation: pictures shown in turn at a fixed rate, with named events at chosen frames.
struct AnimationClip {
    std::vector<std::string> frames;  // picture names
    float framesPerSecond = 8.0f;
    bool loop = true;
    std::map<int, std::string> events;  // frame index -> operation name
};

// A state machine's content: its clips and the rule that picks the clip from the parameters.
// Sets are shared between animators (every enemy wearing one skin uses the same set).
struct AnimationSet {
    std::string name;
    std::map<std::string, AnimationClip> clips;
    std::string defaultClip;
    // Picks the clip to show from the animator's parameters; empty keeps the current one.
    std::function<std::string(const Animator&)> chooseClip;
};

using AnimationSetRef = std::shared_ptr<const AnimationSet>;

}  // namespace host
