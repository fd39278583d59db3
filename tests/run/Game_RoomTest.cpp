/*
 * Turns template slots into enemies, traps, items and grass and checks the outcome, first through
 * the static threshold rules and then in whole rooms. A test sets the inputs and difficulty,
 * builds a room, fills it by SpawnStuff or by letting a low-numbered room fill itself, runs frames
 * and counts active objects. The order matters: a room reads the difficulty on creation, and
 * enemies wake over several frames, so counting too early finds fewer. Rolls are random, so the
 * tests use thresholds that make the result certain, or bands wide enough to hold in practice.
 */
#include <gtest/gtest.h>

#include <map>

#include "RoomFixture.h"
#include "host/Engine.h"
#include "host/anim/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "run/Game_Enemy.h"
#include "run/Game_Items.h"
#include "run/Game_Trap.h"

namespace {
using Thresholds = Game_Room::SpawnThresholds;

// Notes the frame in which its object became active.
class ActivationProbe : public host::Component {
  public:
    // Several probes share one vector, which must outlive them; the order of its entries is the
    // order in which the enemies woke.
    explicit ActivationProbe(std::vector<std::int64_t>& frames) : frames_(frames) {}
    // A slot that is never activated adds no entry, so the size of the vector is also the number
    // of enemies woken.
    void OnEnable() override { frames_.push_back(engine().time.frameCount); }

  private:
    std::vector<std::int64_t>& frames_;
};

// Gives each test a fresh world, with the scene, scroll and Instantiate helpers coming from
// RoomWorld.
struct GameRoom : ::testing::Test, RoomWorld {
    // Returns after a single frame, when at most one enemy is awake. Callers that count enemies
    // must run at least one more frame for each further enemy.
    Game_Room& Filled(const RoomTemplate& layout, LevelDifficulty difficulty) {
        // Must come before Instantiate, because the room copies its thresholds from the difficulty
        // when it is created.
        scene.currentDifficulty = difficulty;
        Game_Room& room = Instantiate(layout);
        room.SetRoomNumber(5);  // not one of the rooms that fill themselves
        room.SpawnStuff();
        world.Frames(1);
        return room;
    }
};
}  // namespace

// The three numbers of a row are the thresholds for easy enemies, hard enemies and traps, in that
// order.
TEST(GameRoomRules, DifficultyTableAndValuesOutsideIt) {
    const std::map<LevelDifficulty, Thresholds> table{
        {LevelDifficulty::Easy, {70, 30, 50}},
        {LevelDifficulty::Medium, {100, 50, 50}},
        {LevelDifficulty::Hard, {100, 100, 100}},
    };
    for (const auto& [difficulty, expected] : table) {
        // Stops the test on a null answer, which the next line would otherwise dereference.
        ASSERT_NE(Game_Room::ThresholdsFor(difficulty), nullptr);
        EXPECT_EQ(*Game_Room::ThresholdsFor(difficulty), expected);
    }
    // Values without a row give null rather than some default row, so a caller has to handle that
    // case.
    EXPECT_EQ(Game_Room::ThresholdsFor(static_cast<LevelDifficulty>(3)), nullptr);
    EXPECT_EQ(Game_Room::ThresholdsFor(static_cast<LevelDifficulty>(-1)), nullptr);
}

// A slot fills when its roll is less than or equal to the threshold. The pairs sit on both sides
// of that edge: 70 against 70 fills, 71 against 70 does not.
TEST(GameRoomRules, RollFillsUpToAndIncludingTheThreshold) {
    struct Case {
        int roll, threshold;
        bool fills;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{70, 70, true},
                          Case{71, 70, false}, Case{100, 100, true}, Case{100, 99, false}}) {
        EXPECT_EQ(Game_Room::Fills(c.roll, c.threshold), c.fills)
            << "roll " << c.roll << " threshold " << c.threshold;
    }
    // Rolls run from 0 to 100, so a threshold fills with chance (threshold + 1) / 101. 100 always
    // fills, 50 fills 51 times in 101, and 0 still fills once in 101.
    EXPECT_EQ(Game_Room::kRollValues, 101);
}

