#include "NightPlayer.h"
#include "JsonRead.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kStepSeconds = 1.0 / 30.0;
constexpr double kWalkHorizonSeconds = 4.0;
// Room kept from the edge of a shadow's patrol or of spikes when choosing where to stand.
constexpr double kShelterMarginUnits = 0.3;
// A place to wait must leave room to creep on: each flick against the fear moves the child a
// little along the path.
constexpr double kCreepRoomUnits = 0.6;
constexpr double kStandHorizonSeconds = 2.0;
constexpr double kItemStandSeconds = 2.3;
// A step lasts a few frames: a place to stop must lie beyond it.
constexpr double kShortestWalkSeconds = 0.1;
// Doubt grows the further ahead the bot looks, up to the room kept around a place to wait.
constexpr double kMarginUnits = 0.1;
constexpr double kMarginPerSecond = 0.1;
constexpr double kMostMarginUnits = 0.25;
constexpr double kFlyerAimUnits = 0.15;
constexpr double kDeadlySpikeUnits = 0.4;

// Where the child is `t` seconds of walking on along the path.
Spot AlongPath(Spot from, const std::vector<Spot>& ahead, double distance) {
    Spot at = from;
    for (const Spot& next : ahead) {
        const double dx = next.x - at.x, dy = next.y - at.y;
        const double length = std::hypot(dx, dy);
        if (length >= distance && length > 0) {
            return {at.x + dx * distance / length, at.y + dy * distance / length};
        }
        distance -= length;
        at = next;
    }
    return at;
}

double Margin(double t) {
    return std::min(kMostMarginUnits, kMarginUnits + kMarginPerSecond * t);
}

}  // namespace

void NightPlayer::NewNight(double middleX) {
    watch_.Forget(middleX);
    stillSince_ = 0;
    touchedYet_ = false;
}

void NightPlayer::FingerMoved(bool down, double nowSeconds) {
    touchedYet_ = true;
    if (!down)
        stillSince_ = nowSeconds;
}

Finger NightPlayer::Decide(const nlohmann::json& controller, const Sight& sight, double nowSeconds,
                           bool fingerDown) {
    watch_.Look(sight, nowSeconds);
    const std::string level = JsonRead::Text(controller, "levelState");
    if (level == "Bonus")
        return Fly(sight, fingerDown);
    if (level != "Normal" || !sight.child)
        return Finger::Up;
    if (JsonRead::Flag(controller, "trapped"))
        return Finger::TapMud;
    return Walk(controller, sight, nowSeconds, fingerDown);
}

bool NightPlayer::Touched(Spot where, double radius, double t, bool ignoreShadows) const {
    if (!ignoreShadows && watch_.ShadowsTouch(where, radius, t, Margin(t)))
        return true;
    return watch_.SpikesTouch(where, radius, t, Margin(t));
}

bool NightPlayer::Sheltered(const Sight& sight, double distance, bool ignoreShadows) const {
    const double radius = sight.child->w * 0.5;
    for (double d = 0; d <= kCreepRoomUnits; d += kCreepRoomUnits / 3) {
        const Spot at = AlongPath(sight.child->at, sight.ahead, distance + d);
        if (watch_.InHarmsWay(at, radius, kShelterMarginUnits, ignoreShadows))
            return false;
    }
    return true;
}

double NightPlayer::StandHere(Spot where, double radius, bool ignoreShadows) const {
    for (double t = 0; t <= kStandHorizonSeconds; t += kStepSeconds) {
        if (Touched(where, radius, t, ignoreShadows))
            return t;
    }
    return kStandHorizonSeconds;
}

double NightPlayer::WalkAhead(const Sight& sight, bool ignoreShadows, bool& reachesShelter) const {
    const Spot from = sight.child->at;
    const double radius = sight.child->w * 0.5;
    reachesShelter = false;
    for (double t = kStepSeconds; t <= kWalkHorizonSeconds; t += kStepSeconds) {
        const Spot at = AlongPath(from, sight.ahead, kWalkSpeed * t);
        if (Touched(at, radius, t, ignoreShadows))
            return t;
        if (t >= kShortestWalkSeconds && Sheltered(sight, kWalkSpeed * t, ignoreShadows)) {
            reachesShelter = true;
            return kWalkHorizonSeconds;
        }
    }
    return kWalkHorizonSeconds;
}

