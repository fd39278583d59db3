#pragma once
#include <map>
#include <vector>

#include "host/Object.h"
#include "services/VideoAdSdk.h"

class StandInAds;

// The video-ad network on the desktop: its placements load when it is initialised and after
// every showing, and show on the shared stand-in screen; a showing finishes when watched to the
// end and is skipped when closed early.
class StandInVideoAds : public VideoAdSdk {
  public:
    explicit StandInVideoAds(StandInAds& screen);
    ~StandInVideoAds() override;
    StandInVideoAds(const StandInVideoAds&) = delete;
    StandInVideoAds& operator=(const StandInVideoAds&) = delete;

    void AddListener(Listener& listener) override;
    void RemoveListener(Listener& listener) override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;
    void Load(const std::string& placementId) override;

  private:
    template <typename Call>
    void Tell(const Call& call);

    // The game's component keeps this network after the screen has gone as the run ends.
    host::Ref<StandInAds> screen_;
    std::vector<Listener*> listeners_;
    std::map<std::string, bool> ready_;
    std::map<std::string, bool> loading_;
};
