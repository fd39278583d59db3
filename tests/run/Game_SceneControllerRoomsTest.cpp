/*
 * Stacks rooms upwards from randomly picked templates and moves the window of filled rooms as the
 * player advances. SpawnRoom places each room by the heights of itself and the one before, using
 * an offset kept in the controller, so the calls must come in order. RoomChange then works on the
 * list SpawnRoom has built.
 */
#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "host/render/SpriteRenderer.h"
#include "run/Game_Items.h"

namespace {
// A template of nothing but a renderer of the given height, placed where `nest` says: on the
// room itself, or one level further down for each step.
host::Prefab Tall(const std::string& name, float height, int nest = 1) {
    // The lambda keeps its own copies of height and nest, because it runs only when the template
    // is instantiated, long after Tall has returned.
    return host::Prefab{
        name, [height, nest](host::GameObject& root) {
            root.AddComponent<Game_Room>();
            host::GameObject* holder = &root;
            // With nest 0 the loop is skipped and the renderer sits on the room itself; with 2 it
            // sits two levels down.
            for (int i = 0; i < nest; ++i)
                holder = &root.engine().CreateObject("Level", holder);
            holder->AddComponent<host::SpriteRenderer>().size = {4.0f, height};
            // A later renderer never decides the height.
            root.engine().CreateObject("Late", &root).AddComponent<host::SpriteRenderer>().size = {
                4.0f, 100.0f};
        }};
}

struct ControllerRooms : ::testing::Test, RoomWorld {
    // The depth of 7 is there to show that rooms take x and y from the controller but always stand
    // at depth 0.
    void SetUp() override { script.transform.localPosition = {2.0f, 3.0f, 7.0f}; }
};
}  // namespace

TEST_F(ControllerRooms, StacksRoomsByHalfHeightsAndNumbersThem) {
    scene.roomTemplates = {Tall("a", 10.0f, 0), Tall("b", 18.0f, 2)};
    // Enough draws to see both templates; each room's height comes from its first renderer.
    std::vector<float> expectedY;
    float y = 0, previousHeight = 0;
    for (int i = 0; i < 8; ++i) {
        scene.SpawnRoom(i);
        // After SpawnRoom, index still names the template it picked, which is how the test learns
        // the height of a random room.
        const float height = scene.index == 0 ? 10.0f : 18.0f;
        // Positions are room centres, so neighbours are half of each height apart. Heights 10, 18,
        // 18 give 0, then (10 + 18) / 2 = 14, then 14 + 18 = 32.
        if (i > 0)
            y += (previousHeight + height) * 0.5f;
        previousHeight = height;
        expectedY.push_back(y);
    }
    ASSERT_EQ(scene.allRooms.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        host::GameObject& room = *scene.allRooms[i];
        EXPECT_EQ(room.name, "Game_Room_" + std::to_string(i));
        EXPECT_EQ(room.GetComponent<Game_Room>()->GetRoomNumber(), static_cast<int>(i));
        const glm::vec3 at = room.transform.Position();
        EXPECT_FLOAT_EQ(at.x, 2.0f);
        EXPECT_FLOAT_EQ(at.y, 3.0f + expectedY[i]) << "room " << i;
        EXPECT_FLOAT_EQ(at.z, 0.0f);
    }
    EXPECT_EQ(scene.previousInstantiateObject, scene.allRooms.back());
    EXPECT_EQ(scene.instantiatedObject, scene.allRooms.back());
    EXPECT_FLOAT_EQ(scene.yOffset, expectedY.back());
}

TEST_F(ControllerRooms, BuiltRoomsMeetEdgeToEdge) {
    scene.roomTemplates = {builder.Build(SlotLayout(0, 0, 0, 0, 0, 18.0f))};
    for (int i = 0; i < 3; ++i)
        scene.SpawnRoom(i);
    for (std::size_t i = 1; i < 3; ++i) {
        // Two rooms of height 18 touch when their centres are (18 + 18) / 2 = 18 apart.
        const float gap = scene.allRooms[i]->transform.Position().y -
                          scene.allRooms[i - 1]->transform.Position().y;
        EXPECT_FLOAT_EQ(gap, 18.0f);
    }
}

TEST_F(ControllerRooms, TutorialRoomStandsAtTheControllerAndLeavesTheStackAlone) {
    scene.tutorialTemplate = Tall("tutorial", 18.0f);
    // A leftover offset, so that the 0 expected below shows it was cleared and not merely never
    // set.
    scene.yOffset = 12.0f;
    scene.SpawnTutorialRoom();
    ASSERT_EQ(scene.allRooms.size(), 1u);
    host::GameObject& room = *scene.allRooms[0];
    EXPECT_EQ(room.name, "Game_Room_Tutorial");
    EXPECT_EQ(room.GetComponent<Game_Room>()->GetRoomNumber(), 0);
    EXPECT_EQ(room.transform.Position(), glm::vec3(2.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(scene.yOffset, 0.0f);
    EXPECT_EQ(scene.previousInstantiateObject, nullptr);
    // Comparing addresses checks that the getter hands out the member itself and not a copy.
    EXPECT_EQ(&scene.GetTutorialMap(), &scene.tutorialTemplate);
}

// An empty list and an unset tutorial template must end the call before anything is added to
// allRooms.
TEST_F(ControllerRooms, WithoutTemplatesNoRoomIsBuilt) {
    scene.SpawnRoom(0);
    scene.SpawnTutorialRoom();
    EXPECT_TRUE(scene.allRooms.empty());
}

TEST_F(ControllerRooms, EnteringARoomEmptiesTheOneTwoBehindAndFillsTheNext) {
    InputsGuard inputs({.tutorial = false, .weather = 5, .cloverPercentage = 100});
    scene.currentDifficulty = LevelDifficulty::Hard;
    scene.roomTemplates = {builder.Build(SlotLayout(0, 0, 0, 1, 0))};
    for (int i = 0; i < 5; ++i)
        scene.SpawnRoom(i);
    // Rooms 0 to 2 fill themselves on their first frame, which gives the starting window.
    world.Frames(2);
    const auto Filled = [&](std::size_t room) {
        const auto* spot = scene.allRooms[room]->GetComponent<Game_Room>()->items[0];
        // Both halves are needed: an emptied room hides the spot itself, while a room not yet
        // filled shows no item in it.
        return spot->ActiveSelf() && CountActive(spot->GetComponent<Game_Items>()->allItems) == 1;
    };
    const auto Window = [&] {
        std::vector<bool> filled;
        for (std::size_t i = 0; i < scene.allRooms.size(); ++i)
            filled.push_back(Filled(i));
        return filled;
    };
    EXPECT_EQ(Window(), (std::vector<bool>{true, true, true, false, false}));
    // Entering room 2 empties room 0 and fills room 3; room 1 stays filled behind the player.
    scene.RoomChange(2);
    EXPECT_EQ(Window(), (std::vector<bool>{false, true, true, true, false}));
    scene.RoomChange(3);
    EXPECT_EQ(Window(), (std::vector<bool>{false, false, true, true, true}));
    scene.RoomChange(4);  // the last room: nothing ahead to fill
    EXPECT_EQ(Window(), (std::vector<bool>{false, false, false, true, true}));
}
