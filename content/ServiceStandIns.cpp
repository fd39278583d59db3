/*
 * Builds desktop replacements for the advertising, analytics and sharing services, and connects
 * the game's own components to them. One StandInAds component serves both ad networks: the
 * builders make its full-screen page and banner strip and store pointers to their widgets on it,
 * then the advertising components under the profile receive its two network interfaces. Analytics
 * goes through the sdk pointer held by AppsFlyerManager, and the console reads the recorded events
 * back through that same pointer. The console finds the ad object by name each time, so it must
 * keep the name it was created with.
 */
#include "content/ServiceStandIns.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/kit/UiKit.h"
#include "core/GameManager.h"
#include "host/Console.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Settings.h"
#include "host/i18n/Localization.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "services/AdMobAds.h"
#include "services/AdMobBanner.h"
#include "services/AppsFlyerAnalytics.h"
#include "services/AppsFlyerManager.h"
#include "services/DesktopShareSheet.h"
#include "services/StandInAds.h"
#include "services/StandInAnalytics.h"
#include "services/VideoAds.h"

namespace {

using host::Engine;
using host::GameObject;
using UiKit::Element;
using Anchor = host::Text::Anchor;

constexpr const char* kStandInAdsName = "StandInAds";
constexpr const char* kAnalyticsName = "AppsFlyerManager";
constexpr const char* kEventsFile = "events.jsonl";
// Over every scene's interface; the advertisement over the banner.
constexpr int kBannerOrder = 900;
constexpr int kAdvertisementOrder = 1000;
// A thin strip above the score board's buttons.
constexpr float kBannerHeight = 36.0f;
constexpr glm::vec4 kAdBack{0.96f, 0.96f, 0.93f, 1.0f};
constexpr glm::vec4 kAdInk{0.12f, 0.12f, 0.16f, 1.0f};
constexpr glm::vec4 kBannerBack{0.9f, 0.9f, 0.86f, 0.92f};

// Components copy these values into their fields while they are being built; nothing here
// refreshes the fields afterwards.
std::string Setting(const std::string& key) {
    return host::Settings::Current().String(key);
}

using host::Term;

// Hides through the group and leaves the object itself active, so showing it again takes only the
// returned group, whose address the callers keep on StandInAds.
host::CanvasGroup& HiddenGroup(GameObject& o) {
    auto& group = o.AddComponent<host::CanvasGroup>();
    group.SetVisible(false);
    return group;
}

// Builds the full-screen page under root and fills in the StandInAds pointers to its group, its
// two changing labels and its close button. The title is fixed and needs no pointer.
void BuildAdvertisement(Engine& e, GameObject& root, StandInAds& ads) {
    GameObject& canvas = UiKit::Canvas(e, "AdvertisementCanvas", kAdvertisementOrder);
    canvas.SetParent(&root);
    GameObject& panel = UiKit::Fill(e, "canvas_Advertisement", canvas);
    UiKit::Picture(panel, "", kAdBack);
    ads.canvas_Advertisement = &HiddenGroup(panel);
    UiKit::Label(e, Element(e, "AdTitle", panel, 0, 640, 1080, 160), "Text",
                 Term("ui_advertisement"), 96, Anchor::MiddleCenter, kAdInk);
    // This label and the countdown start empty; the stored pointers are how the component reaches
    // them to set their text.
    ads.text_AdKind = &UiKit::Label(e, Element(e, "text_AdKind", panel, 0, 820, 1080, 80), "Text",
                                    "", 44, Anchor::MiddleCenter, kAdInk);
    ads.text_Countdown = &UiKit::Label(e, Element(e, "text_Countdown", panel, 0, 980, 1080, 100),
                                       "Text", "", 56, Anchor::MiddleCenter, kAdInk);
    // The click handler outlives this call, so it holds its own copy of the pointer. The button
    // sits under the same root as the component, which ties their lifetimes together.
    StandInAds* network = &ads;
    // Centred under the 1080-wide labels: 290 on the left plus a width of 500 leaves 290 on the
    // right.
    host::Button& close =
        UiKit::TextButton(e, panel, "ClickCloseAdvertisement", Term("ui_close"), 290, 1300, 500,
                          140, [network] { network->ClickCloseAdvertisement(); });
    // The page starts with no way to close it. The game object is stored, not the button, because
    // activation is switched on the object.
    close.gameObject().SetActive(false);
    ads.button_CloseAdvertisement = &close.gameObject();
}

void BuildBanner(Engine& e, GameObject& root, StandInAds& ads) {
    GameObject& canvas = UiKit::Canvas(e, "BannerCanvas", kBannerOrder);
    canvas.SetParent(&root);
    GameObject& strip = Element(e, "canvas_Banner", canvas, 0, 0, 1080, kBannerHeight);
    UiKit::Picture(strip, "", kBannerBack);
    UiKit::Label(e, strip, "Text", Term("ui_advertisement"), 24, Anchor::MiddleCenter, kAdInk);
    StandInAds* network = &ads;
    // The button goes on the strip itself, so its full 1080 by 36 area takes the click, not just
    // the label.
    strip.AddComponent<host::Button>().onClick.AddListener([network] { network->ClickBanner(); });
    ads.canvas_Banner = &HiddenGroup(strip);
}

// Relies on Instantiate running the build callback before it returns: the callback writes to the
// local pointer by reference, and that pointer is dereferenced straight afterwards.
StandInAds& CreateAdNetworks(Engine& engine) {
    StandInAds* made = nullptr;
    engine.Instantiate(host::Prefab{kStandInAdsName, [&made](GameObject& root) {
                                        made = &root.AddComponent<StandInAds>();
                                        BuildAdvertisement(root.engine(), root, *made);
                                        BuildBanner(root.engine(), root, *made);
                                    }});
    return *made;
}

// On a child of the profile, where the profile finds its banner.
void CreateAdComponents(Engine& engine, GameManager& profile, StandInAds& networks) {
    // The callback captures everything by reference, including the parameters, so it too must run
    // inside this call. The last argument makes the new object a child of the profile.
    engine.Instantiate(host::Prefab{"Advertising",
                                    [&](GameObject& root) {
                                        auto& admob = root.AddComponent<AdMobAds>();
                                        // The interstitial and rewarded component and the banner
                                        // below share one network interface, while the video
                                        // component gets the other; all of them lead back to the
                                        // same StandInAds.
                                        admob.sdk = networks.AdMob();
                                        admob.appId = Setting("ads.admobAppId");
                                        admob.interstitialUnitId =
                                            Setting("ads.admobInterstitialUnit");
                                        admob.rewardedUnitId = Setting("ads.admobRewardedUnit");
                                        admob.providerName = Setting("ads.admobProviderName");
                                        auto& banner = root.AddComponent<AdMobBanner>();
                                        banner.sdk = networks.AdMob();
                                        // Taken from the component above, not read again, so both
                                        // use one application identifier; the provider name is
                                        // handled the same way.
                                        banner.appId = admob.appId;
                                        banner.bannerUnitId = Setting("ads.admobBannerUnit");
                                        banner.providerName = admob.providerName;
                                        auto& video = root.AddComponent<VideoAds>();
                                        video.sdk = networks.Video();
                                        video.gameId = Setting("ads.videoGameId");
                                        video.testMode = host::Settings::Current().Bool(
                                            "ads.videoTestMode", false);
                                        video.providerName = Setting("ads.videoProviderName");
                                        // The profile gets plain addresses of components living on
                                        // its own child object, so these stay usable only as long
                                        // as that child does.
                                        profile.admobAds = &admob;
                                        profile.admobBanner = &banner;
                                        profile.videoAds = &video;
                                    }},
                       &profile.gameObject());
}

void CreateAnalytics(Engine& engine, const GameContext& context) {
    // An empty data folder is passed on as an empty path. Joining it anyway would give the
    // relative path "events.jsonl", which would point into whatever the working directory is.
    const auto file = context.dataDir.empty() ? context.dataDir : context.dataDir / kEventsFile;
    engine.Instantiate(host::Prefab{kAnalyticsName, [&](GameObject& root) {
                                        auto& manager = root.AddComponent<AppsFlyerManager>();
                                        // Events() casts this pointer back to StandInAnalytics;
                                        // with another implementation here the `events` command
                                        // would list nothing.
                                        manager.sdk = std::make_shared<StandInAnalytics>(
                                            file, engine.GetClock());
                                        manager.devKey = Setting("analytics.devKey");
                                        manager.appId = Setting("analytics.appId");
                                    }});
}

// For console commands that cannot work without the networks. A missing object and an object
// lacking the component end in the same error.
StandInAds& NetworksOrFail(Engine& engine) {
    GameObject* root = engine.Find(kStandInAdsName);
    StandInAds* ads = root ? root->GetComponent<StandInAds>() : nullptr;
    if (!ads)
        throw host::ConsoleError("no stand-in ad networks");
    return *ads;
}

// The networks are looked up before the word is examined, so without them even an unknown word
// reports the missing networks and not the usage.
void AdsCommand(Engine& engine, const host::Console::Args& a) {
    const char* usage = "usage: ads ready|none|finish|skip";
    if (a.size() != 1)
        throw host::ConsoleError(usage);
    StandInAds& ads = NetworksOrFail(engine);
    if (a[0] == "ready") {
        ads.SetReadiness(StandInAds::Readiness::Ready);
    } else if (a[0] == "none") {
        ads.SetReadiness(StandInAds::Readiness::None);
    } else if (a[0] == "finish" || a[0] == "skip") {
        // One call covers both words: "finish" passes true and "skip" passes false. A false result
        // means there was no advertisement to end, which becomes the error below.
        if (!ads.EndShowing(a[0] == "finish"))
            throw host::ConsoleError("ads: no advertisement is showing");
    } else {
        throw host::ConsoleError(usage);
    }
}

// Yields an empty array, not an error, when there is no manager, when its sdk is null or when the
// sdk is of another type; the cast gives null in the last two cases.
nlohmann::json Events() {
    const AppsFlyerManager* manager = AppsFlyerManager::instance.Get();
    const auto* service =
        manager ? dynamic_cast<const StandInAnalytics*>(manager->sdk.get()) : nullptr;
    nlohmann::json events = nlohmann::json::array();
    if (service) {
        for (const nlohmann::json& event : service->Events())
            events.push_back(event);
    }
    return events;
}

}  // namespace

