#pragma once
#include <string>

// The second ad network's SDK as the game calls it: placements by name that load, report when
// they are ready and show once; the end of every showing goes to the registered listeners with
// its result. Listeners are called on the main thread.
class VideoAdSdk {
  public:
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnVideoAdsReady(const std::string& placementId) = 0;
        virtual void OnVideoAdsDidError(const std::string& message) = 0;
        virtual void OnVideoAdsDidStart(const std::string& placementId) = 0;
        virtual void OnVideoAdsDidFinish(const std::string& placementId, ShowResult showResult) = 0;
    };

    virtual ~VideoAdSdk() = default;

    // A listener stays registered until it is removed; it must be removed before it goes.
    virtual void AddListener(Listener& listener) = 0;
    virtual void RemoveListener(Listener& listener) = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId) = 0;
    virtual void Load(const std::string& placementId) = 0;
};
