#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "host/Component.h"
#include "host/Event.h"
#include "host/Input.h"
#include "host/tween/ValueTween.h"

namespace host {
class Image;
class SpriteRenderer;
}  // namespace host

class Game_BGScroll;
class Game_SceneController;
class ObjectPoolerScript;

// The fear that climbs while the child stands still in the dark and ends the night at 100; a
// press drains it again. It shows as a black disc sliding over the moon and as the child's
// picture fading, and rings a ripple at each milestone of a climb. Pooled ripples are copies of
// this component that only ever play their ripple.
class Game_Enemy_InnerFear : public host::Component {
  public:
    static constexpr float kFearPeak = 100.0f;
    static constexpr float kStillSeconds = 1.0f;
    static constexpr float kDrainSeconds = 2.0f;
    static constexpr float kRestartFadeSeconds = 1.0f;
    // Used when no item manager is there to give the story book's endurance.
    static constexpr float kFallbackEnduranceSeconds = 3.0f;
    static constexpr glm::vec2 kMoonClear{100.0f, 0.0f};
    static constexpr glm::vec2 kMoonCovered{0.0f, 0.0f};
    static constexpr int kRippleVibrationMs = 40;

    Game_BGScroll* scroll = nullptr;
    Game_SceneController* scene = nullptr;
    ObjectPoolerScript* pooler = nullptr;
    host::SpriteRenderer* playerSprite = nullptr;
    host::Image* image_BlackMoon = nullptr;
    std::vector<int> fearMilestones_Array;
    std::vector<int> fearMilestones_List;
    bool hasLight = false;
    host::ValueTween<float> fearTweener;
    host::ValueTween<glm::vec2> eclipseTweener;
    host::ValueTween<float> playerTween;
    float fearMilestone = 0;  // the fear value itself, 0 to 100
    bool fearGrow = false;

    void SubscribeHoldMouse();
    void UnsubscribeHoldMouse();
    bool IsSubscribed() const { return pressSubscription_ != 0; }
    // A finger already down when the fear starts listening drains it as a press would.
    void TakeHeldFinger();

    void FearCloser();
    void FearFurther();
    void RestartInnerFear();
    void ResetFearMilestones();
    void FearRipple();

    void LightPresense(bool light) { hasLight = light; }
    bool GetLightPresence() const { return hasLight; }
    void SetFear(bool grow) { fearGrow = grow; }
    void OnFear() { fearGrow = true; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnPress(const host::PointerEvent& e);
    void OnRelease(const host::PointerEvent& e);
    void KillTweens();
    float EnduranceSeconds() const;
    void CheckMilestones();
    host::ValueTween<float> FearTo(float value, float seconds);
    host::ValueTween<glm::vec2> MoonTo(glm::vec2 position, float seconds);
    host::ValueTween<float> ChildAlphaTo(float alpha, float seconds);

    host::Event<const host::PointerEvent&>::Id pressSubscription_ = 0;
    host::Event<const host::PointerEvent&>::Id releaseSubscription_ = 0;
};
