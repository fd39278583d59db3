/*
 * Drives the leaderboard scene through waiting, name prompt, board and closing. OnStart fades the
 * waiting panel in and then starts the login; replies arrive as LoginSuccessful, SetNamePrompt,
 * WrongName, LoginError or the board's data, and pick what shows next. Requests set a deadline
 * that Update counts down, and one that runs out ends in LoginError. ClickBack sets the state to
 * Transition, which makes the replies that would change panels return early.
 */
#include "scenes/Leaderboard_SceneController.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/GameManager.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Input.h"
#include "host/Scene.h"
#include "host/i18n/Culture.h"
#include "host/i18n/Localization.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/InputField.h"
#include "host/ui/PanelAnimations.h"
#include "host/ui/RichText.h"
#include "host/ui/Text.h"
#include "online/CreatePlayer.h"
#include "scenes/base/SceneNames.h"

namespace {

using host::Term;

void SetText(const host::Ref<host::Text>& text, const std::string& value) {
    if (host::Text* t = text.Get())
        t->text = value;
}

void SetShown(const host::Ref<host::GameObject>& object, bool shown) {
    if (host::GameObject* o = object.Get(); o && o->ActiveSelf() != shown)
        o->SetActive(shown);
}

}  // namespace

void Leaderboard_SceneController::OnStart() {
    if (host::Scene* self = engine().Scenes().GetSceneByName(SceneNames::kLeaderboard))
        engine().Scenes().SetActiveScene(*self);
    SetText(text_LoginError, Term("ui_loading"));
    SetShown(object_LoadingButton, false);
    SetInteractive(canvas_Loading.Get(), true);
    // The backdrop comes up with the waiting panel: through a see-through one the game-over
    // screen's buttons would mix with the retry button.
    FadeBackground(1.0f);
    Fade(canvas_Loading.Get(), kLoadingAlpha, [this] {
        // A close during the opening fade has the last word: no login is started for it.
        if (state == State::Transition)
            return;
        state = State::Main;
        StartLogin();
    });
}

void Leaderboard_SceneController::StartLogin() {
    GameManager* profile = GameManager::instance.Get();
    if (!profile) {
        LoginError();
        return;
    }
    ExpectAnswers(1);
    StartCoroutine(profile->Login());
}

void Leaderboard_SceneController::Update() {
    if (state == State::Main && engine().GetInput().GetBackKeyDown()) {
        ClickBack();
        return;
    }
    CheckAnswerDeadline();
}

void Leaderboard_SceneController::ExpectAnswers(int exchanges) {
    // One exchange gives 1 x 5 + 1 = 6 seconds and two give 11. A new call replaces the time left
    // rather than adding to it.
    answerDeadline_ = static_cast<float>(exchanges) * kExchangeSeconds + kAnswerGraceSeconds;
}

// A negative deadline means nothing is awaited. LoginError puts it back to -1, so the timeout
// fires once for each wait; exactly 0 already counts as too late.
void Leaderboard_SceneController::CheckAnswerDeadline() {
    if (answerDeadline_ < 0.0f || state == State::Transition)
        return;
    // Unscaled time, so the wait still runs out while game time is slowed or stopped.
    answerDeadline_ -= engine().time.unscaledDeltaTime;
    if (answerDeadline_ > 0.0f)
        return;
    spdlog::warn("leaderboard: no usable answer in time; showing the login error");
    LoginError();
}

void Leaderboard_SceneController::LoginSuccessful() {
    // The board follows in one exchange, or two when the day's best must be brought into line.
    if (state == State::Main)
        ExpectAnswers(2);
}

// Reached from a reply, from the deadline or for want of a profile. The state stays Main, so a
// board or name prompt that arrives late still replaces the error.
void Leaderboard_SceneController::LoginError() {
    if (state == State::Transition)
        return;
    StopWaiting();
    if (host::InputField* field = input_PlayerName.Get())
        field->DeactivateInputField();
    SetText(text_LoginError, Term("leaderboard_internetrequired"));
    SetInteractive(canvas_Loading.Get(), true);
    FadeBackground(1.0f);
    Fade(canvas_Loading.Get(), kLoadingAlpha);
    SetShown(object_LoadingButton, true);
}

void Leaderboard_SceneController::ClickRetry() {
    if (state == State::Transition)
        return;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    SetShown(object_LoadingButton, false);
    SetText(text_LoginError, Term("ui_loading"));
    StartLogin();
}

