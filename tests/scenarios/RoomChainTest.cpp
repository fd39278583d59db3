/*
 * Checks how the night number shapes the chain of rooms, and how enemies come and go as the child
 * walks through it. Night sets the number on the global GameManager and then runs the first frame,
 * which builds the rooms. Tests read the controller directly instead of a dump, so that pointer
 * may be used only while its scene is still the loaded one.
 */
#include <gtest/gtest.h>

#include "Scenario.h"
#include "core/GameManager.h"
#include "host/GameObject.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Player.h"
#include "run/Game_Room.h"
#include "run/Game_SceneController.h"

namespace {

// Gives null when no object has the tag, so the walking loop can ask again at a moment when the
// scene may have changed.
Game_SceneController* Controller(Scenario& game) {
    host::GameObject* script = game.engine().FindWithTag("Script");
    return script ? script->GetComponent<Game_SceneController>() : nullptr;
}

// A normal night (not the tutorial) of night number `level`, built in the first frame.
struct Night {
    // The game member is constructed before this body runs, so GameManager exists here, and the
    // level is set before any frame has read it.
    explicit Night(int level) {
        GameManager::instance->level = level;
        game.Run("frames 1");
        scene = Controller(game);
    }
    // Looks through both the easy and the hard slots; an enemy counts only while it and its
    // parents are active. A room index past the chain throws.
    bool HasLiveEnemy(std::size_t room) const {
        const Game_Room& r = *scene->allRooms.at(room)->GetComponent<Game_Room>();
        for (const auto* slots : {&r.enemy_Easy, &r.enemy_Hard}) {
            for (const host::GameObject* o : *slots) {
                if (o->ActiveInHierarchy())
                    return true;
            }
        }
        return false;
    }

    Scenario game{"Game", {2026, 12, 22, 20, 0, 0}, {"setpref FIRST_TIME int 0"}};
    Game_SceneController* scene = nullptr;
};

}  // namespace

TEST(RoomChain, TheNightNumberSetsTheDifficultyAndTheLengthOfTheChain) {
    struct Case {
        int level;
        LevelDifficulty difficulty;
        std::size_t rooms;
    };
    // The pairs 5 and 6, 10 and 11 sit on either side of each change in difficulty.
    for (const Case& c : {Case{1, LevelDifficulty::Easy, 3}, Case{5, LevelDifficulty::Easy, 3},
                          Case{6, LevelDifficulty::Medium, 4}, Case{10, LevelDifficulty::Medium, 4},
                          Case{11, LevelDifficulty::Hard, 5}}) {
        Night night(c.level);
        EXPECT_EQ(night.scene->currentDifficulty, c.difficulty) << "night " << c.level;
        EXPECT_EQ(night.scene->allRooms.size(), c.rooms) << "night " << c.level;
    }
}

TEST(RoomChain, WalkingAHardNightEmptiesTheRoomsBehindFillsTheOnesAheadAndEndsIt) {
    Night night(11);  // every slot of a filled room holds an enemy
    night.game.engine().FindWithTag("Player")->GetComponent<Game_Player>()->immortal = true;
    night.game.Run("wait 3.2");
    ASSERT_TRUE(night.HasLiveEnemy(0));
    ASSERT_FALSE(night.HasLiveEnemy(3)) << "rooms past the third wait for the child";
    night.game.Run("press");
    bool sawTheWindowMove = false;
    double walked = 0;
    // Ends when the scene is replaced or the level moves on; the cap of 120 seconds keeps a stuck
    // night from looping forever.
    while (walked < 120 && Controller(night.game) == night.scene &&
           GameManager::instance->level == 11) {
        night.game.Run("wait 0.5");
        walked += 0.5;
        // The last Run may have replaced the scene, so the controller is compared before its rooms
        // are touched.
        if (Controller(night.game) == night.scene && !night.HasLiveEnemy(0) &&
            night.HasLiveEnemy(3))
            sawTheWindowMove = true;
    }
    EXPECT_TRUE(sawTheWindowMove) << "entering room 2 empties room 0 and fills room 3";
    EXPECT_EQ(GameManager::instance->level, 12) << "the night was walked to its end";
    EXPECT_GT(walked, 30);
    EXPECT_LT(walked, 75);
}
