#pragma once
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/anim/AnimationSet.h"

namespace host {
class SpriteRenderer;
}

namespace host {
class Animator;
}

// Drives the child's animation: which skin it wears, which way it faces, and whether it moves.
class Game_PlayerAnimationController : public host::Component {
  public:
    static constexpr float kSidewaysLeft = -0.6f;
    static constexpr float kSidewaysRight = 0.49f;

    std::vector<host::AnimationSetRef> animator_Skins;  // one animation set per skin id
    host::Animator* animator = nullptr;
    host::SpriteRenderer* spriteRenderer = nullptr;
    int skin_Index = 0;

    void SetUpSkins(int index);
    void SetAnimationDirection(float x, float y);
    void StopAnimation();
    void StartAnimation();
};
