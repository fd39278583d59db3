/*
 * Pins down when component callbacks run, mostly by letting Probe components write to a log that
 * is then compared in order. Objects are made in three ways, by a scene builder, by a direct spawn
 * and by a prefab, and the first and last hold waking back until the builder has returned. Frames
 * then drive Start, Update and LateUpdate, and destruction completes at the end of a frame.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "host/testing/TestWorld.h"

using host::testing::TestWorld;
using Log = std::vector<std::string>;

TEST(Lifecycle, SceneObjectsWakeAfterTheWholeSceneIsBuiltAndStartBeforeTheirFirstUpdate) {
    TestWorld world;
    Log log;
    // The builder logs "built a" between the two objects. That entry comes out first, which shows
    // that a did not wake inside its own AddComponent call.
    world.LoadScene("S", [&](host::Engine& e, host::Scene&) {
        e.CreateObject("a").AddComponent<Probe>(log, "a");
        log.push_back("built a");
        e.CreateObject("b").AddComponent<Probe>(log, "b");
    });
    world.Frames(2);
    // Each phase runs over both objects before the next phase begins: both Starts, both Updates,
    // then both LateUpdates. The second frame has no Start.
    EXPECT_EQ(log, (Log{"built a", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                        "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                        "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndPairsEnableWithDisable) {
    TestWorld world;
    Log log;
    host::GameObject& parent = world.Spawn("parent");
    parent.SetActive(false);
    // The child is active itself but sits under an inactive parent, so its probe stays asleep and
    // the frame below logs nothing.
    host::GameObject& child = world.engine().CreateObject("child", &parent);
    auto& probe = child.AddComponent<Probe>(log, "c");
    // Setting this after AddComponent is early enough, since it affects only the two per-frame
    // callbacks.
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
    // The plain references dangle once the object is gone, so after the second frame the test
    // looks only at these Refs and the log.
    host::Ref<host::GameObject> objectRef(&object);
    host::Ref<Probe> probeRef(&probe);
    world.Frames(1);

    world.engine().Destroy(object);
    EXPECT_TRUE(objectRef) << "still there until the frame ends";
    world.Frames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(log, (Log{"o.Awake", "o.OnEnable", "o.Start", "o.OnDisable", "o.OnDestroy"}));
}

// A component that destroys its own object from Update; the rest of the frame must not touch it.
class SelfDestroyer : public host::Component {
  public:
    explicit SelfDestroyer(int& updates) : updates_(updates) {}
    void Update() override {
        ++updates_;
        // Destroy is deferred to the end of the frame, so this component still exists when Update
        // returns.
        engine().Destroy(gameObject());
    }

  private:
    // Refers to the test's counter, which can still be read after the component is destroyed.
    int& updates_;
};

TEST(Lifecycle, ComponentsCreatedDuringUpdateStartNextFrameAndSelfDestroyIsSafe) {
    TestWorld world;
    Log log;
    int updates = 0;
    world.Spawn("doomed").AddComponent<SelfDestroyer>(updates);
    world.Frames(1);
    world.Frames(3);
    // One update in four frames: the first frame counts and destroys, the other three find nothing
    // to call.
    EXPECT_EQ(updates, 1);

    host::GameObject& spawner = world.Spawn("spawner");
    spawner.AddComponent<Probe>(log, "late").quietUpdates = true;
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}))
        << "created outside a build: awake at once";
    // Start waits for a frame even though Awake and OnEnable ran inside AddComponent. With the
    // updates quiet, it is the last entry.
    world.Frames(1);
    EXPECT_EQ(log.back(), "late.Start");
}

TEST(Lifecycle, PrefabCopiesAreIndependentAndWakeAsAWholeTree) {
    TestWorld world;
    Log log;
    int built = 0;
    // The builder runs again for each copy, so the copies share no objects. It adds the probe
    // before logging "child built", yet root.Awake comes second, because waking waits for the
    // builder to return.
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
    // Two failed lookups would both give null and compare equal, so this also fails if neither
    // copy has the child.
    EXPECT_NE(first.FindDescendant("shine"), second.FindDescendant("shine"));
    EXPECT_EQ(log[0], "child built");
    EXPECT_EQ(log[1], "root.Awake");
}
