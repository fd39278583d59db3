#pragma once
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ProfileListener.h"
#include "host/Component.h"
#include "host/Object.h"
#include "host/ReferenceScreen.h"
#include "host/ui/CanvasScaler.h"

// Base of every scene's controller. When the scene first runs it registers itself with the
// profile as the active controller, fits the scene's canvases to the screen and calls OnStart.
// It is the profile's listener, so the leaderboard callbacks reach it; they do nothing unless a
// scene overrides them. When the controller goes away while still registered, the registration
// is cleared, so the profile never calls into a scene that is gone.
class BaseSceneController : public host::Component, public ProfileListener {
  public:
    static constexpr float referenceWidth = host::kReferenceScreen.x;
    static constexpr float referenceHeight = host::kReferenceScreen.y;

    std::vector<host::Ref<host::CanvasScaler>> canvasScalers;

    ~BaseSceneController() override;
    void Start() override;
    void OnDestroy() override;

    std::weak_ptr<const void> LifetimeToken() const override {
        return host::Component::LifetimeToken();
    }

    // The console's view of the scene's state; null for a scene that does not describe itself.
    virtual nlohmann::json Describe() const { return nullptr; }
    // The controller among the objects of `scene` (inactive ones too), or null.
    static BaseSceneController* Of(const host::Scene& scene);

  protected:
    virtual void OnStart() = 0;

  private:
    void FitCanvases();
    void Unregister();
};
