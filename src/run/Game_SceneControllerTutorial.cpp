// The run controller's side of the tutorial night: the lesson texts and the freezes that hold the
// night still while they are read, the skip dialog, the ending and the completion that marks the
// tutorial as done on this device.
#include <functional>
#include <string>
#include <utility>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/prefs/Prefs.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/PanelAnimations.h"
#include "host/ui/Text.h"
#include "run/Game_BGScroll.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"
#include "run/Game_SendBackReason.h"
#include "run/NightFreeze.h"
#include "scenes/base/SceneNames.h"

namespace {
constexpr const char* kCompletionEvent = "af_tutorial_completion";

// The ending's beats, in seconds.
constexpr float kFlashClearDelay = 1.5f;
// With every graphic present the ending takes 9.5 seconds: the intro panel is back at 2, lesson 7
// is in at 3 and gone at 6, the welcome is in at 8 and gone at 9.5.
constexpr float kFlashClearSeconds = 1.0f;
constexpr float kIntroBackDelay = 1.0f;
constexpr float kIntroBackSeconds = 1.0f;
constexpr float kEndingFadeSeconds = 1.0f;
constexpr float kLastLessonHoldSeconds = 2.0f;
constexpr float kWelcomeDelay = 1.0f;
constexpr float kWelcomeHoldSeconds = 0.5f;

// The defaults describe a lesson fading in on game time. A fade that must move while timeScale is
// 0 has to set realTime, or it would stand still with the night.
struct Fade {
    float alpha = 1.0f;
    float seconds = Game_SceneController::kLessonFadeSeconds;
    float delay = 0.0f;
    bool realTime = false;
};

// One fade of a graphic's opacity. A newer fade of the same graphic replaces the one before, so
// a lesson shown again while it leaves (or the other way round) ends where it was last told.
// Without the graphic the next step follows at once.
void FadeGraphic(host::Engine& engine, host::Graphic* graphic, Fade fade,
                 std::function<void()> then = {}) {
    // Running the next step here keeps a chain alive when a scene lacks one of the texts. The
    // delay and duration of the missing fade are skipped too.
    if (!graphic) {
        if (then)
            then();
        return;
    }
    auto& tweens = host::Tweens(engine);
    // Tweens are found by their owner, the graphic's object, which is also the owner LetGoMud
    // gives its fade of the lesson 6 text.
    tweens.Kill(graphic->gameObject());
    auto tween = tweens
                     .Alpha([graphic] { return graphic->color; },
                            [graphic](glm::vec4 c) { graphic->color = c; })
                     .To(fade.alpha)
                     .Over(fade.seconds)
                     .Delay(fade.delay)
                     .RealTime(fade.realTime)
                     .Owner(graphic->gameObject());
    if (then)
        tween.OnComplete(std::move(then));
}

// Takes a pointer to the member, so one helper serves any bool of the profile; without a profile
// nothing is written.
void SetProfileFlag(bool GameManager::*flag, bool value) {
    if (GameManager* profile = GameManager::instance.Get())
        profile->*flag = value;
}

void SetButtonInteractive(host::GameObject* object, bool interactive) {
    if (auto* button = object ? object->GetComponent<host::Button>() : nullptr)
        button->interactable = interactive;
}

// A missing graphic, or one hidden by itself or a parent, counts as 0 whatever its colour says.
float ShownAlpha(const host::Graphic* graphic) {
    return graphic && graphic->gameObject().ActiveInHierarchy() ? graphic->DrawColor().a : 0.0f;
}
}  // namespace

// The night stays frozen until CloseTutorial1, so the text has to fade in on real time.
void Game_SceneController::ShowTutorial1() {
    ProfileAccess::Stop(ProfileAccess::Sound::BG_FootSteps);
    engine().time.timeScale = 0;
    FadeGraphic(engine(), text_Tutorial_1, {.alpha = 1.0f, .realTime = true});
}

// Restarts time but leaves the text up; ShowTutorial2 is what fades it out.
void Game_SceneController::CloseTutorial1() {
    engine().time.timeScale = 1;
}

// One chain on real time: lesson 1 leaves, lesson 2 comes in, stays for its hold time and leaves.
// Each step starts when the one before completes, so the two texts do not overlap.
void Game_SceneController::ShowTutorial2() {
    FadeGraphic(engine(), text_Tutorial_1, {.alpha = 0.0f, .realTime = true}, [this] {
        FadeGraphic(engine(), text_Tutorial_2, {.alpha = 1.0f, .realTime = true}, [this] {
            FadeGraphic(engine(), text_Tutorial_2,
                        {.alpha = 0.0f, .delay = kLesson2HoldSeconds, .realTime = true});
        });
    });
}

