/*
 * Start registers this object with the SDK, the two Display methods show a placement that is
 * ready, and OnVideoAdsDidFinish closes the cycle. The reward kind travels through adsType, set at
 * the request and read when the showing ends. Without an sdk nothing is registered, ready or
 * shown.
 */
#include "services/VideoAds.h"

#include <spdlog/spdlog.h>

#include "services/AFKey.h"
#include "services/AdRewards.h"
#include "services/AppsFlyerManager.h"

using ShowResult = VideoAdSdk::ShowResult;

void VideoAds::Start() {
    if (!sdk)
        return;
    // Registered before Initialize, so a callback made during initialization already finds this
    // listener.
    sdk->AddListener(*this);
    listening_ = true;
    sdk->Initialize(gameId, testMode);
}

void VideoAds::OnDestroy() {
    // An object destroyed before Start was never registered, so there is nothing to remove.
    if (sdk && listening_)
        sdk->RemoveListener(*this);
    listening_ = false;
}

bool VideoAds::IsVideoInterstitialAdsReady() const {
    return sdk && sdk->IsReady(kInterstitialPlacement);
}

bool VideoAds::IsVideoRewardAdsReady() const {
    return sdk && sdk->IsReady(myPlacementId);
}

void VideoAds::DisplayInterstitialAds() {
    if (!IsVideoInterstitialAdsReady())
        return;
    AppsFlyerManager::AFTrackAds(AFKey::inter_ad, providerName);
    sdk->Show(kInterstitialPlacement);
}

void VideoAds::DisplayRewardedAds(const std::string& ads) {
    // Kept here because the finish callback carries only the placement and the result.
    adsType = ads;
    if (!IsVideoRewardAdsReady())
        return;
    AppsFlyerManager::AFTrackAds(AFKey::reward_ad_click, providerName);
    sdk->Show(myPlacementId);
}

void VideoAds::OnVideoAdsDidFinish(const std::string& placementId, ShowResult showResult) {
    // Runs ahead of the switch, whose early returns would otherwise skip it for failed and skipped
    // showings.
    if (sdk)
        sdk->Load(placementId);
    switch (showResult) {
        case ShowResult::Failed:
            spdlog::info("Failed");
            return;
        case ShowResult::Skipped:
            spdlog::info("Skipped");
            return;
        case ShowResult::Finished:
            break;
    }
    // A finished interstitial gets this far too, and earns nothing.
    if (placementId != myPlacementId)
        return;
    AppsFlyerManager::AFTrackAds(AFKey::reward_ad, providerName);
    AdRewards::Pay(engine(), adsType);
}

void VideoAds::OnVideoAdsReady(const std::string&) {}

void VideoAds::OnVideoAdsDidError(const std::string&) {}

void VideoAds::OnVideoAdsDidStart(const std::string&) {}
