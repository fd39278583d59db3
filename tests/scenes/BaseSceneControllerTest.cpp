/*
 * Checks how a BaseSceneController ties itself to the GameManager profile and how it prepares the
 * canvas scalers handed to it. Each test spawns a profile in a TestWorld, loads scenes through
 * builder lambdas that keep pointers to what they create, and runs frames so that start and end
 * handling takes place before anything is read. The shared state under test is the profile's
 * sceneController, which is followed through loading, additive loading and unloading.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "host/Engine.h"
#include "host/prefs/Prefs.h"
#include "host/testing/TestWorld.h"
#include "host/ui/CanvasScaler.h"
#include "scenes/base/BaseSceneController.h"

using host::CanvasScaler;

namespace {

// A controller that counts its start-up and every leaderboard callback it overrides.
class CountingController : public BaseSceneController {
  public:
    int starts = 0;
    bool profileKnewMeAtStart = false;
    void LoginError() override { ++loginErrors; }
    int loginErrors = 0;

  protected:
    void OnStart() override {
        ++starts;
        // Compared inside OnStart because the order is the point: after a few frames the
        // registration would look the same whether it came before or after this call.
        profileKnewMeAtStart = GameManager::instance->sceneController.Get() == this;
    }
};

// Keeps every default callback.
class PlainController : public BaseSceneController {
  protected:
    void OnStart() override {}
};

// The store comes before the Use built from it and before the world, so on destruction the world
// goes first and the store last.
struct Fixture {
    host::PrefsStore store;
    host::Prefs::Use useStore{store};
    host::testing::TestWorld world;
    // The reference points at a component that the world owns, so it must not be used after the
    // fixture is gone.
    GameManager& profile = world.Spawn("GameManager").AddComponent<GameManager>();
};

}  // namespace

TEST(BaseSceneController, RegistersWithTheProfileBeforeItsOwnStart) {
    Fixture f;
    CountingController* controller = nullptr;
    f.world.LoadScene("Menu", [&](host::Engine& e, host::Scene&) {
        controller = &e.CreateObject("controller").AddComponent<CountingController>();
    });
    f.world.Frames(3);
    EXPECT_EQ(controller->starts, 1);
    EXPECT_TRUE(controller->profileKnewMeAtStart);
    EXPECT_EQ(f.profile.sceneController.Get(), controller);
}

TEST(BaseSceneController, FitsConstantPixelScalersToTheScreenAndSetsOthersToMatchTheWidth) {
    const struct {
        glm::ivec2 screen;
        // The factor is the screen width over 1080: 720 / 1080 = 0.6667 and 1440 / 1080 = 1.3333.
        // Height plays no part, as 1080 x 2340 still gives 1.0.
        float factor;
    } screens[] = {{{720, 1280}, 0.6667f}, {{1080, 2340}, 1.0f}, {{1440, 2560}, 1.3333f}};
    for (const auto& s : screens) {
        Fixture f;
        // The size is set before the scene loads, so the controller already finds it when it
        // starts.
        f.world.platform().SetScreenSize(s.screen);
        std::vector<CanvasScaler*> scalers;
        f.world.LoadScene("Menu", [&](host::Engine& e, host::Scene&) {
            auto& controller = e.CreateObject("controller").AddComponent<PlainController>();
            for (auto mode : {CanvasScaler::ScaleMode::ConstantPixelSize,
                              CanvasScaler::ScaleMode::ConstantPixelSize,
                              CanvasScaler::ScaleMode::ScaleWithScreenSize}) {
                auto& scaler = e.CreateObject("canvas").AddComponent<CanvasScaler>();
                scaler.uiScaleMode = mode;
                // Starting from 0.5 shows both outcomes: the constant-pixel scalers must still
                // hold it afterwards, while the third must have moved to 0.
                scaler.matchWidthOrHeight = 0.5f;
                scalers.push_back(&scaler);
                controller.canvasScalers.push_back(&scaler);
            }
            // The controller has to step over the null entry and still finish the others.
            controller.canvasScalers.push_back(nullptr);  // a scaler the scene does not have
        });
        f.world.Frames(2);
        EXPECT_NEAR(scalers[0]->scaleFactor, s.factor, 1e-4) << s.screen.x;
        EXPECT_NEAR(scalers[1]->scaleFactor, s.factor, 1e-4) << s.screen.x;
        EXPECT_EQ(scalers[0]->matchWidthOrHeight, 0.5f) << "constant-pixel scalers keep theirs";
        EXPECT_EQ(scalers[2]->scaleFactor, 1.0f);
        EXPECT_EQ(scalers[2]->matchWidthOrHeight, 0.0f);
        EXPECT_EQ(scalers[2]->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    }
}

TEST(BaseSceneController, AnUnloadedSceneOnTopLeavesTheProfileWithNoControllerToCall) {
    Fixture f;
    f.world.LoadScene("Menu", [](host::Engine& e, host::Scene&) {
        e.CreateObject("controller").AddComponent<PlainController>();
    });
    f.world.Frames(2);
    // A Ref is used here because it reads as false once its object is destroyed, which a raw
    // pointer could not show after the unload.
    host::Ref<CountingController> onTop;
    f.world.LoadScene(
        "Leaderboard",
        [&](host::Engine& e, host::Scene&) {
            onTop = &e.CreateObject("controller").AddComponent<CountingController>();
        },
        host::LoadSceneMode::Additive);
    f.world.Frames(2);
    // Asserted rather than expected, since the next line calls through this reference.
    ASSERT_EQ(f.profile.sceneController.Get(), onTop.Get());
    f.profile.sceneController->LoginError();
    EXPECT_EQ(onTop->loginErrors, 1);

    f.world.engine().Scenes().UnloadScene("Leaderboard");
    f.world.Frames(2);
    EXPECT_FALSE(onTop);
    EXPECT_EQ(f.profile.sceneController.Get(), nullptr);
}

TEST(BaseSceneController, AnEarlierControllerEndingDoesNotTakeALaterOnesRegistration) {
    Fixture f;
    host::Ref<PlainController> below;
    f.world.LoadScene("A", [&](host::Engine& e, host::Scene&) {
        below = &e.CreateObject("controller").AddComponent<PlainController>();
    });
    f.world.Frames(2);
    host::Ref<PlainController> onTop;
    f.world.LoadScene(
        "B",
        [&](host::Engine& e, host::Scene&) {
            onTop = &e.CreateObject("controller").AddComponent<PlainController>();
        },
        host::LoadSceneMode::Additive);
    f.world.Frames(2);
    // The controller of A ends while the profile already points at the one from B, so it may clear
    // the registration only if that is still its own.
    f.world.engine().Scenes().UnloadScene("A");
    f.world.Frames(2);
    EXPECT_FALSE(below);
    EXPECT_EQ(f.profile.sceneController.Get(), onTop.Get());
}
