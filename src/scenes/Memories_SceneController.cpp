/*
 * Runs a scene laid over another one, from its entrance through the forget dialog to its
 * unloading. OnStart makes the scene active, and the handler for active scene changes picks the
 * entrance from the name of the scene before. That name is kept in scene, and ClickBack reads it
 * again to choose the matching way out. The field pages ties the steps together: every animation
 * starts by setting Transition, and the callbacks at the end set Home or Forgot, which decide what
 * the back key does.
 */
#include "scenes/Memories_SceneController.h"

#include "core/GameManager.h"
#include "core/ItemManager.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/PanelAnimations.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/Memories_ItemStatus.h"
#include "scenes/base/SceneNames.h"

namespace {
constexpr float kSlideSeconds = 0.5f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kFlashSeconds = 0.2f;
constexpr float kFlashPauseSeconds = 0.5f;
constexpr float kFlashFadeSeconds = 1.0f;

// The names stand in the order of the enum values, so Transition, value 2, reads the third entry.
// A new page needs its name at the same position, or the index runs past the array.
const char* PageName(Memories_SceneController::Pages page) {
    static const char* names[] = {"Home", "Forgot", "Transition"};
    return names[static_cast<int>(page)];
}

// Starts from the panel's present x and leaves y alone. The tween is returned, so a caller can
// still add RealTime or OnComplete to it.
host::ValueTween<float> SlideX(host::Engine& engine, host::GameObject& panel, float x,
                               float seconds) {
    auto* rect = panel.GetComponent<host::RectTransform>();
    return host::Tweens(engine)
        .Float([rect] { return rect->anchoredPosition.x; },
               [rect](float v) { rect->anchoredPosition.x = v; })
        .To(x)
        .Over(seconds)
        .Ease(host::Easing::InOutQuad)
        .Decorative()
        .Owner(panel);
}

}  // namespace

void Memories_SceneController::OnEnable() {
    // SceneTweening is reached through this subscription alone. It has to be in place before
    // OnStart changes the active scene, or the entrance would not run and the page would stay in
    // Transition.
    activeSceneSubscription_ = engine().Scenes().activeSceneChanged.Subscribe(
        [this](const host::SceneInfo& previous, const host::SceneInfo& current) {
            SceneTweening(previous, current);
        });
}

void Memories_SceneController::OnDisable() {
    engine().Scenes().activeSceneChanged.Unsubscribe(activeSceneSubscription_);
    activeSceneSubscription_ = 0;
}

void Memories_SceneController::OnStart() {
    if (host::Scene* self = engine().Scenes().GetSceneByName(SceneNames::kMemories))
        engine().Scenes().SetActiveScene(*self);
    if (items)
        items->GetItemStats();
    pages = Pages::Transition;
}

// Over the paused night the time scale is 0, so that way in runs on real time.
void Memories_SceneController::SceneTweening(const host::SceneInfo& previous,
                                             const host::SceneInfo&) {
    pages = Pages::Transition;
    // Kept for ClickBack, which leaves by a slide or a fade depending on this name.
    scene = previous.name;
    if (!canvas_Panel)
        return;
    if (scene == SceneNames::kMainMenu) {
        // Coming from the menu, the panel turns opaque at once and the slide to x = 0 does the
        // showing.
        host::PanelAnimations::Fade(engine(), *canvas_Panel, 1.0f, 0.0f).OnComplete([this] {
            if (!transform_MenuPanel) {
                PanelReady();
                return;
            }
            SlideX(engine(), *transform_MenuPanel, 0.0f, kSlideSeconds).OnComplete([this] {
                PanelReady();
            });
        });
    } else if (scene == SceneNames::kGame) {
        // Coming from the game, the panel is first put at x = 0 in zero seconds and then faded in
        // where it stands.
        auto fadeIn = [this] {
            host::PanelAnimations::Fade(engine(), *canvas_Panel, 1.0f, kFadeSeconds, true)
                .OnComplete([this] { PanelReady(); });
        };
        if (!transform_PausePanel) {
            fadeIn();
            return;
        }
        SlideX(engine(), *transform_PausePanel, 0.0f, 0.0f).RealTime().OnComplete(fadeIn);
    }
}

void Memories_SceneController::PanelReady() {
    // The canvas is not tested here because SceneTweening has already returned when it is null.
    host::PanelAnimations::SetInteractive(*canvas_Panel, true, true);
    pages = Pages::Home;
}

// A press during Transition falls through both tests, so the back key cannot start a second
// animation over a running one.
void Memories_SceneController::Update() {
    if (!engine().GetInput().GetBackKeyDown())
        return;
    if (pages == Pages::Forgot)
        ClickNo();
    else if (pages == Pages::Home)
        ClickBack();
}

