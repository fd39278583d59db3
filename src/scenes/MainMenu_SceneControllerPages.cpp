// The main page's ways out (a night, the tutorial, the scenes laid on top, the leave dialog) and
// the way back when a scene on top closes.
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/ProfileAccess.h"
#include "core/SoundManager_Own.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/anim/Animator.h"
#include "host/prefs/Prefs.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/PanelAnimations.h"
#include "host/ui/RectTransform.h"
#include "scenes/MainMenu_SceneController.h"
#include "scenes/base/SceneNames.h"

namespace {
constexpr float kDoorBrightenSeconds = 0.3f;
constexpr float kChildFadeSeconds = 0.55f;
constexpr float kChildZoomSeconds = 3.0f;
// At full length the door zooms for 2 seconds, waits 0.5 and fades for 1, so the game loads about
// 3.5 seconds after the click. The child's 3 second zoom fits inside that; a longer one would be
// cut off.
constexpr float kDoorZoomSeconds = 2.0f;
constexpr float kZoomScale = 20.0f;
constexpr glm::vec2 kChildZoomTo{100.0f, -1500.0f};
constexpr glm::vec2 kDoorZoomTo{-700.0f, 500.0f};
constexpr float kDoorFadeDelaySeconds = 0.5f;
constexpr float kDoorFadeSeconds = 1.0f;
constexpr float kBlackFadeSeconds = 1.0f;
constexpr float kChildShowSeconds = 0.5f;

// The object needs a RectTransform, which the getter and setter use directly. The tween is
// returned so that callers can add easing or a completion step.
host::ValueTween<glm::vec2> MoveTo(host::Engine& engine, host::GameObject& object, glm::vec2 to,
                                   float seconds) {
    auto* rect = object.GetComponent<host::RectTransform>();
    return host::Tweens(engine)
        .Vector2([rect] { return rect->anchoredPosition; },
                 [rect](glm::vec2 p) { rect->anchoredPosition = p; })
        .To(to)
        .Over(seconds)
        .Owner(object);
}

void StopMenuMusic() {
    SoundManager_Own* sounds = SoundManager_Own::instance.Get();
    if (host::AudioSource* music = sounds ? sounds->audio_BG_Default.Get() : nullptr)
        music->Stop();
}
}  // namespace

// Writes x alone, so the element's vertical position is untouched. With 0 seconds it serves to put
// an element in place, as Entrance does.
host::ValueTween<float> MainMenu_SceneController::SlideX(host::GameObject& object, float x,
                                                         float seconds) {
    auto* rect = object.GetComponent<host::RectTransform>();
    return host::Tweens(engine())
        .Float([rect] { return rect->anchoredPosition.x; },
               [rect](float v) { rect->anchoredPosition.x = v; })
        .To(x)
        .Over(seconds)
        .Ease(host::Easing::InOutQuad)
        .Decorative()
        .Owner(object);
}

