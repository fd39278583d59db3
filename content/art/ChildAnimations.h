#pragma once
#include "host/anim/AnimationSet.h"

// The child's walk in every skin: the X and Y parameters pick the direction. Skin 0's sideways
// pictures face the other way from every other skin's, which the facing rule mirrors back. With
// X and Y at 0 the menus' "Stopped" shows the child standing and "Flip" walking in.
namespace ChildAnimations {
host::AnimationSetRef ForSkin(int skin);
// The shadow figure of an enemy wearing `skin`: it walks right, left while "Flip" is set, and
// stands while "Stopped" is set.
host::AnimationSetRef ShadowForSkin(int skin);
}  // namespace ChildAnimations
