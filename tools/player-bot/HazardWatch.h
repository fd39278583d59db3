#pragma once
#include <ostream>
#include <vector>

#include "Sight.h"

// The bot's memory of the dangers it has seen in a night: each shadow's place, pace and the
// ends of its patrol once it has been seen to turn there, and each set of spikes with the
// moments it rose and sank. From these it judges where a shadow may be, and whether spikes may
// stand up, a little while from now.
class HazardWatch {
  public:
    // A shadow's pace and the spikes' rhythm, as a player learns them by watching.
    static constexpr double kShadowSpeed = 3.0;
    static constexpr double kSpikeCycleSeconds = 4.0;
    static constexpr double kSpikeUpSeconds = 1.0;
    // How far to either side of the rooms' middle a shadow can walk.
    static constexpr double kRoomHalfWidth = 5.0;

    // A new night: nothing seen yet; `middleX` is where the rooms' middle lies.
    void Forget(double middleX);
    void Look(const Sight& sight, double nowSeconds);
    // Whether a round body of `radius` at `where` would be touched `aheadSeconds` from now by a
    // shadow or raised spikes, allowing `margin` of doubt.
    bool Touches(Spot where, double radius, double aheadSeconds, double margin) const;
    // The same for spikes alone.
    bool SpikesTouch(Spot where, double radius, double aheadSeconds, double margin) const;
    // Whether standing at `where` is unsafe however long it lasts: on spikes, or across a
    // shadow's patrol (its whole way, or the whole room while its ends are not yet known).
    bool InHarmsWay(Spot where, double radius, double margin, bool ignoreShadows) const;
    // The same for shadows alone.
    bool ShadowsTouch(Spot where, double radius, double aheadSeconds, double margin) const;

    // One line per shadow and spikes, for a trace.
    void Describe(std::ostream& out) const;

  private:
    struct Shadow {
        SeenThing seen;
        double vx = 0;
        int heading = 0;  // the way it last walked: -1 left, +1 right, 0 not seen moving
        double leftEnd, rightEnd;
        bool leftKnown = false, rightKnown = false;
        double lastSeen = 0;
    };
    // What a row of the rooms has shown of its patrol: shadows keep to their row and its ends,
    // so the ends stay known while a shadow is out of sight, or after it was scared away.
    struct Row {
        double y = 0;
        double leftEnd = 0, rightEnd = 0;
        bool leftKnown = false, rightKnown = false;
    };
    struct Spikes {
        SeenThing seen;
        double firstSeen = 0;
        double lastRise = -1;  // when they were last seen coming up, or -1
        double lastSink = -1;  // when they were last seen going down, or -1
        double lastSeen = 0;
    };

    void LookAtShadows(const std::vector<SeenThing>& seen, double now);
    void LookAtSpikes(const std::vector<SeenThing>& seen, double now);
    // The stretch of x the shadow may cover `t` seconds from now.
    void Reach(const Shadow& shadow, double t, double& lo, double& hi) const;
    bool MayBeUp(const Spikes& spikes, double t) const;

    Row& RowAt(double y);

    std::vector<Shadow> shadows_;
    std::vector<Row> rows_;
    std::vector<Spikes> spikes_;
    double middleX_ = 0;
    double now_ = 0;
};
