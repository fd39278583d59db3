/*
 * Keeps at most one current banner and reports its loads and clicks. Start and the retry after a
 * failed load both go through RequestBanner, which closes the current banner before creating the
 * next; OnDestroy closes the last one.
 */
#include "services/AdMobBanner.h"

#include <spdlog/spdlog.h>

#include "core/GameManager.h"
#include "host/Engine.h"
#include "host/Platform.h"
#include "services/AFKey.h"
#include "services/AppsFlyerManager.h"

void AdMobBanner::Start() {
    if (!sdk)
        return;
    sdk->Initialize(appId);
    RequestBanner();
}

void AdMobBanner::OnDestroy() {
    CloseBanner();
}

void AdMobBanner::RequestBanner() {
    const GameManager* profile = GameManager::instance.Get();
    // Checked on each request, so a retry that comes due after advertising was turned off creates
    // nothing.
    if (!sdk || !profile || !profile->ads)
        return;
    // A banner that failed to load is still held when its retry runs; it is destroyed here before
    // being replaced.
    CloseBanner();
    bannerView = sdk->CreateBannerView(bannerUnitId, AdMobSdk::AdPosition::Top);
    bannerView->OnAdLoaded.Subscribe([this] { HandleAdLoaded(); });
    bannerView->OnAdFailedToLoad.Subscribe(
        [this](const std::string& message) { HandleAdFailedToLoad(message); });
    bannerView->OnAdOpening.Subscribe([this] { HandleAdOpened(); });
    bannerView->OnAdClosed.Subscribe([this] { HandleAdClosed(); });
    bannerView->OnAdLeavingApplication.Subscribe([this] { HandleAdLeavingApplication(); });
    bannerView->LoadAd({});
}

void AdMobBanner::CloseBanner() {
    if (!bannerView)
        return;
    bannerView->Destroy();
    // The move also leaves bannerView null, so a second close, such as OnDestroy after an explicit
    // CloseBanner, does nothing.
    retiredBanner_ = std::move(bannerView);
}

void AdMobBanner::HandleAdLoaded() {
    AppsFlyerManager::AFTrackAds(AFKey::banner_ad, providerName);
    spdlog::info("HandleAdLoaded event received");
}

void AdMobBanner::HandleAdFailedToLoad(const std::string& message) {
    if (engine().GetPlatform().InternetReachable())
        Invoke("RequestBanner", kRetrySeconds, [this] { RequestBanner(); });
    spdlog::info("HandleFailedToReceiveAd event received with message: {}", message);
}

void AdMobBanner::HandleAdOpened() {
    AppsFlyerManager::AFTrackAds(AFKey::banner_ad_click, providerName);
    spdlog::info("HandleAdOpened event received");
}

void AdMobBanner::HandleAdClosed() {
    spdlog::info("HandleAdClosed event received");
}

void AdMobBanner::HandleAdLeavingApplication() {
    spdlog::info("HandleAdLeavingApplication event received");
}
