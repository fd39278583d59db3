/*
 * Remembers the shadows and spikes seen during a night and tells whether a round body at a given
 * spot could meet one, now or some seconds ahead. Look takes in what is visible and must be called
 * with rising times, because pace, heading, patrol ends and the rhythm of spikes all come from
 * comparing one look with the last. Touches projects that memory forward to a moment, while
 * InHarmsWay ignores time and takes the whole ground a shadow may cover. Forget starts afresh and
 * sets the middle of the room from which new rows are measured.
 */
#include "HazardWatch.h"

#include <algorithm>
#include <cmath>

namespace {

// Shadows whose heights differ by less than this share a row, and with it the patrol ends learnt
// there.
constexpr double kSameRowUnits = 0.3;
constexpr double kSamePlaceUnits = 0.7;
// A shadow out of sight is remembered this long: it patrols on beyond the screen's edge.
constexpr double kForgetSeconds = 8.0;
// Past this, a shadow coming back into sight is known by its row alone.
constexpr double kLostSightSeconds = 0.2;
// Slower than this counts as standing, which gives no heading.
constexpr double kMovingUnitsPerSecond = 0.5;
// A turn falls between two looks, so the true end lies a little beyond the farthest place seen.
constexpr double kTurnSlack = 0.05;
// How far a measured pace may stray from a walking shadow's, and the shortest patrol believed.
constexpr double kPaceDoubt = 0.5;
constexpr double kShortestPatrolUnits = 2.0;
// Added on both sides of the time spikes are up, since a rise or a sinking is noticed only at the
// next look.
constexpr double kSpikeDoubtSeconds = 0.25;
// Bounds the walk in Reach, where a very short patrol would otherwise take a great many turns.
constexpr int kMostLegs = 16;

// Distance from a round body to a box, along each axis beyond the box's edge.
double Gap(double centre, double lo, double hi) {
    if (centre < lo)
        return lo - centre;
    if (centre > hi)
        return centre - hi;
    return 0.0;
}

// Just touching does not count: a body of radius 1 whose centre is 1 unit from the box's side
// gives 1 < 1, false. A centre inside the box has both gaps 0 and meets it.
bool RoundMeetsBox(Spot where, double radius, double xlo, double xhi, double ylo, double yhi) {
    const double dx = Gap(where.x, xlo, xhi), dy = Gap(where.y, ylo, yhi);
    return dx * dx + dy * dy < radius * radius;
}

}  // namespace

void HazardWatch::Forget(double middleX) {
    shadows_.clear();
    rows_.clear();
    spikes_.clear();
    middleX_ = middleX;
}

// now_ is the moment from which the questions about the future count their seconds ahead.
void HazardWatch::Look(const Sight& sight, double nowSeconds) {
    now_ = nowSeconds;
    LookAtShadows(sight.shadows, nowSeconds);
    LookAtSpikes(sight.spikes, nowSeconds);
}

// The reference points into rows_, and a later call may add a row and move them all, so it must
// not be kept across calls. A new row starts with the room's full width as its patrol.
HazardWatch::Row& HazardWatch::RowAt(double y) {
    for (Row& row : rows_) {
        if (std::abs(row.y - y) < kSameRowUnits)
            return row;
    }
    Row row;
    row.y = y;
    row.leftEnd = middleX_ - kRoomHalfWidth;
    row.rightEnd = middleX_ + kRoomHalfWidth;
    rows_.push_back(row);
    return rows_.back();
}