// Weather 0 and 1 have their own chance of grass; other values must give none.
TEST(GameRoomRules, GrassChanceByWeather) {
    EXPECT_EQ(Game_Room::GrassThresholdFor(0), 85);
    EXPECT_EQ(Game_Room::GrassThresholdFor(1), 35);
    // The threshold has to be below zero, because a roll of 0 would still pass a threshold of 0.
    EXPECT_LT(Game_Room::GrassThresholdFor(2), 0);
    EXPECT_LT(Game_Room::GrassThresholdFor(-1), 0);
}

TEST_F(GameRoom, ReadsTheDifficultyWhenCreatedAndRegistersWaypointsInOrder) {
    scene.currentDifficulty = LevelDifficulty::Medium;
    Game_Room& room = Instantiate(SlotLayout(0, 0, 0, 0, 0));
    scene.currentDifficulty = LevelDifficulty::Hard;  // too late for this room
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ((Thresholds{room.easyEnemySpawn, room.hardEnemySpawn, room.trapSpawn}),
              (Thresholds{100, 50, 50}));
    // Asserted first, so that the loop below cannot index past the registered points.
    ASSERT_EQ(scroll.points.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(scroll.points[i], room.waypoints[i]);

    // A difficulty without a row leaves all three thresholds at 0 instead of failing.
    scene.currentDifficulty = static_cast<LevelDifficulty>(7);
    Game_Room& odd = Instantiate(SlotLayout(0, 0, 0, 0, 0));
    EXPECT_EQ((Thresholds{odd.easyEnemySpawn, odd.hardEnemySpawn, odd.trapSpawn}),
              (Thresholds{0, 0, 0}));
}

// On Hard each threshold is 100, so the counts are exact; on Medium only easy enemies are certain,
// and the other two kinds are checked against a band.
TEST_F(GameRoom, HardFillsEverySlotMediumEveryEasyEnemyAndAboutHalfTheRest) {
    InputsGuard inputs({.tutorial = false, .weather = 5, .cloverPercentage = 100});
    Game_Room& hard = Filled(SlotLayout(3, 3, 3, 2, 0), LevelDifficulty::Hard);
    // Six enemies wake one per frame, so these eight frames are enough to have all of them up.
    world.Frames(8);
    EXPECT_EQ(CountActive(hard.enemy_Easy), 3);
    EXPECT_EQ(CountActive(hard.enemy_Hard), 3);
    for (host::GameObject* slot : hard.traps) {
        const Game_Trap& trap = *slot->GetComponent<Game_Trap>();
        // Comparing the two states for inequality demands exactly one of spikes and web, not both
        // and not neither.
        EXPECT_NE(trap.trap_Spike->ActiveSelf(), trap.trap_Web->ActiveSelf());
    }

    Game_Room& medium = Filled(SlotLayout(40, 200, 200, 0, 0), LevelDifficulty::Medium);
    // Up to 240 enemies could wake at one per frame; 250 frames cover even that case.
    world.Frames(250);
    EXPECT_EQ(CountActive(medium.enemy_Easy), 40);
    // Each of 200 slots fills with chance 51/101: about 101, well inside 75..127.
    const int hardFilled = CountActive(medium.enemy_Hard);
    int trapsFilled = 0;
    for (host::GameObject* slot : medium.traps) {
        const Game_Trap& trap = *slot->GetComponent<Game_Trap>();
        // The conditional binds more loosely than the ||, so a slot adds 1 when either of its two
        // forms is showing.
        trapsFilled += trap.trap_Spike->ActiveSelf() || trap.trap_Web->ActiveSelf() ? 1 : 0;
    }
    // The standard deviation of 200 such rolls is about 7, so the limits lie more than three and a
    // half deviations from the mean of 101.
    EXPECT_GT(hardFilled, 75);
    EXPECT_LT(hardFilled, 127);
    EXPECT_GT(trapsFilled, 75);
    EXPECT_LT(trapsFilled, 127);
}

// The clover is 0 and Easy has low thresholds, so full counts of easy enemies, traps and items can
// only come from the tutorial overriding the rolls. Hard enemies get no such override.
TEST_F(GameRoom, TutorialFillsEveryEasyEnemyTrapAndItemSpotButHardEnemiesStillRoll) {
    InputsGuard inputs({.tutorial = true, .weather = 0, .cloverPercentage = 0});
    Game_Room& room = Filled(SlotLayout(30, 60, 30, 30, 0), LevelDifficulty::Easy);
    // At most 90 enemies wake, one per frame, so the count is final by then.
    world.Frames(100);
    EXPECT_EQ(CountActive(room.enemy_Easy), 30);
    EXPECT_LT(CountActive(room.enemy_Hard), 60);  // 31/101 each
    EXPECT_GT(CountActive(room.enemy_Hard), 0);
    for (host::GameObject* slot : room.traps) {
        const Game_Trap& trap = *slot->GetComponent<Game_Trap>();
        EXPECT_TRUE(trap.trap_Spike->ActiveSelf()) << "the tutorial keeps the placed trap";
        EXPECT_FALSE(trap.trap_Web->ActiveSelf());
    }
    for (host::GameObject* spot : room.items) {
        const auto& offer = *spot->GetComponent<Game_Items>();
        EXPECT_EQ(CountActive(offer.allItems), 1) << "each spot shows exactly one item";
    }
}

TEST_F(GameRoom, ItemSpotsRollAgainstTheCloverAndShowEveryKindSometimes) {
    // A percentage of -1 lies below the lowest roll, so no spot can show an item; 0 would still
    // let one in 101 through.
    InputsGuard never({.tutorial = false, .weather = 5, .cloverPercentage = -1});
    Game_Room& none = Filled(SlotLayout(0, 0, 0, 20, 0), LevelDifficulty::Easy);
    for (host::GameObject* spot : none.items)
        EXPECT_EQ(CountActive(spot->GetComponent<Game_Items>()->allItems), 0);

    InputsGuard always({.tutorial = false, .weather = 5, .cloverPercentage = 100});
    // With 80 spots, the chance that one of four equally likely kinds never turns up is less than
    // one in a billion.
    Game_Room& all = Filled(SlotLayout(0, 0, 0, 80, 0), LevelDifficulty::Easy);
    std::map<int, int> shown;
    for (host::GameObject* spot : all.items) {
        const auto& offer = *spot->GetComponent<Game_Items>();
        // Asserted before itemIndex is used, because the index only means something once an item
        // is showing.
        ASSERT_EQ(CountActive(offer.allItems), 1);
        ASSERT_TRUE(offer.allItems[static_cast<std::size_t>(offer.itemIndex)]->ActiveSelf());
        ++shown[offer.itemIndex];
    }
    // The map has one key per distinct index, so its size is the number of kinds seen.
    EXPECT_EQ(shown.size(), 4u);
}

TEST_F(GameRoom, GrassShowsByWeatherAndNotAtAllFromWeatherTwo) {
    struct Case {
        int weather, low, high;  // of 200 tufts
    };
    // Weather 0 fills 86 in 101, about 170 of 200 tufts, and weather 1 fills 36 in 101, about 71;
    // the limits leave room on both sides. From weather 2 on, the negative threshold makes zero
    // exact.
    for (const Case& c : {Case{0, 150, 186}, Case{1, 50, 90}, Case{2, 0, 0}, Case{3, 0, 0}}) {
        InputsGuard inputs({.tutorial = false, .weather = c.weather, .cloverPercentage = 60});
        Game_Room& room = Filled(SlotLayout(0, 0, 0, 0, 200), LevelDifficulty::Hard);
        const int shown = CountActive(room.grass);
        EXPECT_GE(shown, c.low) << "weather " << c.weather;
        EXPECT_LE(shown, c.high) << "weather " << c.weather;
    }
}

TEST_F(GameRoom, WakesAtMostOneEnemyPerFrameAndDressesItAtTheEndOfThatFrame) {
    InputsGuard inputs({.tutorial = false, .weather = 5, .availableSkins = {0, 3}});
    scene.currentDifficulty = LevelDifficulty::Hard;
    Game_Room& room = Instantiate(SlotLayout(4, 2, 0, 0, 0));
    // A skin index picks its entry in skin_Animator, so there must be four sets for index 3 to
    // exist, and they must be in place before the first enemy is dressed.
    for (int skin = 0; skin < 4; ++skin) {
        auto set = std::make_shared<host::AnimationSet>();
        set->name = "skin" + std::to_string(skin);
        room.skin_Animator.push_back(set);
    }
    std::vector<std::int64_t> frames;
    for (auto* slots : {&room.enemy_Easy, &room.enemy_Hard}) {
        // Added before the first frame, while the enemies are still asleep, so each probe notes
        // the waking itself.
        for (host::GameObject* enemy : *slots)
            enemy->AddComponent<ActivationProbe>(frames);
    }
    world.Frames(10);  // room 0 fills itself on its first frame

    ASSERT_EQ(frames.size(), 6u);
    // Easy and hard enemies wait in one sequence: the first hard one wakes in the frame after the
    // last easy one.
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], frames[i - 1] + 1) << "one enemy a frame, no idle frames between";
    for (auto* slots : {&room.enemy_Easy, &room.enemy_Hard}) {
        for (host::GameObject* enemy : *slots) {
            const Game_Enemy& shadow = *enemy->GetComponent<Game_Enemy>();
            // Only the skins listed as available may be drawn, although four are loaded.
            EXPECT_TRUE(shadow.skin_Index == 0 || shadow.skin_Index == 3);
            ASSERT_NE(shadow.animator->controller, nullptr);
            EXPECT_EQ(shadow.animator->controller->name,
                      "skin" + std::to_string(shadow.skin_Index));
        }
    }
}

