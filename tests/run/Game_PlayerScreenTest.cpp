#include <gtest/gtest.h>

#include "host/testing/TestWorld.h"
#include "host/ui/Image.h"
#include "run/Game_ItemManager.h"
#include "run/Game_Player.h"
#include "run/Game_PlayerScreen.h"

// The pick-up bar of an item taken must not stay full: the next item fills from the start.
TEST(Game_PlayerScreen, ATakenItemLeavesTheBarEmptyForTheNextOne) {
    host::testing::TestWorld world;
    host::GameObject& camera = world.Spawn("camera");
    auto& screen = camera.AddComponent<Game_PlayerScreen>();
    auto& bar = world.Spawn("bar").AddComponent<host::Image>();
    auto& items = world.Spawn("items").AddComponent<Game_ItemManager>();
    auto& player = world.Spawn("child").AddComponent<Game_Player>();
    bar.SetFillAmount(0.0f);  // as the scene sets it
    screen.img_ProgressBar = &bar;
    screen.items = &items;
    screen.player = &player;
    for (int item = 0; item < 2; ++item) {
        items.holdingItem = static_cast<int>(ItemType::JarOfStars);
        player.cangetitem = true;
        screen.StartProgressBar();
        world.Seconds(1.0);
        EXPECT_NEAR(bar.FillAmount(), 0.5f, 0.02f) << "item " << item;
        world.Seconds(1.1);
        EXPECT_FALSE(player.cangetitem) << "item " << item << " was taken";
        EXPECT_EQ(bar.FillAmount(), 0.0f) << "item " << item;
    }
}