void Leaderboard_SceneController::SetNamePrompt() {
    if (state == State::Transition)
        return;
    StopWaiting();
    // A refused name comes back with the server's reason, shown as the server wrote it.
    const GameManager* profile = GameManager::instance.Get();
    const std::string refusal = profile ? profile->playerNameRefusal : std::string();
    // An empty refusal clears the line. Escaping keeps markup characters in the server's text from
    // being read as tags.
    SetText(text_NameAvailable, host::RichText::Escape(refusal));
    SetInteractive(canvas_Loading.Get(), false);
    FadeBackground(1.0f);
    // The panels change one after the other, half a second each. A board arriving meanwhile fades
    // both panels itself, which drops this chain at whichever stage it has reached.
    Fade(canvas_Loading.Get(), 0.0f, [this] {
        Fade(canvas_PlayerName.Get(), 1.0f, [this] {
            SetInteractive(canvas_PlayerName.Get(), true);
            if (host::InputField* field = input_PlayerName.Get())
                field->ActivateInputField();
        });
    });
}

// The field stops at the server's limit; reaching it says so, in the player's language, so no
// name is cut short unseen or refused after sending.
void Leaderboard_SceneController::NameTyped(const std::string& name) {
    // Counts characters, not bytes, of the UTF-8 text by skipping continuation bytes, whose top
    // two bits are 10. "Zoë" has four bytes, the last being 0xAB; 0xAB & 0xC0 is 0x80, so it is
    // skipped and the count is 3.
    const auto characters = std::count_if(name.begin(), name.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    });
    const int limit = zel::CreatePlayer::maxPlayerNameCharacters;
    // Reaching the limit exactly already shows the message; anything shorter clears the line,
    // including a refusal left there.
    SetText(text_NameAvailable, characters >= limit
                                    ? host::Localization::Current().Format(
                                          "leaderboard_namelimit",
                                          {host::Culture::Current().FormatN0(std::int64_t{limit})})
                                    : std::string());
}

void Leaderboard_SceneController::WrongName() {
    StopWaiting();
    SetText(text_NameAvailable, Term("leaderboard_noname"));
}

void Leaderboard_SceneController::ClickSetName() {
    const host::CanvasGroup* panel = canvas_PlayerName.Get();
    if (state == State::Transition || !panel || !panel->interactable)
        return;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    const host::InputField* field = input_PlayerName.Get();
    // Set before the name is sent, so a reply given within the call, such as WrongName, clears the
    // deadline instead of being overwritten by it.
    ExpectAnswers(1);
    if (GameManager* profile = GameManager::instance.Get())
        profile->CreatePlayer(field ? field->GetText() : std::string());
}

void Leaderboard_SceneController::ClickBack() {
    if (state == State::Transition)
        return;
    state = State::Transition;
    StopWaiting();
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (host::InputField* field = input_PlayerName.Get())
        field->DeactivateInputField();
    for (host::CanvasGroup* panel :
         {canvas_Leaderboard.Get(), canvas_Loading.Get(), canvas_PlayerName.Get()})
        SetInteractive(panel, false);
    FadeBackground(0.0f);
    Fade(canvas_Loading.Get(), 0.0f);
    Fade(canvas_PlayerName.Get(), 0.0f);
    // The unload hangs on the board's fade even if the board never showed; the other fades last
    // equally long. The callback holds the engine rather than this controller, whose own scene is
    // being unloaded.
    host::Engine* e = &engine();
    Fade(canvas_Leaderboard.Get(), 0.0f,
         [e] { e->Scenes().UnloadScene(SceneNames::kLeaderboard); });
}

void Leaderboard_SceneController::Fade(host::CanvasGroup* panel, float alpha,
                                       std::function<void()> done) {
    // A missing panel counts as faded at once, so a chain built on done still goes on.
    if (!panel) {
        if (done)
            done();
        return;
    }
    // Each panel has its own entry, and std::map keeps this reference valid when others are added.
    // Killing the old tween first stops two fades from pulling one alpha apart and drops the old
    // completion, so closing during the opening fade also cancels the login start.
    host::Tween& running = fades_[panel];
    running.Kill();
    auto fade = host::PanelAnimations::Fade(engine(), *panel, alpha, kFadeSeconds, true)
                    .Ease(host::Easing::Linear);
    if (done)
        fade.OnComplete(std::move(done));
    running = fade;
}

void Leaderboard_SceneController::FadeBackground(float alpha) {
    host::Image* image = img_BG.Get();
    if (!image)
        return;
    backgroundFade_.Kill();
    backgroundFade_ =
        host::Tweens(engine())
            .Alpha([image] { return image->color; }, [image](glm::vec4 c) { image->color = c; })
            .To(alpha)
            .Over(kFadeSeconds)
            .Ease(host::Easing::Linear)
            .RealTime()
            .Owner(image->gameObject());
}

void Leaderboard_SceneController::SetInteractive(host::CanvasGroup* panel, bool interactive) {
    if (panel)
        host::PanelAnimations::SetInteractive(*panel, interactive, interactive);
}
