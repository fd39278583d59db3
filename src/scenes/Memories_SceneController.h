#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "host/Event.h"
#include "host/SceneManager.h"
#include "scenes/base/BaseSceneController.h"

namespace host {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace host

class Memories_ItemStatus;

// The controller of the scene "Memories", laid on top of the main menu or of the paused night: it
// shows what the seven items do at their levels and offers to forget them, which puts every item
// back to level 1 and restarts the counting of granted upgrades. It closes by unloading itself,
// the way it came in: sliding away over the menu, fading over the night.
class Memories_SceneController : public BaseSceneController {
  public:
    enum class Pages : int { Home = 0, Forgot = 1, Transition = 2 };

    static constexpr float kPanelOutX = 1300.0f;

    Pages pages = Pages::Transition;
    Memories_ItemStatus* items = nullptr;
    host::Image* flash = nullptr;
    host::CanvasGroup* canvas_Panel = nullptr;
    host::GameObject* transform_MenuPanel = nullptr;
    host::GameObject* transform_PausePanel = nullptr;
    host::CanvasGroup* canvas_Forget = nullptr;
    // The scene that was active before this one.
    std::string scene;

    void ClickBack();
    void ClickForgot();
    void ClickYes();
    void ClickNo();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    nlohmann::json Describe() const override;

  protected:
    void OnStart() override;

  private:
    void SceneTweening(const host::SceneInfo& previous, const host::SceneInfo& current);
    void PanelReady();
    void Close();

    host::Event<const host::SceneInfo&, const host::SceneInfo&>::Id activeSceneSubscription_ = 0;
};