// Pairs each shadow in sight with the nearest free one remembered in its row, then learns from the
// change between the two. The new list is built apart, so the indices in taken stay valid
// throughout.
void HazardWatch::LookAtShadows(const std::vector<SeenThing>& seen, double now) {
    std::vector<bool> taken(shadows_.size(), false);
    std::vector<Shadow> next;
    for (const SeenThing& thing : seen) {
        int best = -1;
        double bestGap = 1e9;
        for (std::size_t i = 0; i < shadows_.size(); ++i) {
            const Shadow& s = shadows_[i];
            if (taken[i] || std::abs(s.seen.at.y - thing.at.y) >= kSameRowUnits)
                continue;
            // Matching goes by where it should be by now: last seen at 1.0 moving at 2 units a
            // second, it is expected at 1.2 after 0.1 s, so one seen at 1.25 is only 0.05 off.
            const double expected = s.seen.at.x + s.vx * (now - s.lastSeen);
            const double gap = std::abs(expected - thing.at.x);
            const bool lost = now - s.lastSeen > kLostSightSeconds;
            // For a lost shadow the distance only ranks the candidates and does not rule any out.
            if ((gap < kSamePlaceUnits || lost) && gap < bestGap) {
                best = static_cast<int>(i);
                bestGap = gap;
            }
        }
        Row& row = RowAt(thing.at.y);
        Shadow shadow;
        if (best >= 0) {
            taken[static_cast<std::size_t>(best)] = true;
            shadow = shadows_[static_cast<std::size_t>(best)];
            const double dt = now - shadow.lastSeen;
            // Two looks at the same moment give no pace, so the former one is kept rather than
            // dividing by zero.
            const double vx = dt > 0 ? (thing.at.x - shadow.seen.at.x) / dt : shadow.vx;
            // Back in sight after a while, it may have turned out of sight: what it does over
            // the gap says nothing of its heading or of where its patrol ends.
            const bool wasInSight = dt <= kLostSightSeconds;
            shadow.vx = wasInSight ? vx : 0.0;
            if (!wasInSight)
                shadow.heading = 0;
            const int heading = shadow.vx > kMovingUnitsPerSecond    ? 1
                                : shadow.vx < -kMovingUnitsPerSecond ? -1
                                                                     : 0;
            // A turn shows where that end of the patrol lies; a shadow that trembles as it is
            // scared or destroyed does not walk, and shows nothing.
            const bool walking = std::abs(std::abs(shadow.vx) - kShadowSpeed) < kPaceDoubt;
            // Needs a heading from before and the opposite one now. Seen at 2.9 going right and
            // then at 2.85 going left, it puts the right end at 2.95.
            if (walking && heading != 0 && shadow.heading != 0 && heading != shadow.heading &&
                shadow.seen.flag && thing.flag) {
                if (shadow.heading > 0) {
                    const double end = std::max(shadow.seen.at.x, thing.at.x) + kTurnSlack;
                    // An end too close to the known opposite one is not believed: with the left
                    // end at 0, a turn at 1.5 changes nothing.
                    if (!row.leftKnown || end - row.leftEnd >= kShortestPatrolUnits) {
                        row.rightEnd = end;
                        row.rightKnown = true;
                    }
                } else {
                    const double end = std::min(shadow.seen.at.x, thing.at.x) - kTurnSlack;
                    if (!row.rightKnown || row.rightEnd - end >= kShortestPatrolUnits) {
                        row.leftEnd = end;
                        row.leftKnown = true;
                    }
                }
            }
            // Standing still keeps the last heading, so a shadow that pauses at its end before
            // walking back still shows a turn.
            if (heading != 0)
                shadow.heading = heading;
        }
        // The shadow takes a copy of what its row knows, so ends learnt from one shadow serve
        // others in that row as they are seen.
        shadow.leftEnd = row.leftEnd;
        shadow.rightEnd = row.rightEnd;
        shadow.leftKnown = row.leftKnown;
        shadow.rightKnown = row.rightKnown;
        shadow.seen = thing;
        shadow.lastSeen = now;
        next.push_back(shadow);
    }
    // Those not matched are carried over unchanged, with their old lastSeen, so that their age
    // keeps growing until they are dropped.
    for (std::size_t i = 0; i < shadows_.size(); ++i) {
        if (!taken[i] && now - shadows_[i].lastSeen < kForgetSeconds)
            next.push_back(shadows_[i]);
    }
    shadows_ = std::move(next);
}

