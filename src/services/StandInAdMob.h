#pragma once
#include "host/Object.h"
#include "services/AdMobSdk.h"

class StandInAds;

// The first ad network on the desktop: its interstitials, rewarded advertisements and banner
// load, show and report through the shared stand-in screen. A rewarded advertisement earns its
// reward only when watched to the end, and reports it just before it closes.
class StandInAdMob : public AdMobSdk {
  public:
    explicit StandInAdMob(StandInAds& screen);

    void SetPauseAppWhileShowing(bool) override {}
    void Initialize(const std::string& appId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId,
                                                 AdPosition position) override;

  private:
    host::Ref<StandInAds> screen_;
};