// The networks must exist before the advertising components that take their interfaces. Without a
// profile, those components and the profile's analytics are left out, but the networks, the
// analytics manager and the share sheet are still made.
void CreateServiceStandIns(host::Engine& engine, const GameContext& context) {
    CreateAnalytics(engine, context);
    StandInAds& networks = CreateAdNetworks(engine);
    if (GameManager* profile = GameManager::instance.Get()) {
        profile->analytics = std::make_shared<AppsFlyerAnalytics>();
        CreateAdComponents(engine, *profile, networks);
    }
    GameObject& share = engine.CreateObject("ShareSheet");
    share.AddComponent<DesktopShareSheet>();
    // The object hangs under no persistent parent, so it has to be marked itself to outlast the
    // first scene load.
    engine.DontDestroyOnLoad(share);
}

void RegisterServiceConsole(host::Console& console, host::Engine& engine) {
    console.AddCommand("ads", [&engine](const host::Console::Args& a) { AdsCommand(engine, a); });
    console.AddCommand("events", [&console](const host::Console::Args& a) {
        if (!a.empty())
            throw host::ConsoleError("usage: events");
        console.Print({{"events", Events()}});
    });
    console.AddDumpSection("ads", [&engine]() -> nlohmann::json {
        // Missing networks give null here, where the `ads` command throws, so the rest of a dump
        // is unaffected.
        GameObject* root = engine.Find(kStandInAdsName);
        const StandInAds* ads = root ? root->GetComponent<StandInAds>() : nullptr;
        return ads ? ads->Describe() : nlohmann::json(nullptr);
    });
}