// Spikes stay in place, so position alone identifies them. Unlike shadows they are dropped as soon
// as they are out of sight, and their rhythm must then be learnt again.
void HazardWatch::LookAtSpikes(const std::vector<SeenThing>& seen, double now) {
    std::vector<Spikes> next;
    for (const SeenThing& thing : seen) {
        auto known = std::find_if(spikes_.begin(), spikes_.end(), [&](const Spikes& s) {
            return std::abs(s.seen.at.x - thing.at.x) < 0.1 &&
                   std::abs(s.seen.at.y - thing.at.y) < 0.1;
        });
        Spikes spikes;
        if (known != spikes_.end()) {
            spikes = *known;
            // Only a change between two looks dates a rise or a sinking; spikes already up when
            // first seen get neither.
            if (thing.flag && !spikes.seen.flag)
                spikes.lastRise = now;
            if (!thing.flag && spikes.seen.flag)
                spikes.lastSink = now;
        } else {
            spikes.firstSeen = now;
        }
        spikes.seen = thing;
        spikes.lastSeen = now;
        next.push_back(spikes);
    }
    spikes_ = std::move(next);
}

// Gives the span lo to hi in which the shadow's centre may be t seconds after it was last seen.
void HazardWatch::Reach(const Shadow& shadow, double t, double& lo, double& hi) const {
    const double x = shadow.seen.at.x;
    const double left = shadow.leftEnd, right = shadow.rightEnd;
    const double run = kShadowSpeed * t;

    if (shadow.heading == 0 || !shadow.leftKnown || !shadow.rightKnown) {
        // Not yet learnt: it may turn anywhere, or stand and go on.
        lo = std::max(left, x - run);
        // At x = 1 with a run of 2 between ends -3 and 2, the span is -1 to 2.
        hi = std::min(right, x + run);
        return;
    }
    // Walking its known patrol; a shadow that stops now and then lags behind, so what it covers
    // from now to then is where it may be.
    lo = hi = x;
    double position = x, runLeft = run;
    int heading = shadow.heading;
    // Follows the patrol from end to end until the run is used up. From 4 heading right, with ends
    // 0 and 5 and a run of 3, it goes 1 to the end and 2 back to 3, covering 3 to 5.
    for (int leg = 0; leg < kMostLegs && runLeft > 0 && right > left; ++leg) {
        const double room = std::max(0.0, heading > 0 ? right - position : position - left);
        const double step = std::min(room, runLeft);
        position += heading * step;
        runLeft -= step;
        lo = std::min(lo, position);
        hi = std::max(hi, position);
        heading = -heading;
    }
    // In that example the span shrinks to the single point 3. A hard shadow, or one standing at
    // the last look, keeps the whole span.
    if (!shadow.seen.hard && std::abs(shadow.vx) > kMovingUnitsPerSecond) {
        // A walker that never stops is where its walk puts it.
        lo = hi = position;
    }
}

// Uses the best evidence first: a rise seen, then a sinking, then the bare fact of being up. With
// none of these the answer is the cautious one.
bool HazardWatch::MayBeUp(const Spikes& spikes, double t) const {
    const double at = now_ + t;
    auto inWindow = [&](double riseAt) {
        double phase = std::fmod(at - riseAt, kSpikeCycleSeconds);
        // fmod keeps the sign, so a time before the rise would give a negative phase; adding a
        // cycle brings it into range.
        if (phase < 0)
            phase += kSpikeCycleSeconds;
        // A phase within 0.25 s of the next rise already counts as up.
        return phase < kSpikeUpSeconds + kSpikeDoubtSeconds ||
               phase > kSpikeCycleSeconds - kSpikeDoubtSeconds;
    };
    if (spikes.lastRise >= 0)
        return inWindow(spikes.lastRise);
    // Going back by the time they stay up turns the sinking into the rise before it, so the same
    // window serves.
    if (spikes.lastSink >= 0)
        return inWindow(spikes.lastSink - kSpikeUpSeconds);
    // The rise was missed, so the longest they could still stay up is counted from the last look.
    if (spikes.seen.flag)
        return at < spikes.lastSeen + kSpikeUpSeconds + kSpikeDoubtSeconds;
    // Never seen rising: they may rise at any moment.
    return true;
}

