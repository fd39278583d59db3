#include <gtest/gtest.h>

#include "HazardWatch.h"

namespace {

constexpr double kStep = 0.05;

SeenThing Shadow(double x, double y) {
    SeenThing s;
    s.at = {x, y};
    s.w = 0.9;
    s.h = 1.3;
    s.flag = true;
    return s;
}

// A shadow walking its patrol between -3 and 3 at the shadows' pace, as seen every step, and
// out of sight while it is left of `sightFrom`.
struct Patrol {
    double x = 0;
    int heading = 1;
    void Walk() {
        x += heading * HazardWatch::kShadowSpeed * kStep;
        if (x >= 3.0 || x <= -3.0) {
            x = std::clamp(x, -3.0, 3.0);
            heading = -heading;
        }
    }
};

void Watch(HazardWatch& watch, Patrol& patrol, double& now, double seconds, double sightFrom) {
    for (double t = 0; t < seconds; t += kStep, now += kStep) {
        patrol.Walk();
        Sight sight;
        if (patrol.x >= sightFrom)
            sight.shadows.push_back(Shadow(patrol.x, 2.0));
        watch.Look(sight, now);
    }
}

// Seen turning at both ends, a patrol is known: a place beside its row is out of harm's way,
// one in the row between its ends is not, and beyond an end the shadow never comes.
TEST(HazardWatch, APatrolSeenTurningAtBothEndsIsKnown) {
    HazardWatch watch;
    watch.Forget(0.0);
    Patrol patrol;
    double now = 0;
    Watch(watch, patrol, now, 6.0, -100.0);
    EXPECT_TRUE(watch.InHarmsWay({0.0, 2.0}, 0.45, 0.2, false));
    EXPECT_FALSE(watch.InHarmsWay({0.0, 4.0}, 0.45, 0.2, false));
    EXPECT_FALSE(watch.InHarmsWay({4.6, 2.0}, 0.45, 0.2, false));
    // Where it walks is where it will be: ahead of it soon, not behind it.
    const double x = patrol.x;
    const int heading = patrol.heading;
    EXPECT_TRUE(watch.ShadowsTouch({x + heading * 1.5, 2.0}, 0.45, 0.5, 0.1));
    EXPECT_FALSE(watch.ShadowsTouch({x - heading * 1.5, 2.0}, 0.45, 0.5, 0.1));
}

// A shadow that turns out of sight shows no end where it comes back into view: the room's
// width stays its bound on that side.
TEST(HazardWatch, ATurnOutOfSightTeachesNoEnd) {
    HazardWatch watch;
    watch.Forget(0.0);
    Patrol patrol;
    double now = 0;
    Watch(watch, patrol, now, 8.0, -1.0);
    EXPECT_TRUE(watch.InHarmsWay({-4.6, 2.0}, 0.45, 0.2, false))
        << "the left end was never seen, so the whole row's left may be walked";
    EXPECT_FALSE(watch.InHarmsWay({4.6, 2.0}, 0.45, 0.2, false));
}

// Spikes rise for one second in four: seen rising once, they are known to be down two seconds
// later and up again four seconds after; never seen rising, they may rise at any moment.
TEST(HazardWatch, SpikesKeepTheirRhythmOnceSeenRising) {
    HazardWatch watch;
    watch.Forget(0.0);
    SeenThing spikes;
    spikes.at = {0.0, 0.0};
    spikes.w = spikes.h = 0.8;
    Sight down, up;
    down.spikes.push_back(spikes);
    spikes.flag = true;
    up.spikes.push_back(spikes);
    watch.Look(down, 0.0);
    EXPECT_TRUE(watch.SpikesTouch({0.0, 0.0}, 0.4, 1.0, 0.0));
    watch.Look(up, 0.5);
    EXPECT_TRUE(watch.SpikesTouch({0.0, 0.0}, 0.4, 0.3, 0.0));
    EXPECT_FALSE(watch.SpikesTouch({0.0, 0.0}, 0.4, 2.0, 0.0));
    EXPECT_TRUE(watch.SpikesTouch({0.0, 0.0}, 0.4, 4.2, 0.0));
    EXPECT_FALSE(watch.SpikesTouch({2.0, 0.0}, 0.4, 0.3, 0.0)) << "beside them is safe";
}

}  // namespace
