#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/Component.h"
#include "host/Object.h"
#include "services/AdMobSdk.h"
#include "services/VideoAdSdk.h"

namespace host {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace host

class StandInAdMob;
class StandInVideoAds;

// The desktop's two ad networks. An advertisement is a full-screen panel over everything with a
// countdown; its close button appears when the countdown ends, and closing then counts as
// watched to the end, while the back key closes it early, as a skip. The game stands still
// behind it (the application is paused while an advertisement covers it) and runs on at the
// speed it had when it closes. Advertisements are ready after a short simulated load; the
// console can make every one ready at once or none at all, and end the one on the screen.
// The banner is a thin strip along the top of the screen.
class StandInAds : public host::Component {
  public:
    enum class Readiness { Simulated, Ready, None };
    using Owner = const void*;

    // Scene settings: the panel, its texts and close button, the banner strip, the timings.
    // Held weakly: the advertisements that ask for them may outlive them while the run ends.
    host::Ref<host::CanvasGroup> canvas_Advertisement;
    host::Ref<host::Text> text_AdKind;
    host::Ref<host::Text> text_Countdown;
    host::Ref<host::GameObject> button_CloseAdvertisement;
    host::Ref<host::CanvasGroup> canvas_Banner;
    float loadSeconds = 1.5f;
    float countdownSeconds = 5.0f;
    // The video network's placements, loaded when it is initialised.
    std::vector<std::string> videoPlacements{"video", "rewardedVideo"};

    StandInAds();

    // Shared with the game's components, which may outlive this one as the run ends.
    std::shared_ptr<AdMobSdk> AdMob();
    std::shared_ptr<VideoAdSdk> Video();

    void Awake() override;
    void Update() override;

    // `ready` completes every load at once, now and from now on; `none` makes nothing ready
    // until the next `ready`; the simulated load is the start.
    void SetReadiness(Readiness readiness);
    Readiness GetReadiness() const { return readiness_; }
    // Ends the advertisement on the screen, watched to the end or skipped; false when none shows.
    bool EndShowing(bool finished);
    // The close button: only there once the countdown has ended.
    void ClickCloseAdvertisement();
    void ClickBanner();
    nlohmann::json Describe() const;

    // For the two networks. A load completes once (after the simulated load, at once when
    // everything is ready, never while nothing is); an owner's loads and showing callback go
    // when it forgets them.
    void Load(Owner owner, std::function<void()> loaded);
    bool Available() const { return readiness_ != Readiness::None; }
    bool IsShowing() const { return showing_.has_value(); }
    // Covers the screen; `ended(finished)` runs after the panel has gone. False while another
    // advertisement shows.
    bool Show(Owner owner, const std::string& kind, std::function<void(bool finished)> ended);
    void ShowBanner(Owner owner, std::function<void()> onTap);
    void HideBanner(Owner owner);
    void Forget(Owner owner);

  private:
    struct PendingLoad {
        Owner owner;
        double readyAtRealSeconds;
        std::function<void()> loaded;
    };
    struct Showing {
        Owner owner;
        std::string kind;
        double startRealSeconds;
        float timeScaleBefore;
        std::function<void(bool)> ended;
    };

    void CompleteLoads(bool everyOne);
    void RefreshPanel();
    double Now() const;

    Readiness readiness_ = Readiness::Simulated;
    std::vector<PendingLoad> pending_;
    std::optional<Showing> showing_;
    Owner bannerOwner_ = nullptr;
    std::function<void()> bannerTap_;
    std::shared_ptr<StandInAdMob> admob_;
    std::shared_ptr<StandInVideoAds> video_;
};
