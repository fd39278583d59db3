// The profile's side of advertising: which network shows a rewarded advertisement or an
// interstitial, the pacing of interstitials and switching the banner off for good.
#include <spdlog/spdlog.h>

#include "core/BoolPrefs.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "host/GameObject.h"

void GameManager::CloseAds() {
    if (AdBanner* banner = gameObject().GetComponentInChildren<AdBanner>(true))
        banner->CloseBanner();
    ads = false;
    BoolPrefs::SetBool(PrefKeys::Ads, false);
}

void GameManager::WatchAdsReward(const std::string& kind) {
    if (AdService* video = videoAds.Get(); video && video->RewardedReady()) {
        spdlog::info("VideoAds(RewardAds)");
        video->PlayRewarded(kind);
    } else if (AdService* admob = admobAds.Get(); admob && admob->RewardedReady()) {
        spdlog::info("Admob(RewardAds)");
        admob->PlayRewarded(kind);
    }
}

// Pacing counts attempts, not showings: a moment with nothing ready still starts the next wait.
void GameManager::InterstitialAds() {
    if (adTime < kInterstitialPacingSeconds)
        return;
    if (AdService* video = videoAds.Get(); video && video->InterstitialReady()) {
        spdlog::info("VideoAds(Interstitial)");
        video->PlayInterstitial();
    } else if (AdService* admob = admobAds.Get(); admob && admob->InterstitialReady()) {
        spdlog::info("AdMob (Interstitial)");
        admob->PlayInterstitial();
    }
    adTime = 0;
}
