/*
 * Hands the event name to the manager, which picks its parameters.
 */
#include "services/AppsFlyerAnalytics.h"

#include "services/AppsFlyerManager.h"

void AppsFlyerAnalytics::TrackGeneral(const std::string& eventName) {
    AppsFlyerManager::AFTrackGeneral(eventName);
}
