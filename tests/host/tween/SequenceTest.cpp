/*
 * Exercises sequences, which lay tweens, pauses and callbacks on one timeline and run them as a
 * single tween. The fixture owns two floats that Fade and Grow change linearly through getter and
 * setter lambdas, while Run moves the manager forward in equal steps. The tests then compare the
 * floats, and a log filled by callbacks, with what the timeline gives at that moment. Time passes
 * just through Update, so no engine or clock takes part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Random.h"
#include "host/tween/TweenManager.h"

using host::Easing;

namespace {

struct SequenceFixture : ::testing::Test {
    // Declared before the manager, which takes it in its constructor: members are built in this
    // order.
    host::Random random;
    host::TweenManager tweens{random};
    float alpha = 1;
    float scale = 0;
    std::vector<std::string> log;

    host::ValueTween<float> Fade(float to, float seconds) {
        return tweens.Float([this] { return alpha; }, [this](float v) { alpha = v; })
            .To(to)
            .Over(seconds)
            .Ease(Easing::Linear);
    }
    host::ValueTween<float> Grow(float to, float seconds) {
        return tweens.Float([this] { return scale; }, [this](float v) { scale = v; })
            .To(to)
            .Over(seconds)
            .Ease(Easing::Linear);
    }
    // Makes as many steps as cover the given seconds, so a length that is not a multiple of the
    // step is rounded up. The 1e-9 stops a rounding error in the sum from adding one more step.
    void Run(double seconds, float step = 0.125f) {
        for (double t = 0; t < seconds - 1e-9; t += step)
            tweens.Update(step, step);
    }
};

}  // namespace

// A blink chain: each fade starts from where the previous one ended.
TEST_F(SequenceFixture, AppendedStepsRunOneAfterAnotherFromEachOthersEnd) {
    auto blink = tweens.CreateSequence()
                     .Append(Fade(0.5f, 0.5f))
                     .Append(Fade(0.0f, 0.5f))
                     .AppendInterval(0.5f)
                     .Append(Fade(1.0f, 1.0f))
                     .OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(blink.Duration(), 2.5f);
    // One value per quarter second: two fades of half a second take alpha down to 0, the two
    // further zeros are the pause, and the last fade climbs by 0.25 each time over its one second.
    const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (float a : expected) {
        Run(0.25);
        EXPECT_FLOAT_EQ(alpha, a);
    }
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_FALSE(blink.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceFixture, JoinInsertAndCallbacksKeepTheirPlacesOnTheTimeline) {
    auto step = [&](std::string what) { return [this, what] { log.push_back(what); }; };
    // On the timeline the fade out takes 0 to 0.5, the joined growth starts with it and ends at
    // 0.25, the callback sits at 0.5 and the fade in takes 0.5 to 0.75. The two inserted items sit
    // at 0.375 and at 0 to 0.125, although they are added last, so the log follows time and not
    // the order of the calls.
    tweens.CreateSequence()
        .Append(Fade(0.0f, 0.5f).OnComplete(step("fade out")))
        .Join(Grow(1.0f, 0.25f).OnComplete(step("grown")))
        .AppendCallback(step("callback"))
        .Append(Fade(1.0f, 0.25f).OnStart(step("fade in starts")))
        .InsertCallback(0.375f, step("inserted"))
        .Insert(0.0f, Grow(2.0f, 0.125f).OnComplete(step("first grow")));
    Run(0.25);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    // Both growths drive the same float. The inserted one reaches 2 at 0.125 s, but the joined one
    // runs on to 0.25 s and has the last word with 1.
    EXPECT_FLOAT_EQ(scale, 1.0f);
    Run(0.375);
    EXPECT_EQ(log, (std::vector<std::string>{"first grow", "grown", "inserted", "fade out",
                                             "callback", "fade in starts"}));
    // At 0.625 s the fade in is halfway through its quarter second.
    EXPECT_FLOAT_EQ(alpha, 0.5f);
}

TEST_F(SequenceFixture, LargeStepsStillFireEveryChildInTimeOrder) {
    tweens.CreateSequence()
        .Append(Fade(0.0f, 0.25f).OnComplete([&] { log.push_back("a " + std::to_string(alpha)); }))
        .AppendCallback([&] { log.push_back("b"); })
        .Append(
            Fade(0.5f, 0.25f).OnStart([&] { log.push_back("c from " + std::to_string(alpha)); }))
        .OnComplete([&] { log.push_back("end"); });
    // A single update of 5 s passes the whole half-second timeline. The first fade must land on 0
    // before the second reads its start, or "c" would log another value.
    tweens.Update(5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"a 0.000000", "b", "c from 0.000000", "end"}));
    EXPECT_FLOAT_EQ(alpha, 0.5f);
}

TEST_F(SequenceFixture, LoopingForeverReplaysFromTheFirstStartValue) {
    int loops = 0;
    auto flicker = tweens.CreateSequence()
                       .Append(Fade(0.5f, 0.25f))
                       .Append(Fade(0.25f, 0.25f))
                       .AppendCallback([&] { log.push_back("lap"); })
                       .Loops(-1)
                       .OnStep([&] { ++loops; });
    Run(0.25);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    Run(0.125);
    EXPECT_FLOAT_EQ(alpha, 0.375f);
    Run(0.125);
    EXPECT_FLOAT_EQ(alpha, 1.0f);  // the lap ended at 0.25 and the replay put the start back
    Run(0.125);
    EXPECT_FLOAT_EQ(alpha, 0.75f);
    // This brings the total to 3 s, which is six laps of 0.5 s.
    Run(2.375);
    EXPECT_EQ(loops, 6);
    EXPECT_EQ(log.size(), 6u);
    EXPECT_TRUE(flicker.IsActive());
}

TEST_F(SequenceFixture, PauseKillAndRestartActOnTheWholeSequence) {
    bool done = false;
    auto s =
        tweens.CreateSequence().Append(Fade(0.0f, 0.5f)).Append(Grow(1.0f, 0.5f)).OnComplete([&] {
            done = true;
        });
    Run(0.25);
    s.Pause();
    Run(1.0);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    s.Play();
    // With the paused second not counted, 0.75 s have run: the fade is over and the growth is
    // halfway.
    Run(0.5);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    EXPECT_FLOAT_EQ(scale, 0.5f);

    s.Restart();  // both properties go back to where the sequence first started them
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_FLOAT_EQ(scale, 0.0f);
    Run(0.25);
    EXPECT_FLOAT_EQ(alpha, 0.5f);

    s.Kill();
    Run(2.0);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_FALSE(done);

    auto completed =
        tweens.CreateSequence().Append(Fade(0.0f, 1)).Append(Grow(3.0f, 1)).OnComplete([&] {
            done = true;
        });
    Run(0.5);
    // Completing on kill also lands the growth, which had not begun after 0.5 s, and calls
    // OnComplete. The plain Kill above left alpha where it was and called nothing.
    completed.Kill(true);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    EXPECT_FLOAT_EQ(scale, 3.0f);
    EXPECT_TRUE(done);
}

TEST_F(SequenceFixture, RealTimeSequencesRunWhileGameTimeStandsStill) {
    auto s = tweens.CreateSequence().Append(Fade(0.0f, 0.5f)).RealTime();
    // Four updates with no game time but 0.125 s of real time make up the 0.5 s fade.
    for (int i = 0; i < 4; ++i)
        tweens.Update(0, 0.125f);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    EXPECT_FALSE(s.IsActive());
}
