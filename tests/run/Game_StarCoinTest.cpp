/*
 * Checks how a star coin leaves the scene when collected, how a bonus star runs its lane, and how
 * a reset makes a coin usable again. The fixture tests read depth, alpha and the active flag at
 * moments chosen just before and after a tween should end. The last test adds a moving camera and
 * puts the picture on a child object, so the drawn position can be compared with the coin's own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/Engine.h"
#include "host/render/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "host/testing/TestWorld.h"
#include "run/Game_StarCoin.h"

namespace {
struct StarCoin : ::testing::Test {
    host::testing::TestWorld world;
    host::GameObject& object = world.Spawn("Coin");
    Game_StarCoin& coin = object.AddComponent<Game_StarCoin>();
    host::SpriteRenderer& sprite = object.AddComponent<host::SpriteRenderer>();

    StarCoin() {
        coin.sprite = &sprite;
        object.transform.localPosition = {1.0f, 2.0f, -0.2f};
    }
};
}  // namespace

TEST_F(StarCoin, CollectedCoinFadesFloatsTowardsTheViewerAndHides) {
    coin.GotCoin();
    world.Seconds(1.05);
    EXPECT_NEAR(sprite.color.a, 0.0f, 1e-4f);
    EXPECT_TRUE(object.ActiveSelf()) << "the float takes 1.2 s";
    world.Seconds(0.2);
    // Lower z is nearer the viewer: the float goes from -0.2 to -4.7, 4.5 units, and only its end
    // hides the coin, since the fade was already over at 1.05 s.
    EXPECT_NEAR(object.transform.Position().z, -4.7f, 1e-4f);
    EXPECT_FALSE(object.ActiveSelf());
}

TEST_F(StarCoin, BonusStarRunsDownItsLaneAndReturnsToThePoolAtItsEnd) {
    coin.PooledCoins({0.0f, 0.0f, 0.0f});
    world.Seconds(2.0);
    EXPECT_NEAR(object.transform.Position().y, -10.0f, 0.2f) << "5 units a second, linear";
    coin.GotCoinBonus();  // caught: fades and floats off, but keeps running
    // 3.5 s into the run the 1.2 s float is over, yet the star stays active: unlike a coin taken
    // with GotCoin, it is hidden only by the end of its lane.
    world.Seconds(1.5);
    EXPECT_NEAR(sprite.color.a, 0.0f, 1e-4f);
    EXPECT_NEAR(object.transform.Position().y, -17.5f, 0.2f);
    EXPECT_TRUE(object.ActiveSelf());
    world.Seconds(1.6);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(coin.starTween.IsActive());
}

TEST_F(StarCoin, FrozenStarStaysVisibleWhereItStopped) {
    coin.PooledCoins({0.0f, 0.0f, 0.0f});
    world.Seconds(1.0);
    coin.StopStarTween();
    const float stoppedAt = object.transform.Position().y;
    // Longer than a whole run, which is over by 5.1 s, so a stopped tween must neither resume nor
    // hide the star.
    world.Seconds(10.0);
    EXPECT_FLOAT_EQ(object.transform.Position().y, stoppedAt);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_FLOAT_EQ(sprite.color.a, 1.0f);
}

TEST_F(StarCoin, ResetPutsTheCoinBackAtRestDepthAndFullyVisible) {
    sprite.color.a = 0.0f;
    object.transform.localPosition.z = -4.0f;
    coin.ResetCoin();
    EXPECT_FLOAT_EQ(sprite.color.a, 1.0f);
    EXPECT_FLOAT_EQ(object.transform.Position().z, -0.2f);
}

// The camera trails the coin from one side, as the night's camera trails the child.
TEST(StarCoinInSight, ATakenCoinGrowsWhereItWasTakenWhileTheCameraMovesOn) {
    host::testing::TestWorld world;
    host::GameObject& eye = world.Spawn("Camera");
    eye.transform.localPosition = {4.0f, -4.0f, -10.0f};
    const host::Camera& camera = eye.AddComponent<host::Camera>();
    host::GameObject& object = world.Spawn("Coin");
    object.transform.localPosition = {-1.0f, 2.0f, Game_StarCoin::kRestZ};
    Game_StarCoin& coin = object.AddComponent<Game_StarCoin>();
    // The picture hangs below the coin so it can shift sideways as it nears the camera, while the
    // coin keeps its x and y.
    host::GameObject& picture = world.engine().CreateObject("Picture", &object);
    coin.sprite = &picture.AddComponent<host::SpriteRenderer>();
    world.Frames(1);
    // Where the floor under the coin shows, through the camera of this frame.
    auto takenAt = [&] { return camera.WorldToScreenPoint({-1.0f, 2.0f, Game_StarCoin::kRestZ}); };

    coin.GotCoin();
    float nearest = Game_StarCoin::kRestZ;
    // 66 frames are 1.1 s, just short of the 1.2 s float, so every check sees the coin still on
    // its way.
    for (int frame = 0; frame < 66; ++frame) {
        eye.transform.localPosition.y += 0.02f;
        world.Frames(1);
        const glm::vec3 drawn = camera.WorldToScreenPoint(picture.transform.Position());
        ASSERT_NEAR(drawn.x, takenAt().x, 0.5f) << "frame " << frame;
        ASSERT_NEAR(drawn.y, takenAt().y, 0.5f) << "frame " << frame;
        nearest = std::min(nearest, picture.transform.Position().z);
    }
    EXPECT_LT(nearest, -4.0f) << "it came towards the viewer";
    EXPECT_FLOAT_EQ(object.transform.Position().x, -1.0f) << "the coin itself moves along z only";
    EXPECT_FLOAT_EQ(object.transform.Position().y, 2.0f);

    object.SetActive(true);
    coin.ResetCoin();
    EXPECT_EQ(picture.transform.localPosition, glm::vec3(0.0f)) << "back on the coin at rest";
}
