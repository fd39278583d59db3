/*
 * Runs one advertisement screen for both networks: a queue of loads, at most one showing and one
 * banner slot, each tagged with its owner. Show freezes the game, and EndShowing restores its
 * speed before telling the owner. RefreshPanel derives what is visible from these fields after a
 * showing or banner changes, and Update repeats it so the countdown moves. Timing uses unscaled
 * time, since a showing sets the time scale to zero.
 */
#include "services/StandInAds.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Input.h"
#include "host/i18n/Culture.h"
#include "host/i18n/Localization.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Text.h"
#include "services/StandInAdMob.h"
#include "services/StandInVideoAds.h"

namespace {
const char* ReadinessName(StandInAds::Readiness r) {
    switch (r) {
        case StandInAds::Readiness::Simulated:
            return "simulated";
        case StandInAds::Readiness::Ready:
            return "ready";
        case StandInAds::Readiness::None:
            return "none";
    }
    return "simulated";
}
// What the player reads for an advertisement of a kind; the kind itself names the network's
// placement for logs and the console.
const char* KindTerm(const std::string& kind) {
    // The search is case-sensitive, so "Rewarded" needs its own test, while "rewardedVideo" is
    // found by the search; "video" gets the break text.
    const bool rewarded = kind == "Rewarded" || kind.find("rewarded") != std::string::npos;
    return rewarded ? "ui_advertisement_reward" : "ui_advertisement_break";
}

// Frames add up to a hair under a whole second; that hair must not show as one more second.
int WholeSecondsLeft(double left) {
    constexpr double kFrameSlack = 1e-3;
    // 4.0004 seconds left gives 4 instead of 5, while 3.2 still rounds up to 4.
    return static_cast<int>(std::ceil(left - kFrameSlack));
}
}  // namespace

StandInAds::StandInAds()
    : admob_(std::make_shared<StandInAdMob>(*this)),
      video_(std::make_shared<StandInVideoAds>(*this)) {}

std::shared_ptr<AdMobSdk> StandInAds::AdMob() {
    return admob_;
}

std::shared_ptr<VideoAdSdk> StandInAds::Video() {
    return video_;
}

void StandInAds::Awake() {
    engine().DontDestroyOnLoad(gameObject());
    RefreshPanel();
}

double StandInAds::Now() const {
    return engine().time.unscaledTime;
}

// The game's own release handling may set the time scale while an advertisement covers it; the
// game stays paused behind it all the same.
void StandInAds::Update() {
    if (showing_)
        engine().time.timeScale = 0;
    // Ready completes loads as they are queued and None holds them back, so Simulated alone needs
    // checking each frame.
    if (readiness_ == Readiness::Simulated)
        CompleteLoads(false);
    // `showing_` is tested first, so the back key is not taken from the game when no advertisement
    // shows.
    if (showing_ && engine().GetInput().TakeBackKeyDown())
        EndShowing(false);
    RefreshPanel();
}

void StandInAds::SetReadiness(Readiness readiness) {
    // Loads waiting under None stay queued with their ready times, so after a return to Simulated
    // the overdue ones complete on the next Update.
    readiness_ = readiness;
    if (readiness_ == Readiness::Ready)
        CompleteLoads(true);
}

// Each completion may start new loads; those wait for the next pass.
void StandInAds::CompleteLoads(bool everyOne) {
    // Due loads are moved out before their callbacks run, because a callback may call Load and
    // change pending_ during the pass. In Ready, such a new load completes inside that nested Load
    // call.
    std::vector<PendingLoad> due;
    const double now = Now();
    std::erase_if(pending_, [&](PendingLoad& load) {
        if (!everyOne && load.readyAtRealSeconds > now)
            return false;
        due.push_back(std::move(load));
        return true;
    });
    for (PendingLoad& load : due)
        load.loaded();
}

void StandInAds::Load(Owner owner, std::function<void()> loaded) {
    pending_.push_back({owner, Now() + loadSeconds, std::move(loaded)});
    if (readiness_ == Readiness::Ready)
        CompleteLoads(true);
}

