/*
 * Exercises the scene manager: loading by name, stacking, unloading, the active scene and objects
 * that outlive their scene. The fixture registers three builders and records each change of the
 * active scene as a pair of names. Loads and unloads are requests that the tests complete by
 * running a frame, so state is checked after Frames rather than straight after the call. The last
 * test registers a scene of its own, whose object moves to the persistent scene.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "host/testing/TestWorld.h"

using host::LoadSceneMode;
using host::testing::TestWorld;

namespace {
using Changes = std::vector<std::pair<std::string, std::string>>;

struct SceneFixture : ::testing::Test {
    TestWorld world;
    Changes changes;
    std::vector<std::string> log;

    void SetUp() override {
        for (const char* name : {"Menu", "Game", "Memories"}) {
            // The lambda outlives the loop, so it copies the name pointer. That is enough, because
            // it points to a string literal that lives as long as the program.
            world.engine().Scenes().Register(name, [this, name](host::Engine& e, host::Scene&) {
                e.CreateObject(std::string(name) + "Root")
                    .AddComponent<Probe>(log, name)
                    .quietUpdates = true;
            });
        }
        world.engine().Scenes().activeSceneChanged.Subscribe(
            [this](const host::SceneInfo& previous, const host::SceneInfo& next) {
                // Copies both names into strings, so the record does not depend on a scene that is
                // later unloaded.
                changes.emplace_back(previous.name, next.name);
            });
    }
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (host::Scene* s : world.engine().Scenes().LoadedScenes())
            names.push_back(s->Name());
        return names;
    }
};
}  // namespace

TEST_F(SceneFixture, LoadsCompleteNextFrameSingleReplacesAndAdditiveStacks) {
    world.engine().Scenes().LoadScene("Menu");
    EXPECT_TRUE(Loaded().empty()) << "not before the next frame";
    world.Frames(1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu"}));

    world.engine().Scenes().LoadScene("Memories", LoadSceneMode::Additive);
    world.Frames(1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu", "Memories"}));
    EXPECT_EQ(world.engine().Scenes().GetActiveScene()->Name(), "Menu")
        << "additive keeps the active scene";

    // Without a mode the load replaces everything: both Menu and Memories go. Only one change
    // follows, from Menu to Game, as Memories was stacked but not active.
    world.engine().Scenes().LoadScene("Game");
    world.Frames(1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game"}));
    EXPECT_EQ(changes, (Changes{{"", "Menu"}, {"Menu", "Game"}}));
    EXPECT_EQ(world.engine().Find("MenuRoot"), nullptr);
}

TEST_F(SceneFixture, UnloadingTheActiveSceneHandsOverToTheLastLoadedWithThePreviousNameReadable) {
    world.engine().Scenes().LoadScene("Game");
    world.Frames(1);
    world.engine().Scenes().LoadScene("Memories", LoadSceneMode::Additive);
    world.Frames(1);
    // GetSceneByName is dereferenced directly, which relies on the frame above having completed
    // the load.
    world.engine().Scenes().SetActiveScene(*world.engine().Scenes().GetSceneByName("Memories"));
    world.engine().Scenes().UnloadScene("Memories");
    world.Frames(1);
    // The first pair has an empty previous name because no scene was active before. The second
    // comes from SetActiveScene, the third from the unload handing back to Game.
    EXPECT_EQ(changes, (Changes{{"", "Game"}, {"Game", "Memories"}, {"Memories", "Game"}}));
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Game"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "Memories.OnDestroy"), log.end());
}

TEST_F(SceneFixture, UnknownSceneNameChangesNothing) {
    world.engine().Scenes().LoadScene("Menu");
    world.Frames(1);
    // The refusal is reported at once by the return value, and the frame after it shows that
    // nothing was queued.
    EXPECT_FALSE(world.engine().Scenes().LoadScene("Nowhere"));
    world.Frames(1);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"Menu"}));
}

// A persistent singleton as the profile keeps it: the first becomes the instance, later copies
// destroy themselves.
class Singleton : public host::Component {
  public:
    // Static, so it is shared by all worlds in the process and not tied to one engine.
    static inline Singleton* instance = nullptr;
    void Awake() override {
        if (instance && instance != this) {
            // The duplicate leaves before touching instance or marking itself persistent. Its
            // object goes at the end of the frame.
            engine().Destroy(gameObject());
            return;
        }
        instance = this;
        engine().DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // A duplicate is destroyed too, and without this test it would clear the pointer to the
        // surviving first one.
        if (instance == this)
            instance = nullptr;
    }
};

TEST_F(SceneFixture, PersistentObjectsSurviveLoadsAndADuplicateSingletonDestroysItself) {
    world.engine().Scenes().Register("Boot", [](host::Engine& e, host::Scene&) {
        e.CreateObject("Profile").AddComponent<Singleton>();
    });
    world.engine().Scenes().LoadScene("Boot");
    world.Frames(1);
    // Kept to compare after two more loads. It stays valid because Awake moved its object out of
    // the Boot scene.
    Singleton* first = Singleton::instance;
    ASSERT_NE(first, nullptr);
    world.engine().Scenes().LoadScene("Boot");  // builds a second profile
    world.Frames(2);
    world.engine().Scenes().LoadScene("Game");
    world.Frames(1);
    EXPECT_EQ(Singleton::instance, first);
    // Three objects would mean the second Profile was still there. The count also relies on
    // Untagged being the tag of an object that was given none.
    EXPECT_EQ(world.engine().FindGameObjectsWithTag("Untagged").size(), 2u)
        << "Profile and GameRoot";
    EXPECT_EQ(&first->gameObject().scene(), &world.engine().Scenes().PersistentScene());
}
