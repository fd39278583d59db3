#pragma once
#include <memory>
#include <string>

#include "core/AdBanner.h"
#include "host/Component.h"
#include "services/AdMobSdk.h"

// The first ad network's banner at the top of the screen, requested when the component starts
// while the profile allows advertising; every load (the service's refreshes too) is reported to
// analytics as an impression. Closing it takes it away.
class AdMobBanner : public host::Component, public AdBanner {
  public:
    static constexpr float kRetrySeconds = 10.0f;

    // Scene settings: the service, the application and banner identifiers and the provider name
    // analytics reports.
    std::shared_ptr<AdMobSdk> sdk;
    std::string appId;
    std::string bannerUnitId;
    std::string providerName;

    std::unique_ptr<AdMobSdk::BannerView> bannerView;

    void Start() override;
    void OnDestroy() override;

    void RequestBanner();
    void CloseBanner() override;

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeavingApplication();

    std::weak_ptr<const void> LifetimeToken() const override {
        return host::Component::LifetimeToken();
    }

  private:
    // A banner replaced from inside its own event lives on until the next replacement.
    std::unique_ptr<AdMobSdk::BannerView> retiredBanner_;
};