TEST_F(GameRoom, EnemiesWokenAfterTheFirstSetOutFacingAndMirroredAsTheirTemplate) {
    // Only skin 3: every shadow is mirrored, and each enemy after the first wakes a frame later,
    // to be dressed before its own first frame.
    InputsGuard inputs({.tutorial = false, .weather = 5, .availableSkins = {3}});
    scene.currentDifficulty = LevelDifficulty::Hard;
    Game_Room& room = Instantiate(SlotLayout(2, 2, 0, 0, 0));
    world.Frames(10);  // the four wake on frames 1 to 4; a leg takes far longer
    for (auto* slots : {&room.enemy_Easy, &room.enemy_Hard}) {
        for (host::GameObject* enemy : *slots) {
            const Game_Enemy& shadow = *enemy->GetComponent<Game_Enemy>();
            ASSERT_EQ(shadow.skin_Index, 3);
            EXPECT_EQ(shadow.animator->GetBool("Flip"), shadow.startingFlip);
            // Both kinds end up with flipX set, yet only the hard ones start flipped. The facing
            // therefore lives in the animator's Flip and the mirroring of the skin in the sprite,
            // and neither may overwrite the other.
            EXPECT_EQ(shadow.startingFlip, slots == &room.enemy_Hard) << "the template's facing";
            EXPECT_TRUE(shadow.sprite->flipX) << "skin 3 is drawn mirrored";
        }
    }
}

