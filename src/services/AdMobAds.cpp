/*
 * Runs a cycle of load, show and replace for one interstitial and one rewarded advertisement,
 * driven by the SDK's events. Start initializes the SDK and requests both; closing either one
 * requests its successor. A reward passes through two shared fields: ShowRewardedAd stores the
 * kind, the earned event sets a flag, and the close event reads both to decide whether and what to
 * pay. Without an SDK nothing is created, so the readiness checks give false and the show calls
 * show nothing.
 */
#include "services/AdMobAds.h"

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/Platform.h"
#include "services/AFKey.h"
#include "services/AdRewards.h"
#include "services/AppsFlyerManager.h"

void AdMobAds::Start() {
    if (!sdk)
        return;
    sdk->SetPauseAppWhileShowing(true);
    sdk->Initialize(appId);
    RequestInterstitial();
    CreateAndLoadRewardedAd();
}

bool AdMobAds::IsInterstitialAdReady() const {
    return interstitial && interstitial->IsLoaded();
}

bool AdMobAds::IsRewardedAdReady() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

void AdMobAds::ShowInterstitial() {
    if (interstitial)
        interstitial->Show();
}

void AdMobAds::ShowRewardedAd(const std::string& ads) {
    // Stored before showing because the close handler pays by this kind.
    adsType = ads;
    if (rewardedAd)
        rewardedAd->Show();
}

void AdMobAds::RequestInterstitial() {
    if (!sdk)
        return;
    if (interstitial)
        interstitial->Destroy();
    // Frees the advertisement retired the time before, not the one whose close event may be
    // running this method.
    retiredInterstitial_ = std::move(interstitial);
    interstitial = sdk->CreateInterstitialAd(interstitialUnitId);
    // Handlers are attached before LoadAd, so an outcome reported during that call is not missed.
    interstitial->OnAdLoaded.Subscribe([this] { HandleOnAdLoaded(); });
    interstitial->OnAdFailedToLoad.Subscribe(
        [this](const std::string& message) { HandleOnAdFailedToLoad(message); });
    interstitial->OnAdOpening.Subscribe([this] { HandleOnAdOpened(); });
    interstitial->OnAdClosed.Subscribe([this] { HandleOnAdClosed(); });
    interstitial->OnAdLeavingApplication.Subscribe([this] { HandleOnAdLeavingApplication(); });
    interstitial->LoadAd(CreateAdRequest());
}

void AdMobAds::CreateAndLoadRewardedAd() {
    if (!sdk)
        return;
    retiredRewardedAd_ = std::move(rewardedAd);
    rewardedAd = sdk->CreateRewardedAd(rewardedUnitId);
    rewardedAd->OnAdLoaded.Subscribe([this] { HandleRewardedAdLoaded(); });
    rewardedAd->OnAdFailedToLoad.Subscribe(
        [this](const std::string& message) { HandleRewardedAdFailedToLoad(message); });
    rewardedAd->OnAdOpening.Subscribe([this] { HandleRewardedAdOpening(); });
    rewardedAd->OnAdFailedToShow.Subscribe(
        [this](const std::string& message) { HandleRewardedAdFailedToShow(message); });
    rewardedAd->OnUserEarnedReward.Subscribe(
        [this](const AdMobSdk::Reward& reward) { HandleUserEarnedReward(reward); });
    rewardedAd->OnAdClosed.Subscribe([this] { HandleRewardedAdClosed(); });
    rewardedAd->LoadAd(CreateAdRequest());
}

void AdMobAds::HandleOnAdLoaded() {
    spdlog::info("HandleInterstitialLoaded event received");
}

void AdMobAds::HandleOnAdFailedToLoad(const std::string&) {
    // A failed load is tried again after 10 seconds, and a further failure schedules another
    // attempt.
    Invoke("RequestInterstitial", kRetrySeconds, [this] { RequestInterstitial(); });
}

void AdMobAds::HandleOnAdOpened() {
    AppsFlyerManager::AFTrackAds(AFKey::inter_ad, providerName);
    spdlog::info("HandleInterstitialOpened event received");
}

void AdMobAds::HandleOnAdClosed() {
    RequestInterstitial();
    spdlog::info("HandleInterstitialClosed event received");
}

void AdMobAds::HandleOnAdLeavingApplication() {
    AppsFlyerManager::AFTrackAds(AFKey::inter_ad_click, providerName);
    spdlog::info("HandleInterstitialLeftApplication event received");
}

void AdMobAds::HandleRewardedAdLoaded() {
    spdlog::info("HandleRewardedAdLoaded event received");
}

void AdMobAds::HandleRewardedAdFailedToLoad(const std::string&) {
    if (engine().GetPlatform().InternetReachable())
        Invoke("CreateAndLoadRewardedAd", kRetrySeconds, [this] { CreateAndLoadRewardedAd(); });
}

void AdMobAds::HandleRewardedAdOpening() {
    AppsFlyerManager::AFTrackAds(AFKey::reward_ad_click, providerName);
    spdlog::info("HandleRewardedAdOpening event received");
}

void AdMobAds::HandleRewardedAdFailedToShow(const std::string&) {}

void AdMobAds::HandleUserEarnedReward(const AdMobSdk::Reward& reward) {
    // Earning only sets the flag; payment waits for the close event.
    completeAds = true;
    spdlog::info("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type);
}

void AdMobAds::HandleRewardedAdClosed() {
    // The next advertisement starts loading whether or not this one earned its reward.
    CreateAndLoadRewardedAd();
    spdlog::info("HandleRewardedAdClosed event received");
    if (!completeAds)
        return;
    // Cleared before paying, so one earned reward pays once: if the next advertisement is closed
    // early, the flag is still false and its close event returns above.
    completeAds = false;
    AppsFlyerManager::AFTrackAds(AFKey::reward_ad, providerName);
    AdRewards::Pay(engine(), adsType);
}
