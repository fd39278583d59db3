/*
 * Turns the game's event names, scores and unlock counts into analytics events with text
 * parameters. One instance, set in Awake and kept across scene loads, holds the SDK. The static
 * tracking methods choose the event and its parameters, then pass through Send, which drops them
 * when there is no instance or SDK, so events tracked before Awake are lost, not queued.
 */
#include "services/AppsFlyerManager.h"

#include <array>
#include <utility>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "services/AFKey.h"

namespace {

using Parameters = AnalyticsSdk::Parameters;

struct ScoreMilestone {
    std::int64_t from;
    const char* event;
};
// Must stay in ascending order: AFTrackScore takes the first entry as the lowest milestone and
// stops at the first one not reached.
constexpr std::array<ScoreMilestone, 5> kScoreMilestones{{{20, AFKey::reach_score_20},
                                                          {50, AFKey::reach_score_50},
                                                          {100, AFKey::reach_score_100},
                                                          {200, AFKey::reach_score_200},
                                                          {500, AFKey::reach_score_500}}};

struct AdEvent {
    const char* eventName;
    const char* sent;
    const char* format;
};
constexpr std::array<AdEvent, 6> kAdEvents{
    {{AFKey::inter_ad, AFKey::af_ad_view, "Interstitial"},
     {AFKey::inter_ad_click, AFKey::af_ad_click, "Interstitial"},
     {AFKey::banner_ad, AFKey::af_ad_view, "Banner"},
     {AFKey::banner_ad_click, AFKey::af_ad_click, "Banner"},
     {AFKey::reward_ad, AFKey::af_ad_view, "Rewarded"},
     {AFKey::reward_ad_click, AFKey::af_ad_click, "Rewarded"}}};

// Names without a case here give an empty map, and the event is still sent.
Parameters GeneralParameters(const std::string& eventName) {
    if (eventName == AFKey::app_open)
        return {{"login", "1"}};
    if (eventName == AFKey::af_tutorial_completion)
        return {{AFKey::af_tutorial_completion, ""}};
    if (eventName == AFKey::session_5mins)
        return {{"game_played", "1"}};
    if (eventName == AFKey::af_share)
        return {{AFKey::af_share, ""}};
    return {};
}

}  // namespace

void AppsFlyerManager::Awake() {
    // A second manager removes its own object and leaves the first in place, without starting the
    // SDK again.
    if (instance && instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = this;
    engine().DontDestroyOnLoad(gameObject());
    if (!sdk)
        return;
    sdk->SetDeveloperKey(devKey);
    sdk->SetAppId(appId);
    sdk->Init(devKey, kCallbackObjectName);
}

void AppsFlyerManager::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the manager in use.
    if (instance.Get() == this)
        instance = nullptr;
}

void AppsFlyerManager::Send(const std::string& eventName, const Parameters& values) {
    AppsFlyerManager* manager = instance.Get();
    if (manager && manager->sdk)
        manager->sdk->SendRichEvent(eventName, values);
}

void AppsFlyerManager::AFTrackGeneral(const std::string& eventName) {
    Send(eventName, GeneralParameters(eventName));
}

void AppsFlyerManager::AFTrackScore(std::int64_t score) {
    const std::string value = std::to_string(score);
    if (score < kScoreMilestones.front().from) {
        Send(AFKey::reach_score_less_20, {{AFKey::reach_score_less_20, value}});
        return;
    }
    // Each milestone reached is sent, not just the highest: 120 sends the events for 20, 50 and
    // 100, each with the value 120, and stops at 200.
    for (const ScoreMilestone& milestone : kScoreMilestones) {
        if (score < milestone.from)
            return;
        Send(milestone.event, {{milestone.event, value}});
    }
}

void AppsFlyerManager::AFTrackCharacterUnlock(int charUnlockedAmount) {
    // Only exact counts match: 10 sends an event, 11 sends none.
    switch (charUnlockedAmount) {
        case 5:
            Send(AFKey::character_unlocked_5, {});
            break;
        case 10:
            Send(AFKey::character_unlocked_10, {});
            break;
        case 15:
            Send(AFKey::character_unlocked_15, {});
            break;
        case 20:
            Send(AFKey::character_unlocked_20, {});
            break;
        default:
            break;
    }
}

void AppsFlyerManager::AFTrackAds(const std::string& eventName, const std::string& adType) {
    for (const AdEvent& e : kAdEvents) {
        if (eventName == e.eventName) {
            // The adType argument goes out as the provider, while the format comes from the table:
            // inter_ad is sent as af_ad_view with "Interstitial".
            Send(e.sent, {{AFKey::adProvider, adType}, {AFKey::adType, e.format}});
            return;
        }
    }
    Send(eventName, {});
}