TEST_F(GameRoom, EmptySlotsCostNoFrame) {
    // Easy difficulty in the tutorial: easy enemies all wake, hard ones (30 %) mostly do not.
    InputsGuard inputs({.tutorial = true, .weather = 5});
    scene.currentDifficulty = LevelDifficulty::Easy;
    Game_Room& room = Instantiate(SlotLayout(3, 40, 0, 0, 0));
    std::vector<std::int64_t> frames;
    for (auto* slots : {&room.enemy_Easy, &room.enemy_Hard}) {
        for (host::GameObject* enemy : *slots)
            enemy->AddComponent<ActivationProbe>(frames);
    }
    world.Frames(60);
    // More than 3 means that some hard enemy woke, and fewer than 43 that some slot stayed empty;
    // without both, the check on the frames would prove nothing.
    ASSERT_GT(frames.size(), 3u);
    ASSERT_LT(frames.size(), 43u);
    // If the span of frames equals the number of wakings, no frame was lost: 15 enemies on frames
    // 1 to 15 give 15 - 1 + 1 = 15.
    EXPECT_EQ(frames.back() - frames.front() + 1, static_cast<std::int64_t>(frames.size()));
}

TEST_F(GameRoom, FirstThreeRoomsFillThemselvesOnTheirFirstFrame) {
    InputsGuard inputs({.tutorial = false, .weather = 0, .cloverPercentage = 100});
    scene.currentDifficulty = LevelDifficulty::Hard;
    std::vector<Game_Room*> rooms;
    for (int i = 0; i < 4; ++i) {
        rooms.push_back(&Instantiate(SlotLayout(1, 0, 1, 1, 0)));
        // The number must be set before any frame passes, since the room looks at it on its first
        // frame to decide whether to fill itself.
        rooms.back()->SetRoomNumber(i);
    }
    EXPECT_EQ(CountActive(rooms[0]->enemy_Easy), 0) << "nothing fills before the first frame";
    world.Frames(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CountActive(rooms[static_cast<std::size_t>(i)]->enemy_Easy), 1) << i;
    // Room 3 waits to be filled from outside, even though its rolls could not fail.
    EXPECT_EQ(CountActive(rooms[3]->enemy_Easy), 0);
    EXPECT_EQ(CountActive(rooms[3]->items[0]->GetComponent<Game_Items>()->allItems), 0);
}