void Game_SceneController::ShowTutorial3() {
    // Touch is cut before the freeze and given back by ResumeAfterLesson3, or later if the skip
    // dialog is in the way.
    if (playerScreen)
        playerScreen->UnsubscribeTouch();
    ProfileAccess::Stop(ProfileAccess::Sound::BG_FootSteps);
    engine().time.timeScale = 0;
    // Both waits start when the text is fully in, and they run side by side: one gives the night
    // back, the other takes the text away.
    FadeGraphic(engine(), text_Tutorial_3, {.alpha = 1.0f, .realTime = true}, [this] {
        StartCoroutine(ResumeAfterLesson3());
        StartCoroutine(HideLesson3Later());
    });
}

// A skip dialog opened meanwhile keeps the night frozen: its "no" brings time and presses back.
host::Routine Game_SceneController::ResumeAfterLesson3() {
    // Has to be a real-time wait: timeScale is 0 here, and a wait on game time would not end.
    co_await host::WaitRealSeconds{kLesson3FrozenSeconds};
    // Cleared before the state is tested, so the lesson counts as over even when a skip dialog
    // keeps the night frozen.
    SetProfileFlag(&GameManager::tutorialMode3, false);
    if (states != State::Tutorial)
        co_return;
    engine().time.timeScale = 1;
    if (playerScreen)
        playerScreen->SubscribeTouch();
}

// Has no state test, so the text leaves on schedule even with the skip dialog open.
host::Routine Game_SceneController::HideLesson3Later() {
    co_await host::WaitRealSeconds{kLesson3HideAfterSeconds};
    FadeGraphic(engine(), text_Tutorial_3, {.alpha = 0.0f, .realTime = true});
}

void Game_SceneController::ShowTutorial4() {
    ProfileAccess::Stop(ProfileAccess::Sound::BG_FootSteps);
    engine().time.timeScale = 0;
    FadeGraphic(engine(), text_Tutorial_4, {.alpha = 1.0f, .realTime = true});
}

// Takes the text away and nothing more: unlike CloseTutorial1, it does not restart the time that
// ShowTutorial4 stopped.
void Game_SceneController::CloseTutorial4() {
    FadeGraphic(engine(), text_Tutorial_4, {.alpha = 0.0f, .realTime = true});
}

// Lessons 5 and 6 do not freeze the night, so their fades run on game time and pause with it.
void Game_SceneController::ShowTutorial5() {
    FadeGraphic(engine(), text_Tutorial_5, {.alpha = 1.0f});
}

void Game_SceneController::CloseTutorial5() {
    FadeGraphic(engine(), text_Tutorial_5, {.alpha = 0.0f});
}

void Game_SceneController::ShowTutorial6() {
    FadeGraphic(engine(), text_Tutorial_6, {.alpha = 1.0f});
}

void Game_SceneController::CloseTutorial6() {
    FadeGraphic(engine(), text_Tutorial_6, {.alpha = 0.0f});
}

void Game_SceneController::ShowTutorial7(host::Image* flash) {
    // Leaving the Tutorial state makes ClickSkipTutorial ignore presses from here on.
    states = State::Transition;
    if (button_SkipTutorial)
        button_SkipTutorial->SetActive(false);
    // Nothing waits for the flash to clear; the intro panel's fade starts its own delay at the
    // same moment and leads on to the lessons.
    FadeGraphic(engine(), flash,
                {.alpha = 0.0f, .seconds = kFlashClearSeconds, .delay = kFlashClearDelay});
    if (!canvas_Intro) {
        PlayEndingLessons();
        return;
    }
    host::PanelAnimations::Fade(engine(), *canvas_Intro, 1.0f, kIntroBackSeconds)
        .Delay(kIntroBackDelay)
        .OnComplete([this] { PlayEndingLessons(); });
}

// Written last step first, because each fade needs the next step as its callback: lesson 7 in,
// lesson 7 out, welcome in, welcome out, then the menu. The steps are captured by value since this
// method returns long before they run.
void Game_SceneController::PlayEndingLessons() {
    auto welcomeOut = [this] {
        FadeGraphic(engine(), text_Tutorial_Welcome,
                    {.alpha = 0.0f, .seconds = kEndingFadeSeconds, .delay = kWelcomeHoldSeconds},
                    [this] {
                        // Completion is stored before the menu scene is loaded, as in
                        // LeaveTutorial.
                        CompleteTutorial();
                        ProfileAccess::Stop(ProfileAccess::Sound::BG_InGame);
                        engine().Scenes().LoadScene(SceneNames::kMainMenu);
                    });
    };
    auto welcomeIn = [this, welcomeOut] {
        FadeGraphic(engine(), text_Tutorial_Welcome,
                    {.alpha = 1.0f, .seconds = kEndingFadeSeconds, .delay = kWelcomeDelay},
                    welcomeOut);
    };
    FadeGraphic(
        engine(), text_Tutorial_7, {.alpha = 1.0f, .seconds = kEndingFadeSeconds},
        [this, welcomeIn] {
            FadeGraphic(
                engine(), text_Tutorial_7,
                {.alpha = 0.0f, .seconds = kEndingFadeSeconds, .delay = kLastLessonHoldSeconds},
                welcomeIn);
        });
}

