#pragma once
#include <memory>
#include <string>

#include "core/AdService.h"
#include "host/Component.h"
#include "services/VideoAdSdk.h"

// The video-ad network's interstitial ("video") and rewarded placements: it shows them when the
// network reports them ready, asks for the next one at the end of every showing, reports
// impressions and clicks to analytics, and pays a rewarded placement only when it finished.
class VideoAds : public host::Component, public AdService, public VideoAdSdk::Listener {
  public:
    static constexpr const char* kInterstitialPlacement = "video";

    // Scene settings: the service, the network's game identifier, the provider name analytics
    // reports.
    std::shared_ptr<VideoAdSdk> sdk;
    std::string adsType;
    std::string gameId;
    std::string myPlacementId = "rewardedVideo";
    bool testMode = false;
    std::string providerName;

    void Start() override;
    void OnDestroy() override;

    bool IsVideoInterstitialAdsReady() const;
    bool IsVideoRewardAdsReady() const;
    void DisplayInterstitialAds();
    void DisplayRewardedAds(const std::string& ads);

    void OnVideoAdsReady(const std::string& placementId) override;
    void OnVideoAdsDidError(const std::string& message) override;
    void OnVideoAdsDidStart(const std::string& placementId) override;
    void OnVideoAdsDidFinish(const std::string& placementId,
                             VideoAdSdk::ShowResult showResult) override;

    bool InterstitialReady() const override { return IsVideoInterstitialAdsReady(); }
    void PlayInterstitial() override { DisplayInterstitialAds(); }
    bool RewardedReady() const override { return IsVideoRewardAdsReady(); }
    void PlayRewarded(const std::string& kind) override { DisplayRewardedAds(kind); }
    std::weak_ptr<const void> LifetimeToken() const override {
        return host::Component::LifetimeToken();
    }

  private:
    bool listening_ = false;
};
