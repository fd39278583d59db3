#include "content/art/ChildAnimations.h"

#include <cmath>

#include "content/art/ArtCharacters.h"
#include "host/anim/Animator.h"

namespace ChildAnimations {
namespace {
constexpr float kWalkFramesPerSecond = 8.0f;
using Facing = ArtCharacters::Facing;

host::AnimationClip Walk(int skin, Facing facing, bool shadow) {
    host::AnimationClip clip;
    for (int f = 0; f < ArtCharacters::kWalkFrames; ++f) {
        clip.frames.push_back(ArtCharacters::FrameName(skin, facing, f, shadow));
    }
    clip.framesPerSecond = kWalkFramesPerSecond;
    return clip;
}

// The menus show the child mirrored for every skin but 0 and move it without X and Y: it stands
// while "Stopped" is set and, while "Flip" is set, walks in towards the left of the screen,
// which the "right" clip shows once mirrored (skin 0's is swapped instead).
std::string MenuClip(const host::Animator& a) {
    if (a.GetBool("Stopped"))
        return "stand";
    return a.GetBool("Flip") ? "right" : std::string();
}
}  // namespace

host::AnimationSetRef ForSkin(int skin) {
    auto set = std::make_shared<host::AnimationSet>();
    set->name = "child_" + std::to_string(skin);
    // Skin 0 is drawn facing the other way sideways, so its left clip shows the right frames.
    const bool swapped = skin == 0;
    set->clips["down"] = Walk(skin, Facing::Down, false);
    set->clips["up"] = Walk(skin, Facing::Up, false);
    set->clips["left"] = Walk(skin, swapped ? Facing::Right : Facing::Left, false);
    set->clips["right"] = Walk(skin, swapped ? Facing::Left : Facing::Right, false);
    set->clips["stand"] = {{ArtCharacters::StandName(skin)}, 1.0f, true, {}};
    set->defaultClip = "up";
    set->chooseClip = [](const host::Animator& a) -> std::string {
        const float x = a.GetFloat("X"), y = a.GetFloat("Y");
        if (x == 0.0f && y == 0.0f)
            return MenuClip(a);
        if (std::fabs(x) >= std::fabs(y))
            return x < 0 ? "left" : "right";
        return y > 0 ? "up" : "down";
    };
    return set;
}

host::AnimationSetRef ShadowForSkin(int skin) {
    auto set = std::make_shared<host::AnimationSet>();
    set->name = "shadow_" + std::to_string(skin);
    // Enemies in every skin but 0 are drawn mirrored, so their clips show the opposite frames.
    const bool mirrored = skin != 0;
    set->clips["left"] = Walk(skin, mirrored ? Facing::Right : Facing::Left, true);
    set->clips["right"] = Walk(skin, mirrored ? Facing::Left : Facing::Right, true);
    set->clips["stand"] = {{ArtCharacters::StandName(skin, true)}, 1.0f, true, {}};
    set->defaultClip = "right";
    set->chooseClip = [](const host::Animator& a) -> std::string {
        if (a.GetBool("Stopped"))
            return "stand";
        return a.GetBool("Flip") ? "left" : "right";
    };
    return set;
}

}  // namespace ChildAnimations
