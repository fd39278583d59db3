/*
 * Tracks for each placement whether it is loading or ready, and reports changes to the listeners.
 * Load queues a simulated load on the shared screen, and its completion marks the placement ready.
 * Show uses that up, so the placement needs another Load before it can show again.
 */
#include "services/StandInVideoAds.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "services/StandInAds.h"

StandInVideoAds::StandInVideoAds(StandInAds& screen) : screen_(&screen) {}

StandInVideoAds::~StandInVideoAds() {
    // Callbacks handed to the screen capture this object, so queued ones must not remain after it.
    if (StandInAds* screen = screen_.Get())
        screen->Forget(this);
}

// Listeners may leave while they are told.
template <typename Call>
void StandInVideoAds::Tell(const Call& call) {
    // If A and B are registered and A removes B during its call, the copy still lists B, but the
    // lookup passes over it.
    const std::vector<Listener*> listeners = listeners_;
    for (Listener* listener : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            call(*listener);
    }
}

void StandInVideoAds::AddListener(Listener& listener) {
    listeners_.push_back(&listener);
}

void StandInVideoAds::RemoveListener(Listener& listener) {
    std::erase(listeners_, &listener);
}

void StandInVideoAds::Initialize(const std::string& gameId, bool testMode) {
    spdlog::info("advertisement: video network started for game {}{}", gameId,
                 testMode ? " in test mode" : "");
    if (StandInAds* screen = screen_.Get()) {
        for (const std::string& placement : screen->videoPlacements)
            Load(placement);
    }
}

bool StandInVideoAds::IsReady(const std::string& placementId) const {
    auto it = ready_.find(placementId);
    const StandInAds* screen = screen_.Get();
    // The ready flag survives a spell in which nothing is available, so the placement counts as
    // ready again afterwards.
    return it != ready_.end() && it->second && screen && screen->Available();
}

void StandInVideoAds::Show(const std::string& placementId) {
    if (!IsReady(placementId)) {
        Tell([&](Listener& l) { l.OnVideoAdsDidError("placement " + placementId + " not ready"); });
        return;
    }
    // IsReady has already established that the screen exists.
    const bool shown = screen_->Show(this, "Video " + placementId, [this, placementId](bool done) {
        const ShowResult result = done ? ShowResult::Finished : ShowResult::Skipped;
        Tell([&](Listener& l) { l.OnVideoAdsDidFinish(placementId, result); });
    });
    if (!shown)
        return;
    ready_[placementId] = false;
    Tell([&](Listener& l) { l.OnVideoAdsDidStart(placementId); });
}

void StandInVideoAds::Load(const std::string& placementId) {
    // An unknown placement gets a false entry here; a repeated request is ignored.
    if (loading_[placementId] || ready_[placementId])
        return;
    StandInAds* screen = screen_.Get();
    if (!screen)
        return;
    loading_[placementId] = true;
    screen->Load(this, [this, placementId] {
        // Both flags change before the listeners hear of it, so one may call Show straight away.
        loading_[placementId] = false;
        ready_[placementId] = true;
        Tell([&](Listener& l) { l.OnVideoAdsReady(placementId); });
    });
}
