#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "host/Event.h"
#include "host/SceneManager.h"
#include "host/anim/AnimationSet.h"
#include "scenes/base/BaseSceneController.h"

namespace host {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace host

// The controller of the skin browser, laid over the main menu or the skin draw. It shows one
// skin at a time, steps through every skin of the game with two arrows (wrapping round at both
// ends), wears an owned skin the moment it shows and puts the last owned one back when an
// unowned one shows, so the stored skin is always an owned one when the browser closes.
class Disguise_SceneController : public BaseSceneController {
  public:
    enum class State : int { Transition = 0, Normal = 1 };

    State states = State::Transition;
    host::CanvasGroup* canvas_Panel = nullptr;
    host::Image* img_Skins = nullptr;
    host::Animator* animator_Skins = nullptr;
    std::string sprite_Skins;
    host::AnimationSetRef animator_Runtime;
    host::GameObject* object_OwnedText = nullptr;
    bool gotThisSkin = false;
    host::Text* text_Skin = nullptr;
    int index_Skin = 0;

    // Where the skin rests, and where it walks out to and in from (anchored positions).
    static constexpr glm::vec2 kSkinRest{-60.0f, -200.0f};
    static constexpr glm::vec2 kSkinAside{100.0f, -50.0f};
    // The panel's local X when slid out of view.
    static constexpr float kPanelOutX = 1300.0f;

    void ClickLeft();
    void ClickRight();
    void ClickBack();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The console's view: the skin on show, whether it is owned, the state, the owned count.
    nlohmann::json Describe() const override;

  protected:
    void OnStart() override;

  private:
    void CheckIfOwnSkin();
    void SceneTweening(const std::string& previous, const std::string& current);

    void EnterFromMainMenu();
    void EnterFromGacha();
    void Step(int newIndex);
    void ShowSkin(int index);
    void Dress();
    void Leave();
    void SlidePanel(float x, float seconds, std::function<void()> done);
    void SetPanelInteractive(bool interactive);
    int SkinCount() const;
    bool Owns(int skin) const;

    host::Event<const host::SceneInfo&, const host::SceneInfo&>::Id sceneSubscription_ = 0;
};
