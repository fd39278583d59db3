#pragma once
#include <memory>
#include <string>

#include "host/Event.h"

// The banner, interstitial and rewarded advertisements of the first ad network, as the game
// calls its SDK. Each advertisement is an object of its own that loads, shows once and reports
// through its events; the game replaces it after a showing. Events arrive on the main thread.
class AdMobSdk {
  public:
    // A plain request: no keywords, test devices or other options.
    struct AdRequest {};
    struct Reward {
        std::string type;
        double amount = 0;
    };
    // The SDK's standard banner size is the only one the game asks for.
    enum class AdPosition { Top };

    class InterstitialAd {
      public:
        virtual ~InterstitialAd() = default;
        virtual void LoadAd(const AdRequest& request) = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;
        virtual void Destroy() = 0;

        host::Event<> OnAdLoaded;
        host::Event<const std::string&> OnAdFailedToLoad;
        host::Event<> OnAdOpening;
        host::Event<> OnAdClosed;
        host::Event<> OnAdLeavingApplication;
    };

    class RewardedAd {
      public:
        virtual ~RewardedAd() = default;
        virtual void LoadAd(const AdRequest& request) = 0;
        virtual bool IsLoaded() const = 0;
        virtual void Show() = 0;

        host::Event<> OnAdLoaded;
        host::Event<const std::string&> OnAdFailedToLoad;
        host::Event<> OnAdOpening;
        host::Event<const std::string&> OnAdFailedToShow;
        // Before OnAdClosed, when the player has watched long enough for the reward.
        host::Event<const Reward&> OnUserEarnedReward;
        host::Event<> OnAdClosed;
    };

    class BannerView {
      public:
        virtual ~BannerView() = default;
        virtual void LoadAd(const AdRequest& request) = 0;
        virtual void Destroy() = 0;

        // Also after each of the service's own refreshes.
        host::Event<> OnAdLoaded;
        host::Event<const std::string&> OnAdFailedToLoad;
        host::Event<> OnAdOpening;
        host::Event<> OnAdClosed;
        host::Event<> OnAdLeavingApplication;
    };

    virtual ~AdMobSdk() = default;

    // Whether the application is paused while an advertisement covers it.
    virtual void SetPauseAppWhileShowing(bool pause) = 0;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId,
                                                         AdPosition position) = 0;
};