// Runs the way into a night: input and flicker are shut off first, the child and the door then
// animate side by side, and the end of the door's move starts the fade whose end loads the game.
void MainMenu_SceneController::ClickPlay() {
    pages = Pages::Transition;
    // Between flickers a delayed call is pending and during one the sequence is running, so both
    // are stopped. A flicker left alive would fight the door's fade over its colour.
    CancelInvoke();
    doorTween.Kill();
    if (canvas_MainMenu)
        host::PanelAnimations::SetInteractive(*canvas_MainMenu, false, false);
    StopMenuMusic();
    ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeWhite);
    if (img_Skins) {
        host::GameObject& child = img_Skins->gameObject();
        host::PanelAnimations::FadeImage(engine(), *img_Skins, 0.0f, kChildFadeSeconds);
        host::Tweens(engine())
            .Scale(child.transform)
            .To(glm::vec3(kZoomScale))
            .Over(kChildZoomSeconds)
            .Ease(host::Easing::OutQuad)
            .Decorative();
        MoveTo(engine(), child, kChildZoomTo, kChildZoomSeconds)
            .Ease(host::Easing::OutQuad)
            .Decorative();
    }
    // The child stood still for the menu; now it walks into the light.
    if (animator_Skins) {
        animator_Skins->SetBool("Flip", false);
        animator_Skins->SetBool("Stopped", false);
        animator_Skins->SetEnabled(true);
    }
    // The door's tweens carry the scene change, so without a door the game is loaded at once.
    if (!img_Door) {
        engine().Scenes().LoadScene(SceneNames::kGame);
        return;
    }
    host::GameObject& door = img_Door->gameObject();
    // The flicker may have been stopped at an opacity as low as 0.2, so the door is brought back
    // to full while it grows.
    host::PanelAnimations::FadeImage(engine(), *img_Door, 1.0f, kDoorBrightenSeconds);
    host::Tweens(engine())
        .Scale(door.transform)
        .To(glm::vec3(kZoomScale))
        .Over(kDoorZoomSeconds)
        .Ease(host::Easing::Linear)
        .Decorative();
    MoveTo(engine(), door, kDoorZoomTo, kDoorZoomSeconds)
        .Ease(host::Easing::OutQuad)
        .Decorative()
        .OnComplete([this] {
            if (canvas_MainMenu)
                canvas_MainMenu->alpha = 0.0f;
            if (canvas_Night)
                canvas_Night->alpha = 0.0f;
            host::PanelAnimations::FadeImage(engine(), *img_Door, 0.0f, kDoorFadeSeconds)
                .Delay(kDoorFadeDelaySeconds)
                .OnComplete([this] { engine().Scenes().LoadScene(SceneNames::kGame); });
        });
}

// Loads the same scene as ClickPlay, with FIRST_TIME set to 1 beforehand to mark the tutorial;
// OnStart clears it on the next visit to the menu.
void MainMenu_SceneController::ClickTutorial() {
    pages = Pages::Transition;
    StopMenuMusic();
    ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeBlack);
    host::Prefs::SetInt(PrefKeys::FIRST_TIME, 1);
    if (!img_Black) {
        engine().Scenes().LoadScene(SceneNames::kGame);
        return;
    }
    // The menu's canvas is not disabled here; the black image takes the touches during its one
    // second fade instead.
    img_Black->raycastTarget = true;
    host::PanelAnimations::FadeImage(engine(), *img_Black, 1.0f, kBlackFadeSeconds)
        .OnComplete([this] { engine().Scenes().LoadScene(SceneNames::kGame); });
}

// The additive load keeps this scene alive under the memories, so the page can slide back in when
// OnActiveSceneChanged reports their closing.
void MainMenu_SceneController::ClickMemory() {
    pages = Pages::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (canvas_MainMenu)
        host::PanelAnimations::SetInteractive(*canvas_MainMenu, false, false);
    SlideMainPageOut([this] {
        engine().Scenes().LoadScene(SceneNames::kMemories, host::LoadSceneMode::Additive);
    });
}

void MainMenu_SceneController::ClickDisguise() {
    pages = Pages::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (canvas_MainMenu)
        host::PanelAnimations::SetInteractive(*canvas_MainMenu, false, false);
    if (!object_MainMenu)
        return;
    SlideX(*object_MainMenu, kMainPageOutX, kSlideSeconds).OnComplete([this] {
        // A skin browser that cannot load must not leave the menu slid away for good.
        if (!engine().Scenes().LoadScene(SceneNames::kDisguise, host::LoadSceneMode::Additive))
            SlideX(*object_MainMenu, kMainPageX, kSlideSeconds).OnComplete([this] {
                MainPageReady();
            });
    });
}

// The door's slide carries done, and as the three slides take the same time it stands for them
// all. Without a door, done runs at once, while the other slides are still under way.
void MainMenu_SceneController::SlideMainPageOut(std::function<void()> done) {
    if (object_MainMenu)
        SlideX(*object_MainMenu, kMainPageOutX, kSlideSeconds);
    if (img_Skins)
        SlideX(img_Skins->gameObject(), kChildOutX, kSlideSeconds);
    if (img_Door)
        SlideX(img_Door->gameObject(), kDoorOutX, kSlideSeconds).OnComplete(std::move(done));
    else if (done)
        done();
}

