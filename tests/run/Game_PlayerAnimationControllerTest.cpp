/*
 * Checks when sideways movement mirrors the player's sprite. Skin 0 rests unmirrored and the
 * others rest mirrored; movement beyond a limit on either side inverts that.
 */
#include <gtest/gtest.h>

#include "host/anim/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "host/testing/TestWorld.h"
#include "run/Game_PlayerAnimationController.h"

TEST(Game_PlayerAnimationController, StrongSidewaysMovementInvertsTheSkinsRestingMirroring) {
    struct Case {
        float x;
        int skin;
        bool mirrored;
    };
    // The pairs close in on both limits, which are not symmetrical: 0.49 and -0.6 invert, while
    // 0.48 and -0.59 do not.
    const Case cases[] = {
        {0.49f, 0, true},  {0.48f, 0, false}, {-0.6f, 0, true},  {-0.59f, 0, false},
        {0.49f, 3, false}, {0.48f, 3, true},  {-0.6f, 3, false}, {0.0f, 3, true},
    };
    host::testing::TestWorld world;
    host::GameObject& child = world.Spawn("child");
    auto& sprite = child.AddComponent<host::SpriteRenderer>();
    auto& animator = child.AddComponent<host::Animator>();
    auto& controller = child.AddComponent<Game_PlayerAnimationController>();
    controller.animator = &animator;
    controller.spriteRenderer = &sprite;
    for (const Case& c : cases) {
        // Dressing again puts the sprite back to rest, so no case inherits the previous one's
        // mirroring.
        controller.SetUpSkins(c.skin);
        EXPECT_EQ(sprite.flipX, c.skin != 0) << "resting mirroring of skin " << c.skin;
        controller.SetAnimationDirection(c.x, 0.5f);
        EXPECT_EQ(sprite.flipX, c.mirrored) << "x " << c.x << " skin " << c.skin;
    }
}
