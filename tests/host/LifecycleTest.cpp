/*
 * Pins down the order in which the engine calls components, from waking through frames to
 * teardown. Probes write their callbacks into a log shared within the test; the test then creates,
 * hides or destroys objects, runs frames and compares the log with the expected sequence. Nothing
 * is started or updated until Frames is called, so the tests can set up and clear the log between
 * frames.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "Probe.h"
#include "host/testing/TestWorld.h"

using host::testing::TestWorld;
using Log = std::vector<std::string>;

// The entry "built a" comes before a.Awake, which shows that waking waits for the scene builder to
// return. The second frame adds updates but no further Start. Within a frame all Update calls come
// before the first LateUpdate.
TEST(Lifecycle, SceneObjectsWakeAfterTheWholeSceneIsBuiltAndStartBeforeTheirFirstUpdate) {
    TestWorld world;
    Log log;
    world.LoadScene("S", [&](host::Engine& e, host::Scene&) {
        e.CreateObject("a").AddComponent<Probe>(log, "a");
        log.push_back("built a");
        e.CreateObject("b").AddComponent<Probe>(log, "b");
    });
    world.Frames(2);
    EXPECT_EQ(log, (Log{"built a", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                        "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                        "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// Being active depends on the parent as well: the child is made under a hidden one and stays
// silent through a whole frame. Awake and Start then appear once, while OnEnable and OnDisable
// follow each real change of state.
TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndPairsEnableWithDisable) {
    TestWorld world;
    Log log;
    host::GameObject& parent = world.Spawn("parent");
    parent.SetActive(false);
    host::GameObject& child = world.engine().CreateObject("child", &parent);
    auto& probe = child.AddComponent<Probe>(log, "c");
    // Setting this after AddComponent is early enough, since updates come only with a frame.
    probe.quietUpdates = true;
    world.Frames(1);
    EXPECT_TRUE(log.empty());

    parent.SetActive(true);
    world.Frames(1);
    probe.SetEnabled(false);
    probe.SetEnabled(true);  // enabling again does not start again
    world.Frames(1);
    parent.SetActive(false);
    child.SetActive(false);  // already hidden by the parent: no second OnDisable
    EXPECT_EQ(
        log, (Log{"c.Awake", "c.OnEnable", "c.Start", "c.OnDisable", "c.OnEnable", "c.OnDisable"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndWeakReferencesThenReadNull) {
    TestWorld world;
    Log log;
    host::GameObject& object = world.Spawn("o");
    auto& probe = object.AddComponent<Probe>(log, "o");
    probe.quietUpdates = true;
    host::Ref<host::GameObject> objectRef(&object);
    host::Ref<Probe> probeRef(&probe);
    world.Frames(1);

    // Destroy only marks the object. After the next frame the references object and probe no
    // longer point at anything, so the checks go through the Ref handles.
    world.engine().Destroy(object);
    EXPECT_TRUE(objectRef) << "still there until the frame ends";
    world.Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(log, (Log{"o.Awake", "o.OnEnable", "o.Start", "o.OnDisable", "o.OnDestroy"}));
}

namespace {

// A component that destroys its own object from Update; the rest of the frame must not touch it.
class SelfDestroyer : public host::Component {
  public:
    explicit SelfDestroyer(int& updates) : updates_(updates) {}
    void Update() override {
        ++updates_;
        engine().Destroy(gameObject());
    }

  private:
    int& updates_;
};

}  // namespace

TEST(Lifecycle, AComponentDestroyingItsOwnObjectFromUpdateIsUpdatedOnce) {
    TestWorld world;
    int updates = 0;
    world.Spawn("doomed").AddComponent<SelfDestroyer>(updates);
    world.Frames(1);
    // Further frames would raise the count if the object were still in the update list.
    world.Frames(3);
    EXPECT_EQ(updates, 1);
}

namespace {

// A component that, in its first Update, makes an object with a probe.
class Spawner : public host::Component {
  public:
    explicit Spawner(Log& log) : log_(log) {}
    void Update() override {
        if (spawned_)
            return;
        // Set before the object is made, so later frames do not create another one.
        spawned_ = true;
        log_.push_back("spawning");
        // The entries on either side bracket this call: whatever is logged between them ran inside
        // it, not later in the frame.
        engine().CreateObject("late").AddComponent<Probe>(log_, "late");
        log_.push_back("spawned");
    }

  private:
    Log& log_;
    bool spawned_ = false;
};

}  // namespace

TEST(Lifecycle, ComponentsCreatedDuringUpdateWakeAtOnceAndStartNextFrame) {
    TestWorld world;
    Log log;
    world.Spawn("spawner").AddComponent<Spawner>(log);
    world.Frames(1);
    EXPECT_EQ(log, (Log{"spawning", "late.Awake", "late.OnEnable", "spawned"}))
        << "no Start, Update or LateUpdate in the frame that made it";
    world.Frames(1);
    EXPECT_EQ(log, (Log{"spawning", "late.Awake", "late.OnEnable", "spawned", "late.Start",
                        "late.Update", "late.LateUpdate"}));
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObjectAndItsNeighbours) {
    TestWorld world;
    Log log;
    host::GameObject& object = world.Spawn("o");
    auto& doomed = object.AddComponent<Probe>(log, "doomed");
    auto& kept = object.AddComponent<Probe>(log, "kept");
    world.Frames(1);
    log.clear();

    host::Ref<Probe> doomedRef(&doomed);
    world.engine().Destroy(doomed);
    world.engine().Destroy(doomed);  // asking twice tears it down once
    EXPECT_TRUE(doomedRef) << "still there until the frame ends";
    world.Frames(1);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(object.GetComponents<Probe>(), std::vector<Probe*>{&kept});
    world.Frames(1);
    // A component destroyed between frames still gets the Update and LateUpdate of the next frame
    // and is torn down after them. Only the last two entries belong to the second frame, where the
    // neighbour runs alone.
    EXPECT_EQ(log, (Log{"doomed.Update", "kept.Update", "doomed.LateUpdate", "kept.LateUpdate",
                        "doomed.OnDisable", "doomed.OnDestroy", "kept.Update", "kept.LateUpdate"}));

    // A component and its object destroyed in one frame: each callback once.
    log.clear();
    kept.quietUpdates = true;
    // The component is due for teardown twice, by itself and through its object, yet the log must
    // show one OnDisable and one OnDestroy.
    world.engine().Destroy(kept);
    world.engine().Destroy(object);
    world.Frames(1);
    EXPECT_EQ(log, (Log{"kept.OnDisable", "kept.OnDestroy"}));
}

namespace {

// Notes its quit, then the object teardown that follows it.
class Quitter : public Probe {
  public:
    using Probe::Probe;
    // Writes to the log directly, in the same label and dot form that the probe uses for its own
    // entries.
    void OnApplicationQuit() override { log().push_back(label() + ".Quit"); }
};

}  // namespace

TEST(Lifecycle, ShutdownTellsEveryComponentAndListenerBeforeTearingAnythingDown) {
    TestWorld world;
    Log log;
    world.LoadScene("S", [&](host::Engine& e, host::Scene&) {
        e.CreateObject("a").AddComponent<Quitter>(log, "a").quietUpdates = true;
    });
    world.Frames(1);
    host::GameObject& kept = world.engine().CreateObject("kept");
    // One object belongs to the loaded scene and one is kept across loads, so shutdown has to
    // reach both kinds.
    world.engine().DontDestroyOnLoad(kept);
    kept.AddComponent<Quitter>(log, "kept").quietUpdates = true;
    world.engine().quitting.Subscribe([&] { log.push_back("quitting"); });
    world.Frames(1);
    log.clear();

    world.engine().Shutdown();
    world.engine().Shutdown();  // a second call does nothing
    // Three quit entries, then OnDisable and OnDestroy for each of two objects: 3 + 2 * 2 = 7. A
    // second teardown by the repeated call would make it more.
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"a.Quit", "kept.Quit", "quitting"}));
    // The order of the two objects in teardown is left open, so each is looked up by label; only
    // its own OnDestroy must directly follow its OnDisable.
    for (const char* label : {"a", "kept"}) {
        const auto disabled = std::find(log.begin(), log.end(), std::string(label) + ".OnDisable");
        ASSERT_NE(disabled, log.end()) << label;
        ASSERT_NE(disabled + 1, log.end());
        EXPECT_EQ(*(disabled + 1), std::string(label) + ".OnDestroy");
    }
}

TEST(Lifecycle, PrefabCopiesAreIndependentAndWakeAsAWholeTree) {
    TestWorld world;
    Log log;
    int built = 0;
    // The builder runs once per copy. Its log entry comes after AddComponent, so finding it ahead
    // of root.Awake shows that the root does not wake while the tree is still being built.
    host::Prefab prefab{"Coin", [&](host::GameObject& root) {
                            ++built;
                            root.AddComponent<Probe>(log, "root").quietUpdates = true;
                            log.push_back("child built");
                            world.engine().CreateObject("shine", &root);
                        }};
    host::GameObject& first = world.engine().Instantiate(prefab);
    host::GameObject& second = world.engine().Instantiate(prefab);
    EXPECT_EQ(built, 2);
    EXPECT_NE(&first, &second);
    // This also fails when neither copy has the child, since two null results would be equal.
    EXPECT_NE(first.FindDescendant("shine"), second.FindDescendant("shine"));
    EXPECT_EQ(log[0], "child built");
    EXPECT_EQ(log[1], "root.Awake");
}
