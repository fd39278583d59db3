#pragma once
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "HazardWatch.h"
#include "Sight.h"

// What the finger does until the next look.
enum class Finger {
    Up,      // let go (or stay off the screen)
    Down,    // hold (or keep holding)
    Flick,   // touch for one frame and let go: the fear starts over, the child hardly moves
    TapMud,  // tap the mud's struggle button
};

// Plays the night as a careful player: walks while the way ahead is clear for as long as it
// takes to reach a place where standing is safe, stops when a shadow or spikes would be met,
// flicks the screen before standing still too long in the dark, stands over items until they
// are taken, taps out of mud, and in the bonus level steers the flyer to the next star.
class NightPlayer {
  public:
    static constexpr double kWalkSpeed = 3.0;
    // The fear ends a night one still second plus the endurance after letting go; a flick well
    // before that starts it over.
    static constexpr double kLongestStillSeconds = 2.3;

    // Every decision goes to `trace` as a line, when given.
    void TraceTo(std::ostream* trace) { trace_ = trace; }
    // A fresh night whose rooms are centred on `middleX`.
    void NewNight(double middleX);
    // The finger for the next step, from the run controller's state and the sight at
    // `nowSeconds`; `fingerDown` is what the finger does now.
    Finger Decide(const nlohmann::json& controller, const Sight& sight, double nowSeconds,
                  bool fingerDown);
    // Tells the player what the finger did, so standing time is counted from the last touch.
    void FingerMoved(bool down, double nowSeconds);
    // What ended a night just lost: "fear", "spikes" or "shadow", as it looked on screen.
    static std::string CauseOfDeath(const nlohmann::json& controller, const Sight& sight);

  private:
    Finger Walk(const nlohmann::json& controller, const Sight& sight, double now, bool fingerDown);
    Finger Fly(const Sight& sight, bool fingerDown) const;
    // Walking on from now: the seconds until something would touch the child (the horizon when
    // nothing does), and whether a place to stand out of harm's way comes before that.
    double WalkAhead(const Sight& sight, bool ignoreShadows, bool& reachesShelter) const;
    // Seconds the child can stand where it is before something reaches it (up to the horizon).
    double StandHere(Spot where, double radius, bool ignoreShadows) const;
    // Whether the place `distance` along the path, and a little way on from it, is out of
    // harm's way.
    bool Sheltered(const Sight& sight, double distance, bool ignoreShadows) const;
    bool Touched(Spot where, double radius, double t, bool ignoreShadows) const;
    Finger KeepStill(const nlohmann::json& controller, double now, bool fingerDown) const;

    HazardWatch watch_;
    std::ostream* trace_ = nullptr;
    double stillSince_ = 0;
    bool touchedYet_ = false;
};