// The margin widens the body, not the spikes. Timing is asked only for spikes the body would
// reach.
bool HazardWatch::SpikesTouch(Spot where, double radius, double aheadSeconds, double margin) const {
    for (const Spikes& s : spikes_) {
        const double hw = s.seen.w * 0.5, hh = s.seen.h * 0.5;
        if (RoundMeetsBox(where, radius + margin, s.seen.at.x - hw, s.seen.at.x + hw,
                          s.seen.at.y - hh, s.seen.at.y + hh) &&
            MayBeUp(s, aheadSeconds))
            return true;
    }
    return false;
}

bool HazardWatch::ShadowsTouch(Spot where, double radius, double aheadSeconds,
                               double margin) const {
    for (const Shadow& s : shadows_) {
        // A shadow fading away harms nobody.
        if (!s.seen.flag)
            continue;
        double lo = 0, hi = 0;
        // The time out of sight is added: a shadow last seen 2 s ago, asked about 0.5 s ahead, has
        // had 2.5 s to walk.
        Reach(s, aheadSeconds + (now_ - s.lastSeen), lo, hi);
        const double hw = s.seen.w * 0.5, hh = s.seen.h * 0.5;
        // The box is stretched over the whole span, so the answer is true if the shadow might be
        // there, not only if it will be.
        if (RoundMeetsBox(where, radius + margin, lo - hw, hi + hw, s.seen.at.y - hh,
                          s.seen.at.y + hh))
            return true;
    }
    return false;
}

bool HazardWatch::Touches(Spot where, double radius, double aheadSeconds, double margin) const {
    return ShadowsTouch(where, radius, aheadSeconds, margin) ||
           SpikesTouch(where, radius, aheadSeconds, margin);
}

// A "~" marks a patrol end that is still assumed rather than seen.
void HazardWatch::Describe(std::ostream& out) const {
    for (const Shadow& s : shadows_) {
        out << "  shadow " << s.seen.at.x << "," << s.seen.at.y << " size=" << s.seen.w << "x"
            << s.seen.h << " seen=" << s.lastSeen << " vx=" << s.vx << " heading=" << s.heading
            << " ends=" << (s.leftKnown ? "" : "~") << s.leftEnd << ".."
            << (s.rightKnown ? "" : "~") << s.rightEnd << (s.seen.flag ? "" : " harmless")
            << (s.seen.hard ? " hard" : "") << '\n';
    }
    for (const Spikes& s : spikes_) {
        out << "  spikes " << s.seen.at.x << "," << s.seen.at.y << (s.seen.flag ? " up" : " down")
            << " rose=" << s.lastRise << " sank=" << s.lastSink << '\n';
    }
}

// Asks whether the spot could be struck at any time, not at one moment. ignoreShadows leaves only
// the spikes to count.
bool HazardWatch::InHarmsWay(Spot where, double radius, double margin, bool ignoreShadows) const {
    for (const Shadow& s : shadows_) {
        if (!s.seen.flag || ignoreShadows)
            continue;
        const double hw = s.seen.w * 0.5, hh = s.seen.h * 0.5;
        // An end not yet learnt is taken to be the room's edge, so the stretch errs on the wide
        // side.
        const double left = s.leftKnown ? s.leftEnd : middleX_ - kRoomHalfWidth;
        const double right = s.rightKnown ? s.rightEnd : middleX_ + kRoomHalfWidth;
        if (RoundMeetsBox(where, radius + margin, left - hw, right + hw, s.seen.at.y - hh,
                          s.seen.at.y + hh))
            return true;
    }
    // MayBeUp is not asked here: spikes that are down count as well, since they may rise later.
    for (const Spikes& s : spikes_) {
        const double hw = s.seen.w * 0.5, hh = s.seen.h * 0.5;
        if (RoundMeetsBox(where, radius + margin, s.seen.at.x - hw, s.seen.at.x + hw,
                          s.seen.at.y - hh, s.seen.at.y + hh))
            return true;
    }
    return false;
}
