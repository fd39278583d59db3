#pragma once
#include <memory>
#include <string>

// What the profile asks of an advertising component that shows full-screen advertisements (one
// per ad network): whether an interstitial or a rewarded advertisement is ready, and showing
// one. The components live with the ad services, so the profile knows them only through this.
// The profile holds them weakly, so each names the lifetime it lives by.
class AdService {
  public:
    virtual ~AdService() = default;

    virtual bool InterstitialReady() const = 0;
    virtual void PlayInterstitial() = 0;
    virtual bool RewardedReady() const = 0;
    // `kind` is "Reward" or "Reroll": the event raised when it has been watched to the end.
    virtual void PlayRewarded(const std::string& kind) = 0;

    // Expires when the component is destroyed.
    virtual std::weak_ptr<const void> LifetimeToken() const = 0;
};
