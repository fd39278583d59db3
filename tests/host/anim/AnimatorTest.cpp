/*
 * Tests that an Animator picks a clip from its parameters, moves through the frames in game time
 * and writes the current sprite name to a SpriteRenderer or, failing that, a UI Image. Both tests
 * share one animation set with a looping idle clip and a strike that plays once and fires events.
 * Expected results are counted in frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include "host/anim/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "host/testing/TestWorld.h"
#include "host/ui/Image.h"

namespace {
// A clip lists its sprites, frames per second, whether it loops, and events by frame index. The
// strike has 5 frames at 10 per second, so it lasts half a second, with events at indices 2 and 4.
host::AnimationSetRef SpikeSet() {
    auto set = std::make_shared<host::AnimationSet>();
    set->defaultClip = "idle";
    set->clips["idle"] = {{"spike_down"}, 1.0f, true, {}};
    set->clips["strike"] = {{"spike_down", "spike_mid", "spike_up", "spike_up", "spike_mid"},
                            10.0f,
                            false,
                            {{2, "OpenTrap"}, {4, "CloseTrap"}}};
    // Evaluated from the parameters alone, so setting Armed is enough to change clips on the next
    // frame.
    set->chooseClip = [](const host::Animator& a) {
        return a.GetBool("Armed") ? "strike" : "idle";
    };
    return set;
}
}  // namespace

TEST(Animator, ParametersPickTheClipFramesAdvanceInGameTimeAndEventsFireAtTheirFrames) {
    host::testing::TestWorld world;
    host::GameObject& spike = world.Spawn("spike");
    auto& sprite = spike.AddComponent<host::SpriteRenderer>();
    auto& animator = spike.AddComponent<host::Animator>();
    animator.controller = SpikeSet();
    std::vector<std::string> events;
    animator.onEvent = [&](const std::string& name) {
        events.push_back(std::to_string(world.engine().time.frameCount) + " " + name);
    };
    world.Frames(1);
    EXPECT_EQ(sprite.sprite, "spike_down");

    animator.SetBool("Armed", true);
    world.Frames(1);  // frame 2 enters the strike clip
    world.engine().time.timeScale = 0;
    world.Frames(30);
    EXPECT_TRUE(events.empty()) << "game time stands still";
    world.engine().time.timeScale = 1;
    world.Frames(30);
    // Frame 2 already counts as the first step of the strike, and frames 3 to 32 add nothing.
    // Index 2 is reached at 0.2 s, the 12th step, which is frame 43; index 4 at 0.4 s, the 24th
    // step, is frame 55.
    EXPECT_EQ(events, (std::vector<std::string>{"43 OpenTrap", "55 CloseTrap"}));
    EXPECT_EQ(sprite.sprite, "spike_mid") << "a clip that does not loop holds its last frame";

    animator.SetBool("Armed", false);
    world.Frames(1);
    animator.SetEnabled(false);
    animator.SetBool("Armed", true);
    // Ten frames would take a running strike to 0.17 s and show spike_mid, so spike_down proves
    // that the clip was not entered.
    world.Frames(10);
    EXPECT_EQ(sprite.sprite, "spike_down") << "a disabled animator keeps its pose";
}

TEST(Animator, DrivesAUiImageWhenTheObjectHasNoSpriteRenderer) {
    host::testing::TestWorld world;
    host::GameObject& child = world.Spawn("child");
    auto& image = child.AddComponent<host::Image>();
    auto& animator = child.AddComponent<host::Animator>();
    animator.controller = SpikeSet();
    world.Frames(1);
    EXPECT_EQ(image.sprite, "spike_down");
    animator.SetBool("Armed", true);
    // Nine steps make 0.15 s, inside the second frame of the strike, which lasts from 0.1 to 0.2
    // s.
    world.Frames(9);  // a tenth of a second into the strike
    EXPECT_EQ(image.sprite, "spike_mid");
}
