/*
 * Exercises advertising through the profile: which network serves a request, when an interstitial
 * may run, when a reward is paid and what analytics hears. The fixture connects AdMobAds,
 * AdMobBanner and VideoAds to the simulated networks of StandInAds, and a test ends a showing by
 * its close button or by EndShowing. Payment arrives through the static events RewardAds and
 * RerollAds, which the fixture counts. Start must run before the networks or the profile are
 * touched, and advertising can be switched off only before the profile is created.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "host/Prefab.h"
#include "host/i18n/Culture.h"
#include "host/prefs/Prefs.h"
#include "host/prefs/PrefsStore.h"
#include "host/testing/TestWorld.h"
#include "services/AdMobAds.h"
#include "services/AdMobBanner.h"
#include "services/AppsFlyerManager.h"
#include "services/StandInAds.h"
#include "services/VideoAds.h"

namespace {

using Readiness = StandInAds::Readiness;

// What analytics heard: the event name with the format and provider of advertisement events.
struct HeardSdk : AnalyticsSdk {
    std::vector<std::string> heard;
    void SetDeveloperKey(const std::string&) override {}
    void SetAppId(const std::string&) override {}
    void Init(const std::string&, const std::string&) override {}
    // Joins the values without their keys, giving lines such as "af_ad_view VideoNet
    // Interstitial".
    void SendRichEvent(const std::string& name, const Parameters& values) override {
        std::string line = name;
        for (const auto& [key, value] : values)
            line += " " + value;
        heard.push_back(line);
    }
};

// The profile with its three advertising components on both stand-in networks, and analytics.
struct Ads : ::testing::Test {
    // The events are static and the handlers capture this fixture, so handlers left behind would
    // be called on a destroyed object by a later test.
    ~Ads() override {
        GameManager::RewardAds.Unsubscribe(rewardId);
        GameManager::RerollAds.Unsubscribe(rerollId);
    }

    void Start(bool advertisingOn = true) {
        if (!advertisingOn)
            host::Prefs::SetInt("Ads", 0);
        host::Engine& e = world.engine();
        // The order matters: Dress takes its SDKs from networks, so the networks must be created
        // before the profile.
        e.Instantiate(host::Prefab{"Analytics", [this](host::GameObject& o) {
                                       o.AddComponent<AppsFlyerManager>().sdk = analytics;
                                   }});
        e.Instantiate(host::Prefab{
            "Networks", [this](host::GameObject& o) { networks = &o.AddComponent<StandInAds>(); }});
        e.Instantiate(host::Prefab{"Profile", [this](host::GameObject& o) {
                                       // Assigned before Dress runs, because Dress stores the
                                       // three components in the profile.
                                       profile = &o.AddComponent<GameManager>();
                                       Dress(o.engine().CreateObject("Advertising", &o));
                                   }});
        world.Frames(1);
        rewardId = GameManager::RewardAds.Subscribe([this] { Raised(rewards); });
        rerollId = GameManager::RerollAds.Subscribe([this] { Raised(rerolls); });
    }
    // Rewarded advertisements and the banner share one AdMob network and provider name, so
    // analytics lines tell them apart by their format.
    void Dress(host::GameObject& o) {
        auto& admob = o.AddComponent<AdMobAds>();
        admob.sdk = networks->AdMob();
        admob.providerName = "GADMAdapterGoogleAdMobAds";
        auto& banner = o.AddComponent<AdMobBanner>();
        banner.sdk = networks->AdMob();
        banner.providerName = admob.providerName;
        auto& video = o.AddComponent<VideoAds>();
        video.sdk = networks->Video();
        video.providerName = "VideoNet";
        profile->admobAds = &admob;
        profile->admobBanner = &banner;
        profile->videoAds = &video;
    }
    // Notes the time scale at the moment of the event, which shows whether the game was back at
    // speed before the reward was handed out.
    void Raised(int& count) {
        ++count;
        timeScaleAtRaise = world.engine().time.timeScale;
    }
    // The network reports null when nothing is showing, which becomes an empty string here.
    std::string Showing() const {
        const nlohmann::json showing = networks->Describe()["showing"];
        return showing.is_null() ? "" : showing.get<std::string>();
    }
    // Hands over the lines and leaves the list empty, so each call returns just what was heard
    // since the one before.
    std::vector<std::string> Heard() { return std::exchange(analytics->heard, {}); }

    host::PrefsStore store;
    host::Prefs::Use useStore{store};
    host::Culture culture{"en_US"};
    host::Culture::Use useCulture{culture};
    host::testing::TestWorld world;
    std::shared_ptr<HeardSdk> analytics = std::make_shared<HeardSdk>();
    StandInAds* networks = nullptr;
    GameManager* profile = nullptr;
    int rewards = 0;
    int rerolls = 0;
    // Starts at a value no test expects, so an event that never came cannot pass for one raised at
    // full speed.
    float timeScaleAtRaise = -1.0f;
    host::Event<>::Id rewardId = 0;
    host::Event<>::Id rerollId = 0;
};

}  // namespace

TEST_F(Ads, TheVideoNetworkIsPreferredAndAdMobStandsInForIt) {
    Start();
    networks->SetReadiness(Readiness::Ready);
    profile->WatchAdsReward("Reward");
    EXPECT_EQ(Showing(), "Video rewardedVideo");
    networks->EndShowing(true);
    // Without the video component the same request has to fall through to AdMob.
    profile->videoAds = nullptr;
    profile->WatchAdsReward("Reward");
    EXPECT_EQ(Showing(), "Rewarded");
    networks->EndShowing(true);
    // One reward from each network, and none of them counted as a reroll.
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(rerolls, 0);
}

TEST_F(Ads, InterstitialsWaitFor120SecondsOfGameTimeSinceTheLastAttempt) {
    struct Case {
        float adTime;
        Readiness readiness;
        const char* shown;
        float adTimeAfter;
    };
    Start();
    // At 119.9 nothing is tried and the time is kept. At 130 with nothing ready the attempt fails
    // but still sets the time to 0, so the wait begins again. The cases can share one profile
    // because only the last one leaves an advertisement showing.
    for (const Case& c :
         {Case{119.9f, Readiness::Ready, "", 119.9f}, Case{130.0f, Readiness::None, "", 0.0f},
          Case{130.0f, Readiness::Ready, "Video video", 0.0f}}) {
        SCOPED_TRACE(c.adTime);
        networks->SetReadiness(c.readiness);
        profile->adTime = c.adTime;
        profile->InterstitialAds();
        EXPECT_EQ(Showing(), c.shown);
        EXPECT_FLOAT_EQ(profile->adTime, c.adTimeAfter);
    }
    networks->EndShowing(true);
    EXPECT_EQ(rewards + rerolls, 0) << "an interstitial pays nothing";
    EXPECT_EQ(Heard().back(), "af_ad_view VideoNet Interstitial");
}

TEST_F(Ads, ARerollWatchedThroughAdMobIsHeardOnceAfterItClosesAtFullSpeed) {
    Start();
    networks->SetReadiness(Readiness::Ready);
    // Drops what was heard during start-up, so the comparison at the end covers this advertisement
    // alone.
    Heard();
    profile->videoAds = nullptr;
    // A slowed game shows that closing leads to full speed, 1.0, and not back to the 0.25 from
    // before.
    world.engine().time.timeScale = 0.25f;
    profile->WatchAdsReward("Reroll");
    EXPECT_EQ(world.engine().time.timeScale, 0.0f) << "the game stands still behind it";
    // The countdown to the close button goes on although the time scale is 0, and six seconds are
    // enough for it to end.
    world.Seconds(6.0);
    // Having been watched long enough is not sufficient; the reroll is paid on closing.
    EXPECT_EQ(rerolls, 0);
    networks->ClickCloseAdvertisement();
    EXPECT_EQ(rerolls, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(timeScaleAtRaise, 1.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"af_ad_click GADMAdapterGoogleAdMobAds Rewarded",
                                                 "af_ad_view GADMAdapterGoogleAdMobAds Rewarded"}));
}

TEST_F(Ads, ARewardedAdvertisementClosedEarlyIsNeitherPaidNorCountedAsViewed) {
    Start();
    networks->SetReadiness(Readiness::Ready);
    // The video network has to come first, since the second pass removes it from the profile for
    // good.
    for (const bool video : {true, false}) {
        SCOPED_TRACE(video ? "video network" : "AdMob");
        Heard();
        if (!video)
            profile->videoAds = nullptr;
        world.engine().time.timeScale = 1.0f;
        profile->WatchAdsReward("Reward");
        world.Seconds(2.0);
        networks->ClickCloseAdvertisement();
        EXPECT_FALSE(Showing().empty()) << "no close button before the countdown ends";
        // Ends the showing as not watched to its end, which must set the game going again without
        // paying.
        networks->EndShowing(false);
        EXPECT_EQ(rewards, 0);
        EXPECT_EQ(world.engine().time.timeScale, 1.0f);
        const std::string provider = video ? "VideoNet" : "GADMAdapterGoogleAdMobAds";
        // The request was already reported as a click; the view that would follow a full showing
        // must be absent.
        EXPECT_EQ(Heard(), std::vector<std::string>{"af_ad_click " + provider + " Rewarded"});
        EXPECT_TRUE(profile->GetAdsStatus());
    }
}

TEST_F(Ads, WithAdvertisingOffNoBannerIsShownOrReported) {
    Start(false);
    networks->SetReadiness(Readiness::Ready);
    world.Frames(2);
    EXPECT_EQ(networks->Describe()["banner"], false);
    // Other events may be heard at start-up, so each line is searched for the banner format
    // instead of expecting an empty list.
    for (const std::string& event : Heard())
        EXPECT_EQ(event.find("Banner"), std::string::npos) << event;
}

TEST_F(Ads, TheBannerShowsOnceLoadedAndClosingAdvertisingRemovesItForGood) {
    Start();
    EXPECT_EQ(networks->Describe()["banner"], false) << "still loading";
    world.Seconds(2.0);
    EXPECT_EQ(networks->Describe()["banner"], true);
    // Two seconds with the banner loaded and showing give a single view, not one for each frame.
    EXPECT_EQ(Heard(), std::vector<std::string>{"af_ad_view GADMAdapterGoogleAdMobAds Banner"});
    profile->CloseAds();
    EXPECT_EQ(networks->Describe()["banner"], false);
    EXPECT_FALSE(profile->GetAdsStatus());
    // The default of 1 would be returned if nothing had been stored, so reading 0 proves that the
    // choice was saved.
    EXPECT_EQ(host::Prefs::GetInt("Ads", 1), 0);
    // Leaves far more time than the first load took, so a banner that loaded again would be
    // noticed.
    world.Seconds(12.0);
    EXPECT_EQ(networks->Describe()["banner"], false);
}