void Memories_SceneController::ClickBack() {
    pages = Pages::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    // With no canvas there is nothing to animate, so the scene is unloaded at once.
    if (!canvas_Panel) {
        Close();
        return;
    }
    host::PanelAnimations::SetInteractive(*canvas_Panel, false, false);
    if (scene == SceneNames::kMainMenu && transform_MenuPanel) {
        // The unloading waits for the end of the slide, since the panel would otherwise disappear
        // with its scene before it had left the screen.
        SlideX(engine(), *transform_MenuPanel, kPanelOutX, kSlideSeconds).OnComplete([this] {
            Close();
        });
        return;
    }
    host::PanelAnimations::Fade(engine(), *canvas_Panel, 0.0f, kFadeSeconds, true)
        .OnComplete([this] { Close(); });
}

void Memories_SceneController::Close() {
    engine().Scenes().UnloadScene(SceneNames::kMemories);
}

// The dialog and the flashes run on real time: over the paused night the time scale is 0.
void Memories_SceneController::ClickForgot() {
    pages = Pages::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    // Locks the page under the dialog. ClickNo and the end of the ClickYes sequence unlock it
    // again.
    if (canvas_Panel)
        canvas_Panel->interactable = false;
    if (!canvas_Forget)
        return;
    host::PanelAnimations::OpenDialog(engine(), *canvas_Forget, [this] { pages = Pages::Forgot; });
}

void Memories_SceneController::ClickNo() {
    pages = Pages::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (!canvas_Forget)
        return;
    host::PanelAnimations::SetInteractive(*canvas_Forget, false, false);
    host::PanelAnimations::CloseDialog(engine(), *canvas_Forget, [this] {
        if (canvas_Panel)
            canvas_Panel->interactable = true;
        pages = Pages::Home;
    });
}

// Forgetting happens behind the last white flash, so the texts change while nothing shows.
void Memories_SceneController::ClickYes() {
    pages = Pages::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    // Closes the dialog to input before the flashes, so a second tap on it cannot start a second
    // sequence.
    if (canvas_Forget)
        host::PanelAnimations::SetInteractive(*canvas_Forget, false, false);
    if (!flash)
        return;
    // The steps add up to 2.3 seconds: four flash fades of 0.2 make 0.8, the pause brings it to
    // 1.3, where white returns at once and the levels are reset, and the last fade takes 1.0.
    host::Engine& e = engine();
    host::Image& white = *flash;
    host::CanvasGroup* dialog = canvas_Forget;
    host::Tweens(e)
        .CreateSequence()
        .RealTime()
        .Owner(gameObject())
        .Append(host::PanelAnimations::FadeImage(e, white, 1.0f, kFlashSeconds))
        .AppendCallback([dialog] {
            // Runs at 0.2 seconds, when the first flash is fully white, so the dialog disappears
            // unseen without its closing animation.
            if (!dialog)
                return;
            dialog->transform().localScale = {0.0f, 0.0f, 1.0f};
            dialog->alpha = 0.0f;
        })
        .Append(host::PanelAnimations::FadeImage(e, white, 0.0f, kFlashSeconds))
        .Append(host::PanelAnimations::FadeImage(e, white, 1.0f, kFlashSeconds))
        .Append(host::PanelAnimations::FadeImage(e, white, 0.0f, kFlashSeconds))
        .AppendInterval(kFlashPauseSeconds)
        .Append(host::PanelAnimations::FadeImage(e, white, 1.0f, 0.0f))
        .AppendCallback([this] {
            ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeWhite);
            // The resets come before GetItemStats, which reads the levels from the item manager
            // and would otherwise write the old ones again.
            if (ItemManager* manager = ItemManager::instance.Get())
                manager->ResetItemLevels();
            if (GameManager* profile = GameManager::instance.Get())
                profile->ResetUpgrades();
            if (items)
                items->GetItemStats();
        })
        .Append(host::PanelAnimations::FadeImage(e, white, 0.0f, kFlashFadeSeconds))
        .AppendCallback([this] {
            // Undoes the lock set in ClickForgot, after the white has faded away completely.
            if (canvas_Panel)
                canvas_Panel->interactable = true;
            pages = Pages::Home;
        });
}

// A missing text is reported as an empty string, and a missing items component as an empty object,
// so the three top-level keys are present in each case.
nlohmann::json Memories_SceneController::Describe() const {
    nlohmann::json texts = nlohmann::json::object();
    if (items) {
        const std::pair<const char*, host::Text*> lines[] = {
            {"Teddy", items->text_Teddy},
            {"Oil Lamp", items->text_OilLamp},
            {"Jar Of Stars", items->text_JarOfStars},
            {"Dandelion", items->text_Dandelion},
            {"StoryBook", items->text_StoryBook},
            {"Clover", items->text_Clover},
            {"Charm", items->text_Charm}};
        for (const auto& [item, text] : lines)
            texts[item] = text ? text->text : std::string();
    }
    return {{"pages", PageName(pages)}, {"scene", scene}, {"items", texts}};
}