bool StandInAds::Show(Owner owner, const std::string& kind,
                      std::function<void(bool finished)> ended) {
    // On refusal `ended` is dropped without being called; the false result is the caller's one
    // answer.
    if (showing_)
        return false;
    // The time scale is read here, before the next line zeroes it, so that EndShowing can put it
    // back.
    showing_ = Showing{owner, kind, Now(), engine().time.timeScale, std::move(ended)};
    engine().time.timeScale = 0;
    spdlog::info("advertisement: {} shows", kind);
    RefreshPanel();
    return true;
}

bool StandInAds::EndShowing(bool finished) {
    if (!showing_)
        return false;
    // Moved out and cleared first, so `ended` finds the screen free and may call Show again.
    Showing ending = std::move(*showing_);
    showing_.reset();
    engine().time.timeScale = ending.timeScaleBefore;
    spdlog::info("advertisement: {} {}", ending.kind, finished ? "watched to the end" : "skipped");
    RefreshPanel();
    if (ending.ended)
        ending.ended(finished);
    return true;
}

void StandInAds::ClickCloseAdvertisement() {
    if (showing_ && Now() - showing_->startRealSeconds >= countdownSeconds)
        EndShowing(true);
}

void StandInAds::ShowBanner(Owner owner, std::function<void()> onTap) {
    // There is one banner slot: a new owner replaces the last without telling it, and the last
    // owner's later HideBanner is ignored.
    bannerOwner_ = owner;
    bannerTap_ = std::move(onTap);
    RefreshPanel();
}

void StandInAds::HideBanner(Owner owner) {
    if (bannerOwner_ != owner)
        return;
    bannerOwner_ = nullptr;
    bannerTap_ = nullptr;
    RefreshPanel();
}

void StandInAds::ClickBanner() {
    if (bannerTap_) {
        // Runs a copy, because the tap may hide or replace the banner and so destroy bannerTap_
        // during the call.
        std::function<void()> tap = bannerTap_;
        tap();
    }
}

void StandInAds::Forget(Owner owner) {
    std::erase_if(pending_, [owner](const PendingLoad& load) { return load.owner == owner; });
    // Just the callback goes; the panel stays until EndShowing, which still restores the game's
    // speed.
    if (showing_ && showing_->owner == owner)
        showing_->ended = nullptr;
    HideBanner(owner);
}

void StandInAds::RefreshPanel() {
    if (host::CanvasGroup* banner = canvas_Banner.Get())
        banner->SetVisible(bannerOwner_ != nullptr);
    if (host::CanvasGroup* panel = canvas_Advertisement.Get())
        panel->SetVisible(showing_.has_value());
    if (!showing_)
        return;
    // With a countdown of 5 begun at 10, time 12 leaves 3. At 15 nothing is left: the text empties
    // and the close button appears, just when ClickCloseAdvertisement begins to accept clicks.
    const double left = countdownSeconds - (Now() - showing_->startRealSeconds);
    if (host::Text* kind = text_AdKind.Get())
        kind->text = host::Localization::Current().Text(KindTerm(showing_->kind));
    if (host::Text* countdown = text_Countdown.Get()) {
        countdown->text =
            left > 0.0
                ? host::Localization::Current().Format(
                      "ui_advertisement_closes",
                      {host::Culture::Current().FormatN0(std::int64_t{WholeSecondsLeft(left)})})
                : std::string();
    }
    if (host::GameObject* close = button_CloseAdvertisement.Get())
        close->SetActive(left <= 0.0);
}

nlohmann::json StandInAds::Describe() const {
    nlohmann::json d = {{"readiness", ReadinessName(readiness_)},
                        {"banner", bannerOwner_ != nullptr},
                        {"showing", nullptr}};
    if (showing_) {
        d["showing"] = showing_->kind;
        // The same test as in ClickCloseAdvertisement, so it tells whether a click would close the
        // advertisement now; the key is absent when none shows.
        d["closeButton"] = Now() - showing_->startRealSeconds >= countdownSeconds;
    }
    return d;
}