// Only the tutorial being played can be skipped: not its ending, nor a game-over screen that a
// full fear in the first lesson brought up.
void Game_SceneController::ClickSkipTutorial() {
    if (states != State::Tutorial)
        return;
    // Set before the dialog starts to open, so a second press during the opening fails the test
    // above.
    states = State::Transition;
    engine().time.timeScale = 0;
    ProfileAccess::Stop(ProfileAccess::Sound::BG_FootSteps);
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    // Paired with the Release in ClickNo.
    NightFreeze::Hold(*this);
    SetButtonInteractive(button_SkipTutorial, false);
    if (!canvas_SkipTutorial) {
        states = State::Tutorial_Skip;
        return;
    }
    host::PanelAnimations::OpenDialog(engine(), *canvas_SkipTutorial,
                                      [this] { states = State::Tutorial_Skip; });
}

// The night is released after the dialog has closed, not at the press, so play does not go on
// behind a dialog still on screen. Without a dialog it resumes at once.
void Game_SceneController::ClickNo() {
    states = State::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    auto resume = [this] {
        NightFreeze::Release(*this);
        SetButtonInteractive(button_SkipTutorial, true);
        states = State::Tutorial;
    };
    if (!canvas_SkipTutorial) {
        resume();
        return;
    }
    // Turned off before the closing starts, so neither answer can be pressed while the dialog
    // leaves.
    host::PanelAnimations::SetInteractive(*canvas_SkipTutorial, false, false);
    host::PanelAnimations::CloseDialog(engine(), *canvas_SkipTutorial, resume);
}

void Game_SceneController::ClickYes() {
    states = State::Transition;
    // Lets the black image catch presses while it is still clear, shielding what lies under it.
    if (img_Black)
        img_Black->raycastTarget = true;
    // ClickSkipTutorial stopped time and the fade to black runs on game time, so without this line
    // it would not finish and LeaveTutorial would not be called.
    engine().time.timeScale = 1;
    ProfileAccess::Stop(ProfileAccess::Sound::BG_InGame);
    ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeBlack);
    FadeGraphic(engine(), img_Black, {.alpha = 1.0f, .seconds = kSkipFadeSeconds},
                [this] { LeaveTutorial(); });
}

void Game_SceneController::LeaveTutorial() {
    CompleteTutorial();
    engine().Scenes().LoadScene(SceneNames::kMainMenu);
}

// Nothing of the tutorial night is kept: its star coins are never stored, and the first
// completion on the device starts the player from none.
void Game_SceneController::CompleteTutorial() {
    // The key's presence is the mark, not its value, which is why storing 0 below is enough. A
    // repeat of the tutorial on the same device keeps the player's currency and sends no event.
    if (!host::Prefs::HasKey(PrefKeys::NOT_REAL_FIRST_TIME)) {
        ProfileAccess::SetTotalCurrency(0);
        GameManager* profile = GameManager::instance.Get();
        if (profile && profile->analytics)
            profile->analytics->TrackGeneral(kCompletionEvent);
    }
    // Has to come after the test above, or the first completion would look like a repeat.
    host::Prefs::SetInt(PrefKeys::NOT_REAL_FIRST_TIME, 0);
    host::Prefs::SetInt(PrefKeys::FIRST_TIME, 0);
}

nlohmann::json Game_SceneController::DescribeTutorial() const {
    const GameManager* profile = GameManager::instance.Get();
    nlohmann::json d = {{"tutorialMode1", profile && profile->tutorialMode1},
                        {"tutorialMode3", profile && profile->tutorialMode3},
                        {"tutorialMode4", profile && profile->tutorialMode4}};
    // The most visible lesson text, by its object's name.
    const host::Text* shown = nullptr;
    // The comparison is strict, so on a tie the earlier text in this list wins, and with all at 0
    // the result is null. While lesson 1 leaves at 0.3 and lesson 3 stands at 0.6, lesson 3 is
    // reported.
    for (const host::Text* text :
         {text_Tutorial_1, text_Tutorial_2, text_Tutorial_3, text_Tutorial_4, text_Tutorial_5,
          text_Tutorial_6, text_Tutorial_7, text_Tutorial_Welcome}) {
        if (ShownAlpha(text) > ShownAlpha(shown))
            shown = text;
    }
    d["lessonText"] = shown ? nlohmann::json(shown->gameObject().name) : nlohmann::json(nullptr);
    const std::string reason = sendBackReason ? sendBackReason->Showing() : std::string();
    d["sendBackReason"] = reason.empty() ? nlohmann::json(nullptr) : nlohmann::json(reason);
    const host::CanvasGroup* dialog = canvas_SkipTutorial;
    // Both opacity and scale must be above zero, so a dialog hidden in either way counts as
    // closed.
    d["skipDialogOpen"] = dialog && dialog->alpha > 0.0f && dialog->transform().localScale.x > 0.0f;
    return d;
}
