#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "host/Clock.h"
#include "host/Prefab.h"
#include "host/testing/TestWorld.h"
#include "services/AppsFlyerManager.h"
#include "services/StandInAnalytics.h"

namespace {

using Parameters = AnalyticsSdk::Parameters;
using Sent = std::vector<std::pair<std::string, Parameters>>;

struct RecordingSdk : AnalyticsSdk {
    // Each setup call becomes one string led by a word for the call, so comparing a single list
    // checks arguments and order together.
    std::vector<std::string> setup;
    Sent sent;
    void SetDeveloperKey(const std::string& key) override { setup.push_back("key " + key); }
    void SetAppId(const std::string& id) override { setup.push_back("app " + id); }
    void Init(const std::string& key, const std::string& callbacks) override {
        setup.push_back("init " + key + " " + callbacks);
    }
    void SendRichEvent(const std::string& name, const Parameters& values) override {
        sent.emplace_back(name, values);
    }
};

struct Analytics : ::testing::Test {
    Analytics() {
        world.engine().Instantiate(host::Prefab{"AppsFlyerManager", [this](host::GameObject& o) {
                                                    auto& m = o.AddComponent<AppsFlyerManager>();
                                                    // These fields are set after AddComponent returns,
                                                    // yet the first test finds them in the start-up
                                                    // calls, so the manager must not read them while it
                                                    // is being added.
                                                    m.sdk = sdk;
                                                    m.devKey = "devkey0123456789abcdef";
                                                    m.appId = "org.example.umbra";
                                                }});
    }
    Sent Take() { return std::exchange(sdk->sent, {}); }

    std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
    host::testing::TestWorld world;
};

}  // namespace

TEST_F(Analytics, TheFirstManagerStartsTheServiceOnceAndADuplicateGoes) {
    EXPECT_EQ(sdk->setup,
              (std::vector<std::string>{"key devkey0123456789abcdef", "app org.example.umbra",
                                        "init devkey0123456789abcdef AppsFlyerTrackerCallbacks"}));
    AppsFlyerManager* first = AppsFlyerManager::instance.Get();
    auto other = std::make_shared<RecordingSdk>();
    // The second manager gets a recorder of its own, so an empty setup list there shows that the
    // duplicate did not start its service.
    world.engine().Instantiate(host::Prefab{
        "Second", [&](host::GameObject& o) { o.AddComponent<AppsFlyerManager>().sdk = other; }});
    world.Frames(1);
    EXPECT_EQ(AppsFlyerManager::instance.Get(), first);
    EXPECT_TRUE(other->setup.empty());
    EXPECT_EQ(world.engine().Find("Second"), nullptr);
}

