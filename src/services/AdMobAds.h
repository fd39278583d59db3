#pragma once
#include <memory>
#include <string>

#include "core/AdService.h"
#include "host/Component.h"
#include "services/AdMobSdk.h"

// The first ad network's interstitial and rewarded advertisements: it keeps one of each
// loading or loaded, replaces each after its showing, reports impressions and clicks to
// analytics, and pays a rewarded advertisement only when the reward was earned before it closed.
class AdMobAds : public host::Component, public AdService {
  public:
    static constexpr float kRetrySeconds = 10.0f;

    // Scene settings: the service, the application and ad-unit identifiers and the provider name
    // analytics reports.
    std::shared_ptr<AdMobSdk> sdk;
    std::string appId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string providerName;

    std::unique_ptr<AdMobSdk::InterstitialAd> interstitial;
    std::unique_ptr<AdMobSdk::RewardedAd> rewardedAd;
    bool completeAds = false;
    std::string adsType;

    void Start() override;

    bool IsInterstitialAdReady() const;
    bool IsRewardedAdReady() const;
    void ShowInterstitial();
    void ShowRewardedAd(const std::string& ads);
    void RequestInterstitial();
    void CreateAndLoadRewardedAd();
    AdMobSdk::AdRequest CreateAdRequest() const { return {}; }

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const AdMobSdk::Reward& reward);
    void HandleRewardedAdClosed();

    bool InterstitialReady() const override { return IsInterstitialAdReady(); }
    void PlayInterstitial() override { ShowInterstitial(); }
    bool RewardedReady() const override { return IsRewardedAdReady(); }
    void PlayRewarded(const std::string& kind) override { ShowRewardedAd(kind); }
    std::weak_ptr<const void> LifetimeToken() const override {
        return host::Component::LifetimeToken();
    }

  private:
    // An advertisement is replaced from inside its own events: the old one lives on until the
    // next replacement, so the event that is running never loses its object.
    std::unique_ptr<AdMobSdk::InterstitialAd> retiredInterstitial_;
    std::unique_ptr<AdMobSdk::RewardedAd> retiredRewardedAd_;
};