// Walks on only towards a place out of harm's way that can be reached untouched; otherwise
// waits where it stands, if that is out of harm's way; caught between, it does whichever keeps
// the child untouched longer.
Finger NightPlayer::Walk(const nlohmann::json& controller, const Sight& sight, double now,
                         bool fingerDown) {
    // Blinking after a revive or the bonus level, nothing can hurt the child.
    if (JsonRead::Flag(controller, "immortal"))
        return Finger::Down;
    // The teddy's bubble is not counted on: a careful player keeps clear of shadows anyway.
    const bool shielded = false;
    const double radius = sight.child->w * 0.5;
    const Spot here = sight.child->at;
    const bool sheltered = Sheltered(sight, 0.0, shielded);
    const double standFor = StandHere(here, radius, shielded);
    bool reachesShelter = false;
    const double walkFor = WalkAhead(sight, shielded, reachesShelter);
    if (trace_) {
        *trace_ << "t=" << now << " child=" << here.x << "," << here.y << " walk=" << walkFor
                << (reachesShelter ? " to-shelter" : "") << " stand=" << standFor
                << (sheltered ? " sheltered" : "") << " seen=" << sight.shadows.size() << " ahead=";
        for (const Spot& p : sight.ahead)
            *trace_ << p.x << "," << p.y << " ";
        *trace_ << '\n';
        watch_.Describe(*trace_);
    }
    // Over an item: stand while it is being taken, if standing there is safe that long.
    if (JsonRead::Flag(controller, "cangetitem") &&
        JsonRead::Text(controller, "holdingItem", "None") != "None" &&
        standFor >= std::min(kItemStandSeconds, kStandHorizonSeconds))
        return KeepStill(controller, now, fingerDown);
    if (reachesShelter || walkFor >= kWalkHorizonSeconds)
        return Finger::Down;
    if (sheltered && standFor >= kStandHorizonSeconds)
        return KeepStill(controller, now, fingerDown);
    return walkFor > standFor ? Finger::Down : KeepStill(controller, now, fingerDown);
}

Finger NightPlayer::KeepStill(const nlohmann::json& controller, double now, bool fingerDown) const {
    if (fingerDown)
        return Finger::Up;
    const bool dark = !JsonRead::Flag(controller, "hasLight");
    if (dark && touchedYet_ && now - stillSince_ > kLongestStillSeconds)
        return Finger::Flick;
    return Finger::Up;
}

Finger NightPlayer::Fly(const Sight& sight, bool fingerDown) const {
    if (!sight.child)
        return Finger::Up;
    const SeenThing& flyer = *sight.child;
    const SeenThing* next = nullptr;
    for (const SeenThing& star : sight.stars) {
        if (star.at.x + star.w * 0.5 < flyer.at.x - flyer.w * 0.5)
            continue;  // gone by
        if (!next || star.at.x < next->at.x)
            next = &star;
    }
    if (!next)
        return fingerDown ? Finger::Up : Finger::Down;  // hover about the middle
    // Holding brings the flyer down, letting go lifts it.
    if (next->at.y < flyer.at.y - kFlyerAimUnits)
        return Finger::Down;
    if (next->at.y > flyer.at.y + kFlyerAimUnits)
        return Finger::Up;
    return fingerDown ? Finger::Up : Finger::Down;
}

std::string NightPlayer::CauseOfDeath(const nlohmann::json& controller, const Sight& sight) {
    if (JsonRead::Number(controller, "fear", 0.0) >= 99.0)
        return "fear";
    if (sight.child) {
        const Spot c = sight.child->at;
        const double reach = sight.child->w * 0.5 + kDeadlySpikeUnits;
        for (const SeenThing& spikes : sight.spikes) {
            if (spikes.flag && std::abs(spikes.at.x - c.x) < spikes.w * 0.5 + reach &&
                std::abs(spikes.at.y - c.y) < spikes.h * 0.5 + reach)
                return "spikes";
        }
    }
    return "shadow";
}
