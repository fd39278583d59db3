#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "host/Routine.h"
#include "host/SceneManager.h"
#include "host/anim/AnimationSet.h"
#include "host/tween/Sequence.h"
#include "host/tween/ValueTween.h"
#include "scenes/base/BaseSceneController.h"

class AccessibilitySettings;

namespace host {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace host

// The controller of the scene "MainMenu", the hub of the game. A player who never finished the
// tutorial is sent straight into it; everyone else sees the records, the child in its skin before
// a flickering door, and starts a new series of nights, the tutorial, the memories, the skin
// browser or the settings from here. The back key steps back page by page and finally asks
// whether to leave the game.
class MainMenu_SceneController : public BaseSceneController {
  public:
    enum class Pages : int {
        MainMenu = 0,
        Settings_Home = 1,
        Settings_Language = 2,
        Settings_Hint = 3,
        Quit = 4,
        Transition = 5,
        // After Transition, so the numbers the pages always had stay theirs.
        Settings_Access = 6
    };

    // Local x of what slides: where it rests and where it waits off screen.
    static constexpr float kMainPageX = 0.0f;
    static constexpr float kMainPageOutX = -1300.0f;
    static constexpr float kChildX = -60.9f;
    static constexpr float kChildOutX = -1400.0f;
    static constexpr float kDoorX = 0.0f;
    static constexpr float kDoorOutX = -1300.0f;
    static constexpr float kSettingsX = 0.0f;
    static constexpr float kSettingsOutX = 1300.0f;
    static constexpr float kSlideSeconds = 0.5f;

    Pages pages = Pages::Transition;

    host::CanvasGroup* canvas_ExitGame = nullptr;
    host::CanvasGroup* canvas_MainMenu = nullptr;
    host::GameObject* object_MainMenu = nullptr;
    host::Image* img_Door = nullptr;
    host::Image* img_Black = nullptr;
    std::string sprite_On;
    std::string sprite_Off;
    host::CanvasGroup* canvas_Guide = nullptr;
    host::Text* text_TotalBest = nullptr;
    host::Text* text_TotalBest_Day = nullptr;
    host::Text* text_Currency = nullptr;
    host::Text* text_TodayBest = nullptr;
    host::CanvasGroup* canvas_Settings = nullptr;
    host::GameObject* object_Settings = nullptr;
    host::CanvasGroup* canvas_Language = nullptr;
    host::Image* img_BGMStatus = nullptr;
    host::Image* img_SFXStatus = nullptr;
    host::Image* img_Vibration = nullptr;
    // The accessibility page: its panel, the four switches and the text size's value.
    host::CanvasGroup* canvas_Access = nullptr;
    host::Image* img_FewerFlashes = nullptr;
    host::Image* img_LessMotion = nullptr;
    host::Image* img_FearCue = nullptr;
    host::Image* img_Captions = nullptr;
    host::Text* text_TextSize = nullptr;
    bool bgm_muted = false;
    bool sfx_muted = false;
    bool vibration_On = true;
    host::Image* img_Skins = nullptr;
    host::Animator* animator_Skins = nullptr;
    host::AnimationSetRef animator_Runtime;
    std::string sprite_Skins;
    bool hasSkin = false;
    host::Sequence doorTween;
    // The night behind the door; it goes while the door's light fills the screen, so the light
    // fades to the dark the night starts from.
    host::CanvasGroup* canvas_Night = nullptr;

    // Opens a web address from the settings; the safe opener of the device services by default.
    std::function<bool(const std::string& settingsKey)> openWebPage;
    // Opens the customer-support conversation.
    std::function<void()> showSupportConversation;

    void ClickPlay();
    void ClickTutorial();
    void ClickMemory();
    void ClickDisguise();
    void ClickSettings();
    void ClickExitGame();
    void ClickExitYes();
    void ClickExitNo();
    void ClickBack();
    void ClickLanguage();
    void CloseLanguage();
    void ClickHint();
    void ClickCloseHint();
    void ClickCustomerSupport();
    void ClickPrivatePolicy();
    void ClickTermsOfService();
    void ClickBGM();
    void ClickSFX();
    void ClickVibration();
    void ClickAccess();
    void CloseAccess();
    void ClickFewerFlashes();
    void ClickLessMotion();
    void ClickTextSize();
    void ClickFearCue();
    void ClickCaptions();
    void CheckSkin();
    void FlickingDoor();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    nlohmann::json Describe() const override;

  protected:
    void OnStart() override;

  private:
    // Start-up.
    bool SendNewPlayerToTutorial();
    void Entrance();
    void ScheduleDoorFlicker();
    void FillTexts();
    void RefreshBestNight();
    void ReadSwitches();
    void RefreshSwitchIcons();
    void DressChild();
    void FaceChild();
    void StartNewSeries();

    // Pages.
    void HandleBackKey();
    void OnActiveSceneChanged(const std::string& previous);
    void ReturnFromMemories();
    void ReturnFromDisguise();
    void SlideMainPageOut(std::function<void()> done);
    void SlideMainPageIn(std::function<void()> done);
    void MainPageReady();
    // Moves the element's local x, in-out quadratic.
    host::ValueTween<float> SlideX(host::GameObject& object, float x, float seconds);

    // Settings.
    host::Routine FlipSwitch(bool& value, void (MainMenu_SceneController::*apply)(bool));
    void ApplyBgm(bool muted);
    void ApplySfx(bool muted);
    void ApplyVibration(bool on);
    host::Routine OpenPanel(host::CanvasGroup* panel, Pages page);
    void ClosePanel(host::CanvasGroup* panel);
    // Runs `change`, then keeps `panel` from taking touches for a tenth of a second.
    host::Routine SettleAfter(host::CanvasGroup* panel, std::function<void()> change);

    // Accessibility.
    host::Routine ChangeAccess(std::function<void(AccessibilitySettings&)> change);
    void RefreshAccessRows();

    host::Event<const host::SceneInfo&, const host::SceneInfo&>::Id activeSceneSubscription_ = 0;
};
