/*
 * Checks the shadows and traps of a hard night and what a change of room does to them. The
 * HardNight fixture sets the level and the number of rooms before the night is built, then runs
 * past the intro; its helpers collect the enemies and traps that are active in a given room. At
 * the start rooms 0 to 2 are filled and room 3 is empty, and entering room 2 empties room 0 and
 * fills room 3. The tests depend on that layout, on the spikes' four-second cycle and on short
 * waits for effects to finish.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Scenario.h"
#include "core/GameManager.h"
#include "host/Collider.h"
#include "host/GameObject.h"
#include "host/SceneManager.h"
#include "host/anim/Animator.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "run/Game_Enemy.h"
#include "run/Game_Room.h"
#include "run/Game_SceneController.h"
#include "run/Game_Trap.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// A hard night (every enemy and trap slot filled) of four rooms, just past its intro.
struct HardNight : ::testing::Test {
    Scenario game{"Game", {2026, 12, 22, 20, 0, 0}, {"setpref FIRST_TIME int 0"}};
    Game_SceneController* scene = nullptr;

    void SetUp() override {
        // Set before the first command runs, since the night takes its difficulty from it while
        // being built.
        GameManager::instance->level = 11;
        // Enough rooms that entering room 2 empties one; set before the night is built.
        game.engine().Scenes().sceneLoaded.Subscribe([this](const host::SceneInfo&) {
            // The event can come for a scene without a Script object, for which Controller returns
            // null. The callback keeps this fixture's address, which holds because the fixture
            // owns the game.
            if (Game_SceneController* controller = Controller())
                controller->hardRooms = 4;
        });
        game.Run("wait 3.2");
        scene = Controller();
        ASSERT_NE(scene, nullptr);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // index four rooms without checking again.
        ASSERT_EQ(scene->allRooms.size(), 4u);
    }

    Game_SceneController* Controller() {
        host::GameObject* script = game.engine().FindWithTag("Script");
        return script ? script->GetComponent<Game_SceneController>() : nullptr;
    }
    Game_Room& Room(std::size_t i) { return *scene->allRooms.at(i)->GetComponent<Game_Room>(); }

    // Goes through both slot lists and keeps what is active in the hierarchy, so a shadow in a
    // switched-off room is left out even if its own flag is on.
    std::vector<Game_Enemy*> Enemies(std::size_t room) {
        std::vector<Game_Enemy*> found;
        for (const auto* slots : {&Room(room).enemy_Easy, &Room(room).enemy_Hard}) {
            for (host::GameObject* o : *slots) {
                if (o->ActiveInHierarchy())
                    found.push_back(o->GetComponent<Game_Enemy>());
            }
        }
        return found;
    }
    // One trap object carries both a spike and a web, and the kind decides which of the two must
    // be active. The web stands for the mud.
    std::vector<Game_Trap*> Traps(std::size_t room, TrapType type) {
        std::vector<Game_Trap*> found;
        for (host::GameObject* o : Room(room).traps) {
            auto* trap = o->GetComponent<Game_Trap>();
            host::GameObject* shown = type == TrapType::Spike ? trap->trap_Spike : trap->trap_Web;
            if (shown->ActiveInHierarchy())
                found.push_back(trap);
        }
        return found;
    }
    // Some room among the filled ones holds a trap of the kind (every slot fills at night 11).
    Game_Trap* AnyTrap(TrapType type) {
        for (std::size_t room = 0; room < 3; ++room) {
            if (auto traps = Traps(room, type); !traps.empty())
                return traps.front();
        }
        return nullptr;
    }
    static bool Released(const Game_Trap& trap) {
        return trap.trap_Spike->GetComponent<host::Animator>()->GetBool("Release");
    }
};
}  // namespace

TEST_F(HardNight, ShadowsInTheirSkinsPatrolTheFilledRoomsAndTheShieldsKillRemovesOne) {
    int awake = 0;
    for (std::size_t room = 0; room < 3; ++room)
        awake += static_cast<int>(Enemies(room).size());
    EXPECT_EQ(Enemies(3).size(), 0u) << "the last room waits for the child";
    // The engine-wide count equals the sum over rooms 0 to 2, so no shadow is awake anywhere else.
    EXPECT_EQ(Game_Enemy::CountActive(game.engine()), awake);
    ASSERT_GT(awake, 0);
    Game_Enemy& shadow = *Enemies(0).front();
    ASSERT_NE(shadow.animator->controller, nullptr);
    EXPECT_EQ(shadow.animator->controller->name, "shadow_" + std::to_string(shadow.skin_Index));
    const glm::vec3 before = shadow.transform().Position();
    game.Run("wait 0.5");
    EXPECT_GT(glm::distance(shadow.transform().Position(), before), 0.1f) << "patrolling";

    shadow.KillEnemy();
    // The kill is not instant: the shadow is looked at again after 0.6 s, when it must be switched
    // off and gone from the count.
    game.Run("wait 0.6");
    EXPECT_FALSE(shadow.gameObject().ActiveSelf());
    EXPECT_EQ(Game_Enemy::CountActive(game.engine()), awake - 1);
}

TEST_F(HardNight, SpikesStingForOneSecondInEveryFour) {
    Game_Trap* trap = AnyTrap(TrapType::Spike);
    ASSERT_NE(trap, nullptr);
    auto* volume = trap->trap_Spike->GetComponentInChildren<host::BoxCollider>(true);
    std::vector<double> rises, falls;
    // Starts from the collider's present state, which may be in the middle of a sting, so that
    // only real changes are recorded as edges.
    bool out = volume->IsEnabled();
    // About 780 frames, or 13 s: with a period of 4 s that holds at least three rises, enough for
    // two intervals.
    for (int f = 0; f < static_cast<int>(13.0 / kFrame); ++f) {
        game.Run("frames 1");
        if (volume->IsEnabled() == out)
            continue;
        out = !out;
        (out ? rises : falls).push_back(game.engine().time.time);
    }
    ASSERT_GE(rises.size(), 3u);
    for (std::size_t i = 1; i < rises.size(); ++i)
        EXPECT_NEAR(rises[i] - rises[i - 1], 4.0, 2 * kFrame);
    for (double rise : rises) {
        // Pairs a rise with the fall less than 2 s after it. The fall of the next cycle comes
        // about 5 s later and is not mistaken for it, and a rise whose fall lies beyond the
        // recording is skipped.
        for (double fall : falls) {
            if (fall > rise && fall < rise + 2.0) {
                EXPECT_NEAR(fall - rise, 1.0, 2 * kFrame);
            }
        }
    }
}

TEST_F(HardNight, OneTapOnTheMudButtonCanFreeTheChild) {
    Game_Trap* mud = AnyTrap(TrapType::Mud);
    ASSERT_NE(mud, nullptr);
    EXPECT_THROW(game.Run("tap mudButton"), host::ConsoleError) << "no button until stuck";
    scene->SetTrapped(true, mud);  // as the child's contact with the mud does
    // Lowered to 1 so that the outcome does not hang on how many taps would be needed. The frame
    // that follows shows that the child stays stuck until the tap.
    scene->tapThreshhold = 1;
    game.Run("frames 1");
    EXPECT_TRUE(scene->trapped);
    game.Run("tap mudButton");
    EXPECT_FALSE(scene->trapped);
    EXPECT_EQ(scene->tappedAmount, 0);
    EXPECT_FALSE(mud->IsArmed()) << "the mud lets go for good";
    game.Run("wait 0.6");
    EXPECT_EQ(scene->mudButton->alpha, 0.0f);
    EXPECT_FALSE(scene->img_TapIcon->gameObject().ActiveSelf());
    EXPECT_THROW(game.Run("tap mudButton"), host::ConsoleError);
}

TEST_F(HardNight, EnteringRoomTwoStopsTheSpikesOfRoomZeroAndFillsRoomThree) {
    game.Run("wait 1.5");
    ASSERT_FALSE(Traps(0, TrapType::Spike).empty() && Traps(0, TrapType::Mud).empty());
    std::vector<Game_Trap*> roomZero;
    // Gathered before the room changes and straight from the slots: Traps returns only active ones
    // and would find none afterwards.
    for (host::GameObject* o : Room(0).traps)
        roomZero.push_back(o->GetComponent<Game_Trap>());
    scene->RoomChange(2);
    // Nine seconds covers two full spike cycles, so a timer left running in room 0 would have
    // released its spikes again.
    game.Run("wait 9");
    for (Game_Trap* trap : roomZero) {
        EXPECT_FALSE(Released(*trap));
        EXPECT_FALSE(trap->IsInvoking("ActivateSpikeTrap"));
        EXPECT_FALSE(trap->gameObject().ActiveSelf());
    }
    EXPECT_TRUE(Enemies(0).empty());
    EXPECT_FALSE(Enemies(3).empty());
    EXPECT_FALSE(Traps(3, TrapType::Spike).empty() && Traps(3, TrapType::Mud).empty());
}
