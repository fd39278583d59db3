#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "host/Component.h"
#include "host/Object.h"
#include "services/AnalyticsSdk.h"

// Starts the analytics service once for the whole run and builds the game's events: general
// events, score and skin milestones and advertisement impressions and clicks. The send
// operations are static and fire-and-forget; without a manager (or its SDK) they send nothing.
class AppsFlyerManager : public host::Component {
  public:
    static inline host::Ref<AppsFlyerManager> instance;
    // The object that receives the service's answers.
    static constexpr const char* kCallbackObjectName = "AppsFlyerTrackerCallbacks";

    // Scene settings: the service and the account's keys.
    std::shared_ptr<AnalyticsSdk> sdk;
    std::string devKey;
    std::string appId;

    void Awake() override;
    void OnDestroy() override;

    static void AFTrackGeneral(const std::string& eventName);
    // Every milestone the score reached, each with the score: below 20, 20, 50, 100, 200, 500.
    static void AFTrackScore(std::int64_t score);
    // Only 5, 10, 15 and 20 owned skins are milestones.
    static void AFTrackCharacterUnlock(int charUnlockedAmount);
    // `eventName` is the placement's impression or click ("inter_ad", "reward_ad_click", …),
    // `adType` the provider that served it.
    static void AFTrackAds(const std::string& eventName, const std::string& adType);

  private:
    static void Send(const std::string& eventName, const AnalyticsSdk::Parameters& values);
};
