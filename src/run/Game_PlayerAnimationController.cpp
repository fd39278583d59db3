/*
 * Sets the child's animation set, resting picture and mirroring from a skin id, then uses the
 * remembered id to choose the mirroring again whenever the direction changes.
 */
#include "run/Game_PlayerAnimationController.h"

#include "core/ProfileAccess.h"
#include "host/anim/Animator.h"
#include "host/render/SpriteRenderer.h"

void Game_PlayerAnimationController::SetUpSkins(int index) {
    skin_Index = index;
    // An index outside the list keeps the current animation set, yet it is still remembered and
    // still decides the mirroring.
    if (animator && index >= 0 && index < static_cast<int>(animator_Skins.size())) {
        animator->controller = animator_Skins[static_cast<std::size_t>(index)];
        animator->Refresh();
    }
    if (!spriteRenderer)
        return;
    if (std::string standing = ProfileAccess::SkinSprite(index); !standing.empty())
        spriteRenderer->sprite = standing;
    spriteRenderer->flipX = index != 0;
}

// Skin 0's pictures face the other way from every other skin's; strong sideways movement
// inverts the skin's resting mirroring.
void Game_PlayerAnimationController::SetAnimationDirection(float x, float y) {
    if (!animator)
        return;
    animator->SetFloat("X", x);
    animator->SetFloat("Y", y);
    const float readBack = animator->GetFloat("X");
    // Both limits count as sideways: X at -0.6 or 0.49 does, 0.48 does not. Sideways, skin 0 is
    // mirrored and skin 2 is not; otherwise it is the reverse.
    const bool sideways = readBack <= kSidewaysLeft || readBack >= kSidewaysRight;
    if (spriteRenderer)
        spriteRenderer->flipX = sideways ? skin_Index == 0 : skin_Index != 0;
}

void Game_PlayerAnimationController::StopAnimation() {
    if (animator)
        animator->SetEnabled(false);
}

void Game_PlayerAnimationController::StartAnimation() {
    if (animator)
        animator->SetEnabled(true);
}
