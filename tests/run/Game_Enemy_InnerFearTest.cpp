/*
 * Steps the inner fear through a test world and checks which milestones ring, how long a ripple
 * lives and what a restart puts back. The fixture wires the fear to its pool, the child's picture
 * and the moon, then runs one frame, so tests start past the components' first frame. They set the
 * fear by hand or start its climb, advance the clock and read the public fields.
 */
#include <gtest/gtest.h>

#include "core/ObjectPoolerScript.h"
#include "host/Engine.h"
#include "host/Prefab.h"
#include "host/prefs/Prefs.h"
#include "host/prefs/PrefsStore.h"
#include "host/render/SpriteRenderer.h"
#include "host/testing/TestWorld.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "run/Game_Enemy_InnerFear.h"

namespace {

// A fear with a ripple pool, a child's picture and a disc, outside the tutorial.
struct Fear : ::testing::Test {
    // Members are built top to bottom and destroyed in reverse, so the store is in use before the
    // world and its objects exist, and it outlives them.
    host::PrefsStore store;
    host::Prefs::Use useStore{store};
    host::testing::TestWorld world;
    host::GameObject& script = world.Spawn("Script");
    Game_Enemy_InnerFear& fear = script.AddComponent<Game_Enemy_InnerFear>();
    ObjectPoolerScript& pool = world.Spawn("Ripples").AddComponent<ObjectPoolerScript>();
    host::SpriteRenderer& child = world.Spawn("Child").AddComponent<host::SpriteRenderer>();
    host::GameObject& disc = world.Spawn("Disc");

    Fear() {
        host::Prefs::SetInt("FIRST_TIME", 0);
        pool.pooledObject = host::Prefab{"Ripple", [](host::GameObject& root) {
                                             root.AddComponent<host::SpriteRenderer>();
                                             root.AddComponent<Game_Enemy_InnerFear>();
                                         }};
        pool.pooledAmount = 2;
        fear.pooler = &pool;
        fear.playerSprite = &child;
        fear.image_BlackMoon = &disc.AddComponent<host::Image>();
        disc.AddComponent<host::RectTransform>().anchoredPosition = {100.0f, 0.0f};
        fear.fearMilestones_Array = {25, 50, 50, 75};
        world.Frames(1);
    }
    // Counts rings through the platform's vibration counter, which adds up over the whole test, so
    // expected values are running totals.
    std::size_t Ripples() { return world.platform().vibrations; }
    glm::vec2 DiscAt() { return disc.GetComponent<host::RectTransform>()->anchoredPosition; }
};

}  // namespace

// Each frame rings at most the first milestone equal to the fear truncated; one the fear
// jumps over stays unrung for the rest of the climb.
TEST_F(Fear, MilestonesRingOncePerFrameAtTheirTruncatedValueAndSkippedOnesStaySilent) {
    struct Step {
        float value;
        bool growing;
        std::size_t ripples;
        std::vector<int> left;
    };
    const Step steps[] = {
        {25.9f, false, 0, {25, 50, 50, 75}},  // not climbing: no checks
        {25.9f, true, 1, {50, 50, 75}},
        {25.9f, true, 1, {50, 50, 75}},
        {50.2f, true, 2, {50, 75}},  // a repeated milestone rings on the next frame
        {50.4f, true, 3, {75}},
        {76.0f, true, 3, {75}},  // 75 jumped over
        {99.0f, true, 3, {75}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        fear.fearMilestone = s.value;
        fear.fearGrow = s.growing;
        // One frame per row splits the pair of 50s into two rings: 50.2 takes the first, 50.4 the
        // second.
        world.Frames(1);
        EXPECT_EQ(Ripples(), s.ripples);
        EXPECT_EQ(fear.fearMilestones_List, s.left);
    }
}

TEST_F(Fear, ARippleGrowsAndFadesThenGoesBackToThePoolAtScaleZero) {
    fear.fearGrow = true;
    fear.fearMilestone = 25.0f;
    world.Frames(1);
    host::GameObject* ripple = pool.pooledObjects.front().Get();
    auto* picture = ripple->GetComponent<host::SpriteRenderer>();
    ASSERT_TRUE(ripple->ActiveSelf());
    // The two waits straddle the end of the ripple's life: at 1.0 s it is still shown, almost
    // transparent, and by 1.1 s it is hidden.
    world.Seconds(1.0);
    EXPECT_NEAR(ripple->transform.localScale.x, 0.5f, 0.01f);
    EXPECT_TRUE(ripple->ActiveSelf());
    EXPECT_LT(picture->color.a, 0.05f);
    world.Seconds(0.1);
    EXPECT_FALSE(ripple->ActiveSelf());
    EXPECT_EQ(ripple->transform.localScale, glm::vec3(0.0f)) << "a reused ripple grows from 0";
}

// Without an item manager the story book's first level (3 s) is the endurance.
TEST_F(Fear, ARestartClearsTheFearAndTheMoonAtOnceAndBringsTheChildBackAfterASecond) {
    fear.FearCloser();
    world.Seconds(3.4);
    ASSERT_GT(fear.fearMilestone, 70.0f);
    // Emptied by hand, so the comparison with the array below passes only if the restart refills
    // the list.
    fear.fearMilestones_List.clear();
    fear.RestartInnerFear();
    // No frame has run since the restart, so these values must be reset inside the call itself.
    EXPECT_EQ(fear.fearMilestone, 0.0f);
    EXPECT_EQ(DiscAt(), Game_Enemy_InnerFear::kMoonClear);
    EXPECT_EQ(fear.fearMilestones_List, fear.fearMilestones_Array);
    const float faded = child.color.a;
    world.Seconds(0.9);
    EXPECT_EQ(child.color.a, faded);
    world.Seconds(1.2);
    EXPECT_EQ(child.color.a, 1.0f);
    EXPECT_EQ(fear.fearMilestone, 0.0f) << "the climb it replaced does not come back";
}
