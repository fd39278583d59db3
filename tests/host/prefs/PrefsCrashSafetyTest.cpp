/*
 * Kills a process that writes preferences every frame and checks that no finished frame is lost
 * and none is half stored. A forked child commits at each frame's end and then reports the frame
 * number through a pipe; the parent kills it at a random moment, reopens the file and compares it
 * with the last report. The rounds share one file, so each starts from what the previous kill
 * left.
 */
#include <csignal>
#include <random>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/Component.h"
#include "host/prefs/PrefsStore.h"
#include "host/testing/TestWorld.h"
#include "tests/support/TempDir.h"

using host::PrefsStore;

namespace {

constexpr int kSlots = 7;

// Writes the frame number under "frame", under one of seven slots and as text, every frame.
class FrameWriter : public host::Component {
  public:
    explicit FrameWriter(PrefsStore& store) : store_(store) {}
    void Update() override {
        const int frame = static_cast<int>(engine().time.frameCount);
        store_.SetInt("frame", frame);
        store_.SetInt("slot" + std::to_string(frame % kSlots), frame);
        store_.SetString("text", std::string(static_cast<std::size_t>(frame % 500), 'x'));
        store_.SetFloat("half", static_cast<float>(frame) / 2.0f);
    }

  private:
    PrefsStore& store_;
};

// The child: runs frames for ever, reporting each frame number once the frame has ended.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int report) {
    host::testing::TestWorld world;
    PrefsStore store(file);
    // Attaching makes the store commit at the end of a frame, so a number reported after Frames(1)
    // is already committed.
    store.AttachTo(world.engine());
    world.Spawn("writer").AddComponent<FrameWriter>(store);
    for (;;) {
        world.Frames(1);
        const int frame = store.GetInt("frame");
        if (write(report, &frame, sizeof frame) != sizeof frame)
            _exit(1);
    }
}

// The last frame the child reported as ended before it was killed.
int KillAfter(pid_t child, int report, int reports, std::mt19937& random) {
    int last = -1;
    for (int i = 0; i < reports; ++i) {
        if (read(report, &last, sizeof last) != sizeof last)
            break;
    }
    // Up to 3 milliseconds of delay lets the kill land anywhere in a frame, a commit included.
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    kill(child, SIGKILL);
    int frame = 0;
    // Picks up reports sent before the kill took effect. The loop ends at end of file, which needs
    // the parent's own write end to be closed already.
    while (read(report, &frame, sizeof frame) == sizeof frame)
        last = frame;
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return last;
}

void ExpectFrameAtLeast(const PrefsStore& store, int ended) {
    const int frame = store.GetInt("frame", -1);
    // The file may be ahead of the report, since the kill can fall between a commit and its
    // report.
    ASSERT_GE(frame, ended) << "a frame that had ended was lost";
    for (int slot = 0; slot < kSlots; ++slot) {
        // The latest frame up to `frame` that used this slot. Frame 23, slot 5: 18 % 7 = 4, so 19.
        // Frame 3, slot 5: -2 becomes 5, giving -2, a slot not yet reached, which is skipped.
        const int expected = frame - ((frame - slot) % kSlots + kSlots) % kSlots;
        if (expected >= 1) {
            EXPECT_EQ(store.GetInt("slot" + std::to_string(slot)), expected) << "slot " << slot;
        }
    }
    EXPECT_EQ(store.GetString("text").size(), static_cast<std::size_t>(frame % 500));
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(frame) / 2.0f);
}

}  // namespace

TEST(PrefsCrashSafety, EveryEndedFrameSurvivesAKillAtARandomMoment) {
    TempDir dir;
    const auto file = PrefsStore::FileIn(dir.path());
    std::mt19937 random(20260101);
    for (int round = 0; round < 20; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            WriteUntilKilled(file, pipeEnds[1]);
        }
        // Leaves the child as the sole writer, so its death ends the draining loop in KillAfter.
        close(pipeEnds[1]);
        const int reports = std::uniform_int_distribution<int>(1, 120)(random);
        const int ended = KillAfter(child, pipeEnds[0], reports, random);
        close(pipeEnds[0]);

        PrefsStore store(file);
        ASSERT_FALSE(store.MovedAside().has_value()) << "round " << round << ": file damaged";
        ASSERT_TRUE(store.IsPersistent());
        ExpectFrameAtLeast(store, ended);
    }
}
