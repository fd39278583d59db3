/*
 * Offers two upgrades drawn at random, lets one be selected and applies it on the way into the
 * game scene. OnStart has the items component trim upgradeChoice, then Choose2Upgrades takes a
 * pair out of that pool and DisplayUpgrades moves it into place. Drawn choices do not go back, so
 * a reroll shows others. Selecting a choice animates its border, while ChoosePowerUps records the
 * key that ClickMemorize passes to the item manager. The placeholders and rightOffered_ describe
 * the pair on show and must be set before it is displayed.
 */
#include "scenes/Upgrade_SceneController.h"

#include "core/GameManager.h"
#include "core/ItemManager.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/PanelAnimations.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/Upgrade_ItemStatus.h"
#include "scenes/base/SceneNames.h"

namespace {
constexpr float kChoiceFadeSeconds = 1.0f;
// A choice on offer rests at this dimmed alpha, and the selected one rises to full alpha.
constexpr float kOfferedAlpha = 0.3f;
constexpr float kSelectedAlpha = 1.0f;
constexpr float kSelectFadeSeconds = 0.5f;
constexpr float kBorderPulseSeconds = 1.0f;
constexpr float kFlashSeconds = 2.0f;
constexpr float kConfirmStepSeconds = 0.5f;
constexpr float kConfirmCloseSeconds = 1.0f;
// Nearly flat but not zero: the confirm dialog opens from a thin line of this height.
constexpr float kFlatHeight = 0.01f;

// Animates one component of the scale, 0 for x and 1 for y, so the dialog can open in width first
// and in height afterwards.
host::ValueTween<float> ScaleAxis(host::Engine& e, host::GameObject& object, int axis, float to,
                                  float seconds) {
    host::Transform& t = object.transform;
    return host::Tweens(e)
        .Float([&t, axis] { return t.localScale[axis]; },
               [&t, axis](float v) { t.localScale[axis] = v; })
        .To(to)
        .Over(seconds)
        .Owner(object);
}

// Accepts null because the first draw has no earlier pair to hide.
void HideAtOnce(host::Engine& e, host::GameObject* choice) {
    auto* group = choice ? choice->GetComponent<host::CanvasGroup>() : nullptr;
    if (!group)
        return;
    group->interactable = false;
    group->blocksRaycasts = false;
    host::PanelAnimations::Fade(e, *group, 0.0f, 0.0f);
}
}  // namespace

void Upgrade_SceneController::OnEnable() {
    rerollSubscription_ = GameManager::RerollAds.Subscribe([this] { RewardAdsComplete(); });
}

void Upgrade_SceneController::OnDisable() {
    GameManager::RerollAds.Unsubscribe(rerollSubscription_);
    rerollSubscription_ = 0;
}

void Upgrade_SceneController::OnStart() {
    // Has to come first: it takes the topped-out items from upgradeChoice, and the size tests
    // below rely on the trimmed pool.
    if (items)
        items->GetItemStats();
    // One choice will be used up by the first draw, so there would be nothing left for a reroll.
    if (upgradeChoice.size() <= 1)
        HideReroll();
    // With every item at the top there is nothing to choose, and the game scene is loaded
    // directly. The return also keeps DrawFromPool from an empty pool.
    if (upgradeChoice.empty()) {
        engine().Scenes().LoadScene(SceneNames::kGame);
        return;
    }
    Choose2Upgrades();
    DisplayUpgrades();
    // With exactly two items left the first pair empties the pool: a reroll would have nothing
    // new to show, so it is not offered for an advertisement that gives nothing.
    if (upgradeChoice.empty())
        HideReroll();
}

void Upgrade_SceneController::RewardAdsComplete() {
    ClickReroll();
}

void Upgrade_SceneController::ClickWatchAds() {
    // Asks for the advertisement without drawing anything. The new pair comes when RerollAds is
    // raised and RewardAdsComplete runs.
    if (GameManager* profile = GameManager::instance.Get())
        profile->WatchAdsReward("Reroll");
}

