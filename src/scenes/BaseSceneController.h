#pragma once
#include <cstdint>
#include <vector>

#include "host/Component.h"
#include "host/Object.h"
#include "host/ui/CanvasScaler.h"

namespace zel {
class LeaderboardResult;
}

// Base of every scene's controller. When the scene first runs it registers itself with the
// profile as the active controller, fits the scene's canvases to the screen and calls OnStart.
// The leaderboard callbacks do nothing unless a scene overrides them. When the controller goes
// away while still registered, the registration is cleared, so the profile never calls into a
// scene that is gone.
class BaseSceneController : public host::Component {
  public:
    static constexpr float referenceWidth = 1080.0f;
    static constexpr float referenceHeight = 1920.0f;

    std::vector<host::Ref<host::CanvasScaler>> canvasScalers;

    ~BaseSceneController() override;
    void Start() override;
    void OnDestroy() override;

    virtual void Login() {}
    virtual void LoginSuccessful() {}
    virtual void SetNamePrompt() {}
    virtual void WrongName() {}
    virtual void UpdateHighScoreResponse(std::int64_t /*score*/) {}
    virtual void GetLeaderboardDataResponse(const zel::LeaderboardResult& /*leaderboardResult*/) {}
    virtual void LoginError() {}

  protected:
    virtual void OnStart() = 0;

  private:
    void FitCanvases();
    void Unregister();
};