TEST_F(Analytics, AScoreSendsEveryMilestoneItReachedEachWithTheScore) {
    struct Case {
        std::int64_t score;
        std::vector<std::string> events;
    };
    // 19 and 20 lie on either side of the lowest milestone. 250 reaches 20, 50, 100 and 200 but
    // not 500, so it sends four events, lowest first; zero and negative scores count as below 20.
    const Case cases[] = {
        {19, {"reach_score_less_20"}},
        {20, {"reach_score_20"}},
        {250, {"reach_score_20", "reach_score_50", "reach_score_100", "reach_score_200"}},
        {500,
         {"reach_score_20", "reach_score_50", "reach_score_100", "reach_score_200",
          "reach_score_500"}},
        {0, {"reach_score_less_20"}},
        {-3, {"reach_score_less_20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        AppsFlyerManager::AFTrackScore(c.score);
        Sent expected;
        // The event name is also the parameter's key, and the value is the score rather than the
        // milestone: 250 sends reach_score_50 with "250".
        for (const std::string& name : c.events)
            expected.emplace_back(name, Parameters{{name, std::to_string(c.score)}});
        EXPECT_EQ(Take(), expected);
    }
}

TEST_F(Analytics, GeneralSkinAndAdvertisementEventsFollowTheirTables) {
    AppsFlyerManager::AFTrackGeneral("app_open");
    AppsFlyerManager::AFTrackGeneral("af_share");
    AppsFlyerManager::AFTrackGeneral("session_5mins");
    // A name outside the table is still sent, under its own name and without parameters.
    AppsFlyerManager::AFTrackGeneral("something_else");
    EXPECT_EQ(Take(), (Sent{{"app_open", {{"login", "1"}}},
                            {"af_share", {{"af_share", ""}}},
                            {"session_5mins", {{"game_played", "1"}}},
                            {"something_else", {}}}));
    // Passing a threshold is not enough, the count must match: 5 and 15 send an event, while 4, 11
    // and 21 send nothing.
    for (int owned : {4, 5, 11, 15, 21})
        AppsFlyerManager::AFTrackCharacterUnlock(owned);
    EXPECT_EQ(Take(), (Sent{{"chracter_unlocked_5", {}}, {"chracter_unlocked_15", {}}}));
    // The name picks both event and type: inter_ad is a view of an Interstitial, banner_ad_click a
    // click on a Banner. The unknown custom_ad keeps its name and loses the provider.
    AppsFlyerManager::AFTrackAds("inter_ad", "GADMAdapterGoogleAdMobAds");
    AppsFlyerManager::AFTrackAds("banner_ad_click", "GADMAdapterGoogleAdMobAds");
    AppsFlyerManager::AFTrackAds("reward_ad", "VideoNet");
    AppsFlyerManager::AFTrackAds("custom_ad", "VideoNet");
    EXPECT_EQ(
        Take(),
        (Sent{{"af_ad_view",
               {{"adProvider", "GADMAdapterGoogleAdMobAds"}, {"adType", "Interstitial"}}},
              {"af_ad_click", {{"adProvider", "GADMAdapterGoogleAdMobAds"}, {"adType", "Banner"}}},
              {"af_ad_view", {{"adProvider", "VideoNet"}, {"adType", "Rewarded"}}},
              {"custom_ad", {}}}));
}

TEST(StandInAnalyticsFile, EachEventIsOneJsonLineWithItsParametersAndTheLocalTime) {
    TempDir dir;
    host::ManualClock clock({2026, 5, 1, 20, 0, 0});
    StandInAnalytics service(dir.path / "events.jsonl", clock);
    service.SendRichEvent("af_share", {{"af_share", ""}});
    // The clock moves only when told to, so the two lines carry exactly 20:00:00 and 20:00:02.
    clock.Advance(2.0);
    service.SendRichEvent("custom", {});
    EXPECT_EQ(
        TempDir::Read(dir.path / "events.jsonl"),
        "{\"name\":\"af_share\",\"params\":{\"af_share\":\"\"},\"time\":\"2026-05-01T20:00:00\"}\n"
        "{\"name\":\"custom\",\"params\":{},\"time\":\"2026-05-01T20:00:02\"}\n");
    EXPECT_EQ(service.Events().size(), 2u);
}

// The service lives as long as the game and a night sends a few events: memory keeps only the
// latest, in order, while the file keeps every one.
TEST(StandInAnalyticsFile, MemoryKeepsOnlyTheLatestEventsAndTheFileKeepsThemAll) {
    TempDir dir;
    host::ManualClock clock({2026, 5, 1, 20, 0, 0});
    StandInAnalytics service(dir.path / "events.jsonl", clock);
    // With a limit of k, events 0 to 3k-1 are sent and 2k to 3k-1 stay in memory, which gives the
    // names expected at the front and the back.
    const std::size_t sent = 3 * StandInAnalytics::kKeptEvents;
    for (std::size_t i = 0; i < sent; ++i)
        service.SendRichEvent("night_" + std::to_string(i), {});
    ASSERT_EQ(service.Events().size(), StandInAnalytics::kKeptEvents);
    EXPECT_EQ(service.Events().front()["name"],
              "night_" + std::to_string(2 * StandInAnalytics::kKeptEvents));
    EXPECT_EQ(service.Events().back()["name"], "night_" + std::to_string(sent - 1));
    const std::string file = TempDir::Read(dir.path / "events.jsonl");
    EXPECT_EQ(static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')), sent);
}