// With seven items in the pool, the first pair leaves five and the reroll leaves three. With three
// items, the first pair leaves one, and the reroll shows that one alone on the left.
void Upgrade_SceneController::ClickReroll() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    // A reward arriving with nothing left to draw keeps the pair on show.
    if (!upgradeChoice.empty()) {
        Choose2Upgrades();
        DisplayUpgrades();
    }
    // Hidden whether or not a new pair was drawn, so the button is not offered a second time.
    HideReroll();
}

// Needs a non-empty pool, which the callers check beforehand. Erasing the drawn entry keeps the
// left and right choices different and keeps them out of a later reroll.
host::GameObject* Upgrade_SceneController::DrawFromPool() {
    choiceIndex = engine().GetRandom().Range(0, static_cast<int>(upgradeChoice.size()));
    host::GameObject* drawn = upgradeChoice[static_cast<std::size_t>(choiceIndex)];
    upgradeChoice.erase(upgradeChoice.begin() + choiceIndex);
    return drawn;
}

void Upgrade_SceneController::Choose2Upgrades() {
    // A selection belongs to the pair on show, so a new pair drops it and locks the memorize
    // button until ChoosePowerUps is called again.
    choosingPowerups = false;
    if (button_Memorize)
        button_Memorize->interactable = false;
    // The old pair is hidden while the placeholders still point to it. After the draw these calls
    // would hide the new choices instead.
    DisableLeftPlaceholder();
    DisableRightPlaceholder();
    leftPlaceholder = DrawFromPool();
    ListenForSelection(*leftPlaceholder, true);
    // When the pool runs out after the left draw, rightPlaceholder keeps its earlier pointer. This
    // flag, not the pointer, tells whether a right choice is on show.
    rightOffered_ = !upgradeChoice.empty();
    if (!rightOffered_)
        return;
    rightPlaceholder = DrawFromPool();
    ListenForSelection(*rightPlaceholder, false);
}

// The listener looks the pair up when it runs, so the left choice of a single offer steps back
// no choice that is no longer on show.
void Upgrade_SceneController::ListenForSelection(host::GameObject& choice, bool left) {
    auto* button = choice.GetComponent<host::Button>();
    if (!button)
        return;
    host::GameObject* self = &choice;
    // A drawn choice leaves the pool, so it does not come through here again and collect a second
    // listener.
    button->onClick.AddListener([this, self, left] {
        host::GameObject* other =
            left ? (rightOffered_ ? rightPlaceholder : nullptr) : leftPlaceholder;
        host::GameObject* border = self->FindDescendant(kBorderName);
        AnimateBorder(border ? border->GetComponent<host::Image>() : nullptr,
                      self->GetComponent<host::CanvasGroup>(),
                      other ? other->GetComponent<host::CanvasGroup>() : nullptr);
    });
}

void Upgrade_SceneController::DisplayUpgrades() {
    MoveOnto(*leftPlaceholder, leftPlaceholder_position, true);
    if (rightOffered_)
        MoveOnto(*rightPlaceholder, rightPlaceholder_position, false);
    if (!text_OR)
        return;
    host::Text* orText = text_OR;
    // Copied now, so the callback a second later presses the left choice of this display even if
    // the placeholder has changed since.
    host::GameObject* left = leftPlaceholder;
    host::Tweens(engine())
        .Alpha([orText] { return orText->color; }, [orText](glm::vec4 c) { orText->color = c; })
        .To(1.0f)
        .Over(kChoiceFadeSeconds)
        .Owner(orText->gameObject())
        .OnComplete([left] {
            // Presses the left button in code, so its listeners run as for a tap and the left
            // choice is selected without the player touching it.
            if (auto* button = left->GetComponent<host::Button>())
                button->onClick.Invoke();
        });
}

void Upgrade_SceneController::MoveOnto(host::GameObject& choice, host::RectTransform* place,
                                       bool left) {
    auto* rect = choice.GetComponent<host::RectTransform>();
    if (!rect || !place)
        return;
    // The place is read once, before the move, and gives the position the choice travels to.
    const glm::vec2 target = place->anchoredPosition;
    host::Tweens(engine())
        .Vector2([rect] { return rect->anchoredPosition; },
                 [rect](glm::vec2 p) { rect->anchoredPosition = p; })
        .To(target)
        .Owner(choice)
        .OnComplete([this, left] { left ? EnableLeftPlaceholder() : EnableRightPlaceholder(); });
}

