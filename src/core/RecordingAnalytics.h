#pragma once
#include <string>
#include <vector>

#include "core/Analytics.h"

// Analytics that only remember what was sent, in order: the stand-in until the real sender is
// wired, and what tests read.
class RecordingAnalytics : public Analytics {
  public:
    void TrackGeneral(const std::string& eventName) override { events.push_back(eventName); }
    std::vector<std::string> events;
};
