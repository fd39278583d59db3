#pragma once
#include <glm/glm.hpp>

#include "host/Component.h"
#include "host/Event.h"
#include "host/Input.h"
#include "host/tween/ValueTween.h"

namespace host {
class Engine;
class Graphic;
class Image;
class Text;
class Transform;
}  // namespace host

class Game_BGScroll;
class Game_Enemy_InnerFear;
class Game_ItemManager;
class Game_Player;
class Game_SceneController;

// Turns the finger into the game's two verbs, hold to walk and let go to stand still; fills the
// pick-up bar while the child stands over an item; trails the camera behind its target; shows
// and hides the tutorial's hold prompt. Sits on the camera object.
class Game_PlayerScreen : public host::Component {
  public:
    // Centres `mark` (an interface element) on the screen point of `anchor` (a point on the
    // child) as the main camera sees it; nothing without a camera, mark or anchor.
    static void PlaceOver(host::Engine& engine, host::Graphic* mark, const host::Transform* anchor);

    static constexpr float kPickUpSeconds = 2.0f;
    static constexpr float kFollowSeconds = 3.0f;

    host::Transform* progressBarPosition = nullptr;
    host::Image* img_ProgressBar = nullptr;
    host::Image* img_TrapBar = nullptr;
    host::Text* text_Start = nullptr;
    host::Image* img_HoldIcon = nullptr;
    host::ValueTween<float> progressbarTween;
    host::ValueTween<float> iconTween;
    host::Transform* target = nullptr;
    glm::vec3 offset{0.0f};
    Game_BGScroll* scroll = nullptr;
    Game_SceneController* scene = nullptr;
    Game_Player* player = nullptr;
    Game_ItemManager* items = nullptr;
    Game_Enemy_InnerFear* innerFear = nullptr;
    bool pressed = false;

    void SubscribeTouch();
    void UnsubscribeTouch();
    void SubscribeUntouch();
    void UnsubscribeUntouch();
    void FollowObject();
    void ChangeTarget(host::Transform* newTarget, glm::vec3 newOffset);
    void StartProgressBar();
    void StopProgressBar();
    void ClearStartText();
    bool Pressed() const { return pressed; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnPress(const host::PointerEvent& e);
    void OnRelease(const host::PointerEvent& e);
    void OnPickUpComplete();
    void PlaceOverChild(host::Image* bar);
    bool IsTutorialRun() const;

    host::Event<const host::PointerEvent&>::Id pressSubscription_ = 0;
    host::Event<const host::PointerEvent&>::Id releaseSubscription_ = 0;
    host::ValueTween<glm::vec3> follow_;
    // The prompt fades in on game time and out on real time: the newer fade replaces the older,
    // or a fade-in paused by a lesson's freeze would bring the prompt back after it was cleared.
    host::ValueTween<float> startTextTween_;
};
