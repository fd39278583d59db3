#pragma once
#include "core/Analytics.h"

// The profile's analytics events (the play-time event) sent through the analytics manager.
class AppsFlyerAnalytics : public Analytics {
  public:
    void TrackGeneral(const std::string& eventName) override;
};