void Upgrade_SceneController::DisableLeftPlaceholder() {
    HideAtOnce(engine(), leftPlaceholder);
}

void Upgrade_SceneController::DisableRightPlaceholder() {
    HideAtOnce(engine(), rightPlaceholder);
}

void Upgrade_SceneController::EnableLeftPlaceholder() {
    auto* group = leftPlaceholder ? leftPlaceholder->GetComponent<host::CanvasGroup>() : nullptr;
    if (!group)
        return;
    // The choice takes no input until this one-second fade has ended, which undoes what HideAtOnce
    // may have set.
    host::PanelAnimations::Fade(engine(), *group, kOfferedAlpha, kChoiceFadeSeconds)
        .OnComplete([group] {
            group->interactable = true;
            group->blocksRaycasts = true;
        });
}

void Upgrade_SceneController::EnableRightPlaceholder() {
    auto* group = rightPlaceholder ? rightPlaceholder->GetComponent<host::CanvasGroup>() : nullptr;
    if (!group)
        return;
    host::PanelAnimations::Fade(engine(), *group, kOfferedAlpha, kChoiceFadeSeconds)
        .OnComplete([group] {
            group->interactable = true;
            group->blocksRaycasts = true;
        });
}

void Upgrade_SceneController::AnimateBorder(host::Image* selectedButtonImage,
                                            host::CanvasGroup* selectedButtonCanvas,
                                            host::CanvasGroup* unselectedButtonCanvas) {
    // Restart puts the old border back to the scale and alpha it had when the pulse began. Killing
    // the tween alone would leave the border as large and faint as it happened to be.
    if (buttonTween) {
        buttonTween.Restart();
        buttonTween.Pause();
        buttonTween.Kill();
        buttonTween = {};
    }
    if (selectedButtonImage) {
        host::Image* image = selectedButtonImage;
        host::GameObject& border = image->gameObject();
        auto& tweens = host::Tweens(engine());
        // The loop count of -1 repeats the sequence without end, until the next selection kills
        // it. The interval gives each round its length of one second.
        buttonTween = tweens.CreateSequence().Owner(border).Loops(-1);
        // A pulse that loops forever would only pop at each loop if held still: for a player who
        // asked for less motion the border just breathes in and out of sight.
        buttonTween.AppendInterval(kBorderPulseSeconds);
        if (!engine().accessibility.lessMotion) {
            buttonTween.Insert(0.0f, tweens.Scale(border.transform)
                                         .To(glm::vec3(kBorderPulseScale))
                                         .Over(kBorderPulseSeconds));
        }
        // Inserted at time 0 like the scaling, so the border grows and fades within the same
        // second instead of one after the other.
        buttonTween.Insert(0.0f, tweens
                                     .Alpha([image] { return image->color; },
                                            [image](glm::vec4 c) { image->color = c; })
                                     .To(0.0f)
                                     .Over(kBorderPulseSeconds));
    }
    // The two fades are independent of the border: a choice without a border image still
    // brightens, and the other one still dims.
    if (selectedButtonCanvas)
        host::PanelAnimations::Fade(engine(), *selectedButtonCanvas, kSelectedAlpha,
                                    kSelectFadeSeconds);
    if (unselectedButtonCanvas)
        host::PanelAnimations::Fade(engine(), *unselectedButtonCanvas, kOfferedAlpha,
                                    kSelectFadeSeconds);
}

void Upgrade_SceneController::ChoosePowerUps(const std::string& choice) {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    choosingPowerups = true;
    if (button_Memorize)
        button_Memorize->interactable = true;
    // The key counts only while choosingPowerups is true. A new draw clears the flag and leaves
    // the old string in place.
    powerUps = choice;
}

void Upgrade_SceneController::ClickMemorize() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeWhite);
    // Without a selection nothing is upgraded and the scene stays, though the sound has already
    // played.
    if (!choosingPowerups)
        return;
    if (GameManager* profile = GameManager::instance.Get())
        profile->IncreaseUpgradeLevel();
    if (ItemManager* manager = ItemManager::instance.Get())
        manager->UpgradeItem(powerUps);
    FlashIntoNextNight();
}

