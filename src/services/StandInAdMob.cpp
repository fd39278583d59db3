/*
 * Builds three kinds of advertisement on one template that keeps the loading state and leaves
 * display to the shared StandInAds screen. LoadAd queues a callback there that marks the
 * advertisement loaded, and a successful show uses that load up, so the next show needs another
 * LoadAd. The object's address is its owner key on the screen.
 */
#include "services/StandInAdMob.h"

#include <spdlog/spdlog.h>

#include "host/Object.h"
#include "services/StandInAds.h"

namespace {

// The loading shared by the three kinds: one load at a time, ready until shown.
template <typename Ad>
class Loadable : public Ad {
  public:
    explicit Loadable(host::Ref<StandInAds> screen) : screen_(std::move(screen)) {}
    // The screen's stored callbacks capture `this`, so they are withdrawn before the object goes.
    ~Loadable() override {
        if (StandInAds* screen = screen_.Get())
            screen->Forget(this);
    }
    Loadable(const Loadable&) = delete;
    Loadable& operator=(const Loadable&) = delete;

    void LoadAd(const AdMobSdk::AdRequest&) override {
        if (destroyed_ || loading_)
            return;
        StandInAds* screen = screen_.Get();
        if (!screen)
            return;
        // Set before the call, because Load runs the callback at once while the screen's readiness
        // is Ready, and the callback clears the flag.
        loading_ = true;
        screen->Load(this, [this] {
            loading_ = false;
            loaded_ = true;
            Loaded();
        });
    }

  protected:
    virtual void Loaded() { this->OnAdLoaded.Raise(); }
    // Switching the screen to None makes a loaded advertisement unready without losing its load;
    // leaving None makes it ready again.
    bool Ready() const {
        const StandInAds* screen = screen_.Get();
        return loaded_ && !destroyed_ && screen && screen->Available();
    }
    // Takes the loaded advertisement and puts it on the screen; false when there was none.
    bool ShowOnce(const char* kind, std::function<void(bool)> ended) {
        // Ready has checked that the screen exists, so it can be dereferenced here. Show refuses
        // while another advertisement is up, and the load is then kept for a later try.
        if (!Ready() || !screen_->Show(this, kind, std::move(ended)))
            return false;
        loaded_ = false;
        this->OnAdOpening.Raise();
        return true;
    }
    // Final for this object: later loads are ignored and Ready stays false. An advertisement
    // already on the screen stays there until it is ended, but its closing callback no longer
    // runs.
    void Drop() {
        destroyed_ = true;
        if (StandInAds* screen = screen_.Get())
            screen->Forget(this);
    }

    // The advertisement belongs to the game's component, which may outlive the screen.
    host::Ref<StandInAds> screen_;

  private:
    bool loading_ = false;
    bool loaded_ = false;
    bool destroyed_ = false;
};

class Interstitial : public Loadable<AdMobSdk::InterstitialAd> {
  public:
    using Loadable::Loadable;
    bool IsLoaded() const override { return Ready(); }
    void Show() override {
        ShowOnce("Interstitial", [this](bool) { OnAdClosed.Raise(); });
    }
    void Destroy() override { Drop(); }
};

class Rewarded : public Loadable<AdMobSdk::RewardedAd> {
  public:
    using Loadable::Loadable;
    bool IsLoaded() const override { return Ready(); }
    void Show() override {
        if (!Ready()) {
            OnAdFailedToShow.Raise("not loaded");
            return;
        }
        ShowOnce("Rewarded", [this](bool finished) {
            if (finished)
                OnUserEarnedReward.Raise(AdMobSdk::Reward{"coins", 1});
            OnAdClosed.Raise();
        });
    }
};

// Shown as soon as it has loaded; a tap on the strip opens the advertiser's page.
class Banner : public Loadable<AdMobSdk::BannerView> {
  public:
    using Loadable::Loadable;
    void Destroy() override { Drop(); }

  protected:
    // The strip goes up before OnAdLoaded is raised, so a listener that answers with Destroy takes
    // it down again; in the other order a destroyed banner would appear.
    void Loaded() override {
        if (StandInAds* screen = screen_.Get())
            screen->ShowBanner(this, [this] {
                spdlog::info("advertisement: the banner's page would open now");
                OnAdOpening.Raise();
            });
        OnAdLoaded.Raise();
    }
};

}  // namespace

StandInAdMob::StandInAdMob(StandInAds& screen) : screen_(&screen) {}

void StandInAdMob::Initialize(const std::string& appId) {
    spdlog::info("advertisement: first network started for {}", appId);
}

std::unique_ptr<AdMobSdk::InterstitialAd> StandInAdMob::CreateInterstitialAd(const std::string&) {
    return std::make_unique<Interstitial>(screen_);
}

std::unique_ptr<AdMobSdk::RewardedAd> StandInAdMob::CreateRewardedAd(const std::string&) {
    return std::make_unique<Rewarded>(screen_);
}

std::unique_ptr<AdMobSdk::BannerView> StandInAdMob::CreateBannerView(const std::string&,
                                                                     AdPosition) {
    return std::make_unique<Banner>(screen_);
}