TEST_F(GameRoom, EmptyingSnapsEnemiesBackAndHidesEnemiesTrapsAndItemsButNotGrassOrDoors) {
    InputsGuard inputs({.tutorial = false, .weather = 0, .cloverPercentage = 100});
    scene.currentDifficulty = LevelDifficulty::Hard;
    RoomTemplate layout = SlotLayout(2, 1, 2, 2, 0);
    layout.grass = {{0.0f, 0.0f}};
    Game_Room& room = Instantiate(layout);
    // Switched on by hand, because the weather roll could leave the single tuft hidden.
    room.grass[0]->SetActive(true);
    room.SpawnEndDoor();
    world.Frames(40);  // patrols are under way
    host::GameObject& walker = *room.enemy_Easy[0];
    const glm::vec3 start = walker.GetComponent<Game_Enemy>()->startPoint;
    // Makes sure the enemy has really left its start; otherwise the snap back could not be told
    // from never having moved.
    ASSERT_GT(glm::distance(walker.transform.Position(), start), 0.5f);

    room.DespawnEverything();
    EXPECT_LT(glm::distance(walker.transform.Position(), start), 1e-4f);
    EXPECT_FALSE(walker.GetComponent<Game_Enemy>()->enemyMotion.IsActive());
    // Neither count can be negative, so a sum of 0 means that both lists are asleep.
    EXPECT_EQ(CountActive(room.enemy_Easy) + CountActive(room.enemy_Hard), 0);
    EXPECT_EQ(CountActive(room.traps), 0);
    EXPECT_EQ(CountActive(room.items), 0);
    EXPECT_TRUE(room.grass[0]->ActiveSelf());
    EXPECT_TRUE(room.endDoor->ActiveSelf());
    // A patrol that had only been hidden, not ended, would move the enemy away from its start
    // during these frames.
    world.Frames(60);
    EXPECT_LT(glm::distance(walker.transform.Position(), start), 1e-4f) << "the patrol stays off";
}

TEST_F(GameRoom, EmptyingStopsEnemiesStillWaitingToWake) {
    InputsGuard inputs({.tutorial = false, .weather = 5});
    Game_Room& room = Filled(SlotLayout(5, 0, 0, 0, 0), LevelDifficulty::Hard);
    // Only one frame has run, so most of the five are still queued when the room is emptied.
    ASSERT_LT(CountActive(room.enemy_Easy), 5);
    room.DespawnEverything();
    // Long enough for the remaining enemies to wake if the queue had survived the emptying.
    world.Frames(10);
    EXPECT_EQ(CountActive(room.enemy_Easy), 0);
}

// Both doors start closed, and asking for one must leave the other alone.
TEST_F(GameRoom, DoorsOpenOnRequest) {
    Game_Room& room = Instantiate(SlotLayout(0, 0, 0, 0, 0));
    EXPECT_FALSE(room.startDoor->ActiveSelf());
    EXPECT_FALSE(room.endDoor->ActiveSelf());
    room.SpawnStartdoor();
    EXPECT_TRUE(room.startDoor->ActiveSelf());
    EXPECT_FALSE(room.endDoor->ActiveSelf());
}