void Upgrade_SceneController::FlashIntoNextNight() {
    // The callback takes the engine pointer and not the controller, because loading the scene is
    // all it has to do.
    host::Engine* e = &engine();
    if (!flash) {
        e->Scenes().LoadScene(SceneNames::kGame);
        return;
    }
    // Blocks touches at the start of the two-second fade, so the buttons beneath cannot be pressed
    // again before the scene changes.
    flash->blocksRaycasts = true;
    host::PanelAnimations::Fade(*e, *flash, 1.0f, kFlashSeconds).OnComplete([e] {
        e->Scenes().LoadScene(SceneNames::kGame);
    });
}

void Upgrade_SceneController::HideReroll() {
    if (button_Reroll)
        button_Reroll->SetActive(false);
}

void Upgrade_SceneController::OpenConfirmPanel() {
    if (panel)
        panel->SetActive(true);
    if (!confirmPanel)
        return;
    if (auto* group = confirmPanel->GetComponent<host::CanvasGroup>())
        group->SetVisible(true);
    host::Engine* e = &engine();
    host::GameObject* dialog = confirmPanel;
    // Three steps follow one another: the height drops to 0.01 at once, the width grows to 1 in
    // half a second, then the height does the same. The dialog is fully open after one second.
    ScaleAxis(*e, *dialog, 1, kFlatHeight, 0.0f).OnComplete([e, dialog] {
        ScaleAxis(*e, *dialog, 0, 1.0f, kConfirmStepSeconds).OnComplete([e, dialog] {
            ScaleAxis(*e, *dialog, 1, 1.0f, kConfirmStepSeconds);
        });
    });
}

void Upgrade_SceneController::CloseConfirmPanel() {
    if (panel)
        panel->SetActive(false);
    if (!confirmPanel)
        return;
    auto* group = confirmPanel->GetComponent<host::CanvasGroup>();
    // Input goes off before the shrinking starts, while the alpha drops to 0 after it, so the
    // dialog stays visible as it closes. The scale ends at zero, which is the width the next
    // opening grows from.
    if (group) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    host::Tweens(engine())
        .Scale(confirmPanel->transform)
        .To(glm::vec3(0.0f))
        .Over(kConfirmCloseSeconds)
        .Owner(*confirmPanel)
        .OnComplete([group] {
            if (group)
                group->alpha = 0.0f;
        });
}

void Upgrade_SceneController::ClickNo() {
    CloseConfirmPanel();
}

void Upgrade_SceneController::ClickYes() {
    if (ItemManager* manager = ItemManager::instance.Get())
        manager->UpgradeItem(powerUps);
    FlashIntoNextNight();
}

nlohmann::json Upgrade_SceneController::Describe() const {
    // Gives null when there is no choice or no items component to name it, and an empty string for
    // an object KeyOf does not know.
    auto key = [this](const host::GameObject* choice) -> nlohmann::json {
        if (!choice || !items)
            return nullptr;
        return items->KeyOf(*choice);
    };
    nlohmann::json offered = nlohmann::json::array();
    if (leftPlaceholder)
        offered.push_back(key(leftPlaceholder));
    // The flag is tested as well as the pointer, since after a single offer the pointer may still
    // name the right choice of the pair before.
    if (rightOffered_ && rightPlaceholder)
        offered.push_back(key(rightPlaceholder));
    nlohmann::json pool = nlohmann::json::array();
    for (const host::GameObject* choice : upgradeChoice)
        pool.push_back(key(choice));
    // powerUps is reported as null while nothing is selected, so a key left from an earlier pair
    // does not show up as the current choice.
    return {{"scene", SceneNames::kUpgrade},
            {"offered", offered},
            {"pool", pool},
            {"powerUps", choosingPowerups ? nlohmann::json(powerUps) : nlohmann::json(nullptr)},
            {"choosingPowerups", choosingPowerups},
            {"rerollShown", button_Reroll && button_Reroll->ActiveSelf()}};
}
