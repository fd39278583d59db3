#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/Event.h"
#include "host/tween/Sequence.h"
#include "scenes/base/BaseSceneController.h"

namespace host {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace host

class Upgrade_ItemStatus;

// The controller of the scene "Upgrade": it offers two items drawn from those below the top
// level (one when only one is left), selects the left one by itself, lets the player pick
// another and reroll the pair once for a rewarded advertisement, and commits the pick (one
// upgrade step and one item level) before the next night loads. With every item at the top
// level the next night loads at once.
class Upgrade_SceneController : public BaseSceneController {
  public:
    Upgrade_ItemStatus* items = nullptr;
    // The draw pool. Each choice object has a button, a canvas group and a child named
    // "Img_Border_Animation" with an image; drawn objects leave it for the rest of the visit.
    std::vector<host::GameObject*> upgradeChoice;
    host::GameObject* button_Reroll = nullptr;
    host::CanvasGroup* button_Memorize = nullptr;
    host::CanvasGroup* flash = nullptr;
    // Siblings of the choice objects: an offered choice takes a placeholder's place.
    host::RectTransform* leftPlaceholder_position = nullptr;
    host::RectTransform* rightPlaceholder_position = nullptr;
    host::Text* text_OR = nullptr;
    host::GameObject* confirmPanel = nullptr;
    host::GameObject* panel = nullptr;

    host::Sequence buttonTween;
    host::GameObject* leftPlaceholder = nullptr;
    host::GameObject* rightPlaceholder = nullptr;
    int choiceIndex = 0;
    std::string powerUps;
    bool choosingPowerups = false;

    static constexpr const char* kBorderName = "Img_Border_Animation";
    // The scale the selected border grows to in each pulse, from the scale it was built with.
    static constexpr float kBorderPulseScale = 1.5f;

    void ClickWatchAds();
    void ClickReroll();
    void ChoosePowerUps(const std::string& choice);
    void ClickMemorize();
    void ClickYes();
    void ClickNo();
    // Pulses the selected choice's border and brings it forward; the other choice (none when
    // only one is offered) steps back.
    void AnimateBorder(host::Image* selectedButtonImage, host::CanvasGroup* selectedButtonCanvas,
                       host::CanvasGroup* unselectedButtonCanvas);
    std::vector<host::GameObject*>& UpgradeChoice() { return upgradeChoice; }

    void OnEnable() override;
    void OnDisable() override;

    // The console's view: offered item keys, the selection and whether the reroll is offered.
    nlohmann::json Describe() const override;

  protected:
    void OnStart() override;

  private:
    void RewardAdsComplete();
    void Choose2Upgrades();
    void DisplayUpgrades();
    void DisableLeftPlaceholder();
    void DisableRightPlaceholder();
    void EnableLeftPlaceholder();
    void EnableRightPlaceholder();
    void OpenConfirmPanel();
    void CloseConfirmPanel();

    host::GameObject* DrawFromPool();
    void ListenForSelection(host::GameObject& choice, bool left);
    void MoveOnto(host::GameObject& choice, host::RectTransform* place, bool left);
    void HideReroll();
    void FlashIntoNextNight();

    bool rightOffered_ = false;
    host::Event<>::Id rerollSubscription_ = 0;
};