void MainMenu_SceneController::SlideMainPageIn(std::function<void()> done) {
    if (object_MainMenu)
        SlideX(*object_MainMenu, kMainPageX, kSlideSeconds);
    if (img_Skins)
        SlideX(img_Skins->gameObject(), kChildX, kSlideSeconds);
    if (img_Door)
        SlideX(img_Door->gameObject(), kDoorX, kSlideSeconds).OnComplete(std::move(done));
    else if (done)
        done();
}

// Gives back touches and the back key together, so that the page comes alive in one step after its
// slide.
void MainMenu_SceneController::MainPageReady() {
    if (canvas_MainMenu)
        host::PanelAnimations::SetInteractive(*canvas_MainMenu, true, true);
    pages = Pages::MainMenu;
}

// Called on opening as well as on closing. When a scene on top becomes active, previous is the
// menu, no branch matches and pages stays Transition; when it closes, previous is that scene and
// the way back begins.
void MainMenu_SceneController::OnActiveSceneChanged(const std::string& previous) {
    pages = Pages::Transition;
    if (previous == SceneNames::kMemories)
        ReturnFromMemories();
    else if (previous == SceneNames::kDisguise)
        ReturnFromDisguise();
}

void MainMenu_SceneController::ReturnFromMemories() {
    SlideMainPageIn([this] { MainPageReady(); });
}

// Settles which skin the child wears before the page slides back. A worn skin missing from the
// available ones is replaced by the last owned one, with the child hidden until the page has
// arrived.
void MainMenu_SceneController::ReturnFromDisguise() {
    GameManager* profile = GameManager::instance.Get();
    CheckSkin();
    if (profile && !hasSkin) {
        if (img_Skins)
            img_Skins->color.a = 0.0f;
        profile->ChangeSkin(profile->Skin_LastOwnSkin, sprite_Skins, animator_Runtime);
    } else if (profile) {
        profile->SetUpSkin(sprite_Skins, animator_Runtime);
    }
    if (img_Skins && !sprite_Skins.empty())
        img_Skins->sprite = sprite_Skins;
    if (animator_Skins)
        animator_Skins->controller = animator_Runtime;
    // Reads the stored skin id, so it comes after the skin may have changed.
    FaceChild();
    const bool showChild = !hasSkin;
    auto ready = [this, showChild] {
        if (showChild && img_Skins)
            host::PanelAnimations::FadeImage(engine(), *img_Skins, 1.0f, kChildShowSeconds);
        MainPageReady();
    };
    if (object_MainMenu)
        SlideX(*object_MainMenu, kMainPageX, kSlideSeconds).OnComplete(ready);
    else
        ready();
    // Counterpart of Entrance's gacha branch: the skin browser is unloaded from here, and clearing
    // the flag keeps a later return from doing so again.
    if (profile && profile->gacha) {
        engine().Scenes().UnloadScene(SceneNames::kDisguise);
        profile->gacha = false;
    }
}

void MainMenu_SceneController::ClickExitGame() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    pages = Pages::Transition;
    if (canvas_MainMenu)
        host::PanelAnimations::SetInteractive(*canvas_MainMenu, false, false);
    if (!canvas_ExitGame)
        return;
    // The page becomes Quit in the dialog's callback, so back presses before that are ignored.
    host::PanelAnimations::OpenDialog(engine(), *canvas_ExitGame, [this] { pages = Pages::Quit; });
}

void MainMenu_SceneController::ClickExitNo() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    pages = Pages::Transition;
    if (!canvas_ExitGame)
        return;
    // Touches are taken away before the closing starts, so a second tap cannot answer the dialog
    // again.
    host::PanelAnimations::SetInteractive(*canvas_ExitGame, false, false);
    host::PanelAnimations::CloseDialog(engine(), *canvas_ExitGame, [this] { MainPageReady(); });
}

void MainMenu_SceneController::ClickExitYes() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    engine().Quit();
}
