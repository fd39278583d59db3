#pragma once
#include <string>
#include <vector>

// Where the profile's analytics events go; the analytics service plugs in behind it.
class Analytics {
  public:
    virtual ~Analytics() = default;
    // A general event by name ("session_5mins" for the play-time event).
    virtual void TrackGeneral(const std::string& eventName) = 0;
};
