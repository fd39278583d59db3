/*
 * Tests delayed calls and coroutines against exact frame numbers. A frame of the test world lasts
 * 1/60 second, so half a second is 30 frames, and log entries carry the frame they were made in.
 * Setting timeScale to zero separates game time, which stops, from real time and the frame count,
 * which go on. Both kinds of work belong to the owner component and end with it.
 */
#include <gtest/gtest.h>

#include "host/testing/TestWorld.h"

using host::testing::TestWorld;

namespace {
struct Owner : host::Component {};

struct TimingFixture : ::testing::Test {
    TestWorld world;
    // Declared after world, because members are initialised in order and this one spawns into it.
    Owner& owner = world.Spawn("owner").AddComponent<Owner>();
    std::vector<std::string> log;
    void Note(std::string what) {
        log.push_back(std::to_string(world.engine().time.frameCount) + " " + what);
    }
};
}  // namespace

TEST_F(TimingFixture, DelayedCallsRunInGameTimeAndStandStillAtTimeScaleZero) {
    owner.Invoke("Open", 0.5f, [&] { Note("Open"); });
    world.Frames(29);
    EXPECT_TRUE(log.empty());
    world.engine().time.timeScale = 0;
    world.Frames(100);
    EXPECT_TRUE(log.empty());
    world.engine().time.timeScale = 1;
    world.Frames(1);
    // 29 running frames, 100 at time scale zero and 1 more make frame 130. Game time has moved 30
    // frames, exactly the half second asked for.
    EXPECT_EQ(log, (std::vector<std::string>{"130 Open"}));
}

TEST_F(TimingFixture, RepeatingCallsAndCancellingByNameOrAll) {
    owner.InvokeRepeating("Tick", 0.0f, 0.25f, [&] { Note("Tick"); });
    owner.Invoke("Other", 0.1f, [&] { Note("Other"); });
    owner.Invoke("Keep", 0.1f, [&] { Note("Keep"); });
    EXPECT_TRUE(owner.IsInvoking("Tick"));
    world.Frames(1);  // a call never runs in the frame it was scheduled
    owner.CancelInvoke("Other");
    world.Seconds(0.5);
    owner.CancelInvoke();
    world.Seconds(1);
    // Tick repeats every 15 frames counted from when it was scheduled, not from its first run, so
    // it comes at 1, 15 and 30. Keep is due after 0.1 s, which is frame 6. Cancelling at frame 31
    // prevents the Tick at 45.
    EXPECT_EQ(log, (std::vector<std::string>{"1 Tick", "6 Keep", "15 Tick", "30 Tick"}));
    EXPECT_FALSE(owner.IsInvoking("Tick"));
}

TEST_F(TimingFixture, DestroyingTheOwnerCancelsItsCalls) {
    owner.Invoke("Late", 0.1f, [&] { Note("Late"); });
    // The call would be due at frame 6, but the owner is gone at the end of frame 1.
    world.engine().Destroy(owner.gameObject());
    world.Seconds(1);
    EXPECT_TRUE(log.empty());
}

namespace {
host::Routine Steps(TimingFixture& f) {
    f.Note("begin");
    co_await host::NextFrame{};
    f.Note("next frame");
    co_await host::WaitRealSeconds{0.5};
    f.Note("real half second");
    co_await host::WaitSeconds{0.5};
    f.Note("half a second");
    co_await host::EndOfFrame{};
    f.Note("end of frame");
}

host::Routine Child(TimingFixture& f) {
    f.Note("child begins");
    co_await host::WaitSeconds{0.1};
    f.Note("child ends");
}

host::Routine Parent(TimingFixture& f) {
    co_await Child(f);
    f.Note("parent resumes");
    // A local of a coroutine lives in its saved frame, so both lambdas may refer to it while the
    // routine is suspended.
    bool go = false;
    f.owner.Invoke("go", 0.05f, [&go] { go = true; });
    co_await host::WaitUntil{[&go] { return go; }};
    f.Note("predicate held");
}
}  // namespace

TEST_F(TimingFixture, RoutinesResumeAtTheirFramePoints) {
    world.Frames(1);
    owner.StartCoroutine(Steps(*this));
    EXPECT_EQ(log, (std::vector<std::string>{"1 begin"})) << "runs at once up to the first wait";
    world.Frames(2);
    world.engine().time.timeScale = 0;  // game seconds stop, real seconds go on
    world.Frames(40);
    world.engine().time.timeScale = 1;
    world.Frames(60);
    // The real wait runs from frame 2 to 32, through the stopped stretch. The game wait starts at
    // 32 but time stands still up to frame 43, so its 30 frames are 44 to 73. EndOfFrame then
    // resumes within frame 73.
    EXPECT_EQ(log, (std::vector<std::string>{"1 begin", "2 next frame", "32 real half second",
                                             "73 half a second", "73 end of frame"}));
}

TEST_F(TimingFixture, AwaitingAChildResumesTheParentWhenItEndsAndPredicatesAreChecked) {
    owner.StartCoroutine(Parent(*this));
    world.Seconds(1);
    // The child waits 6 frames and the parent goes on in that same frame. The call is due 3 frames
    // later, and the predicate sees its effect in frame 9 itself, so it is checked after delayed
    // calls have run.
    EXPECT_EQ(log, (std::vector<std::string>{"0 child begins", "6 child ends", "6 parent resumes",
                                             "9 predicate held"}));
}

TEST_F(TimingFixture, DeactivatingTheObjectStopsItsRoutinesAndStopCoroutineStopsOne) {
    host::RoutineHandle steps = owner.StartCoroutine(Steps(*this));
    owner.StartCoroutine(Child(*this));
    owner.StopCoroutine(steps);
    world.Frames(1);
    owner.gameObject().SetActive(false);
    // Far longer than the waits of either routine, so one that was still alive would have logged
    // again.
    world.Seconds(2);
    EXPECT_EQ(log, (std::vector<std::string>{"0 begin", "0 child begins"}));
    EXPECT_EQ(world.engine().Routines().RunningCount(), 0u);
}
