// The run controller's side of the end of a night: the records of a death or a survived night,
// the game-over screen built step by step, the revive and the star reward paid by a rewarded
// advertisement, the end of the series, the leaderboard and the shared screenshot.
#include <cmath>
#include <filesystem>
#include <functional>

#include <spdlog/spdlog.h>

#include "core/BoolPrefs.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Platform.h"
#include "host/i18n/Culture.h"
#include "host/i18n/Localization.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Graphic.h"
#include "host/ui/Image.h"
#include "host/ui/PanelAnimations.h"
#include "host/ui/RichText.h"
#include "host/ui/Text.h"
#include "run/Game_BGScroll.h"
#include "run/Game_ItemManager.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"
#include "scenes/base/SceneNames.h"
#include "services/AFKey.h"
#include "services/AdRewards.h"
#include "services/AppsFlyerManager.h"
#include "services/ShareSheet.h"

namespace {

// Every fade of the building screen lasts 1 s; the 0.5 s step delay is added before the whole
// canvas and before the score caption.
constexpr float kFadeSeconds = 1.0f;
constexpr float kStepDelaySeconds = 0.5f;
constexpr float kOfferFadeSeconds = 0.5f;
constexpr const char* kReviveTerm = "gameover_revive";
constexpr const char* kFreeStarsTerm = "gameover_freestars";
constexpr const char* kYouGetStarsTerm = "gameover_yougetstars";
constexpr const char* kShareSubject = "Umbra";
constexpr const char* kShareText = "Share";

using Next = std::function<void()>;

// Null when no game manager exists; callers test the result and fall back to the run's own values
// or skip the step.
GameManager* Profile() {
    return GameManager::instance.Get();
}

// Only a profile holds the series' single revive.
bool ReviveLeft() {
    // Without a profile the answer is no, so a death then leads straight to the star offer.
    const GameManager* profile = Profile();
    return profile && profile->firstDead;
}

// Fades a picture or a text to `alpha`, then goes on; a missing one goes on at once.
void FadeThen(host::Engine& engine, host::Graphic* graphic, float alpha, float seconds,
              float delaySeconds, Next next) {
    // Calling `next` here keeps a chain of steps moving when a picture is not set; dropping it
    // would leave the screen in Transition, where its buttons do nothing.
    if (!graphic) {
        if (next)
            next();
        return;
    }
    // The fade starts from whatever alpha the graphic has at that time, which is why
    // CloseGameOverScreen puts the elements back to 0 before another death can fade them in.
    auto fade = host::Tweens(engine)
                    .Alpha([graphic] { return graphic->color; },
                           [graphic](glm::vec4 c) { graphic->color = c; })
                    .To(alpha)
                    .Over(seconds)
                    .Delay(delaySeconds)
                    .Owner(graphic->gameObject());
    if (next)
        fade.OnComplete(std::move(next));
}

void FadeThen(host::Engine& engine, host::CanvasGroup* panel, float alpha, float seconds,
              float delaySeconds, Next next) {
    if (!panel) {
        if (next)
            next();
        return;
    }
    auto fade = host::PanelAnimations::Fade(engine, *panel, alpha, seconds).Delay(delaySeconds);
    if (next)
        fade.OnComplete(std::move(next));
}

void HideAtOnce(host::Graphic* graphic) {
    // Only the alpha is touched, so the tint survives for the next fade in.
    if (graphic)
        graphic->color.a = 0.0f;
}

void HideAtOnce(host::CanvasGroup* panel) {
    if (panel)
        panel->alpha = 0.0f;
}

}  // namespace

std::int64_t Game_SceneController::WholeScore(float score) {
    // Rounds to the nearest whole number with halves going up: 12.5 gives 13 and 12.4 gives 12.
    // The widening to double comes before the addition because a large float cannot hold the half:
    // 8388609 + 0.5 as a float would become 8388610, one point too many.
    return static_cast<std::int64_t>(std::floor(static_cast<double>(score) + 0.5));
}

void Game_SceneController::GameOver() {
    if (states == State::Transition)
        return;
    if (BoolPrefs::GetBool(PrefKeys::VIBRATION_STATUS, true))
        engine().GetPlatform().Vibrate(kVibrationMilliseconds);
    ProfileAccess::Stop(ProfileAccess::Sound::BG_FootSteps);
    ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeBlack);
    RecordStuffLost();
    if (playerScreen)
        playerScreen->StopProgressBar();
    StopMove();
    if (scroll)
        scroll->PlayerDead();
    ShowNightPrompts(false);
    DisplayGameOverScreen();
}

// What the night shows over the child while it is played: the pause button, the hold prompt,
// the mud's tap ring and the shield's bubble. They go with the death, so none of them shows
// through the game-over screen, and come back with a revive.
void Game_SceneController::ShowNightPrompts(bool shown) {
    if (button_Pause && !IsTutorialRun())
        button_Pause->SetActive(shown);
    if (playerScreen) {
        if (!shown)
            playerScreen->ClearStartText();
        if (host::Image* ring = playerScreen->img_TrapBar)
            ring->gameObject().SetActive(shown);
    }
    const auto* items = GetComponent<Game_ItemManager>();
    if (host::GameObject* bubble = items ? items->shield : nullptr) {
        std::vector<host::SpriteRenderer*> sprites;
        bubble->GetComponentsInChildren(sprites, true);
        for (host::SpriteRenderer* sprite : sprites)
            sprite->SetEnabled(shown);
    }
}

// Runs on every death, a second one after a revive too; the bests only ever rise.
void Game_SceneController::RecordStuffLost() {
    const std::int64_t score = WholeScore(currentScore);
    if (GameManager* profile = Profile()) {
        profile->SetHighestHighScore(score);
        profile->SetDailyHighScore(score);
        profile->SetTotalCurrency(currency);
        profile->currentscore = score;
        profile->SetHighestLevel();
    }
    // Must follow the setters above, since the texts are filled from the stored records and not
    // from the run.
    RefreshRecordTexts();
}

void Game_SceneController::RefreshRecordTexts() {
    const host::Culture& culture = host::Culture::Current();
    const GameManager* profile = Profile();
    if (text_Score)
        text_Score->text =
            culture.FormatN0(profile ? profile->currentscore : WholeScore(currentScore));
    RefreshCurrencyText();
    if (text_HighScore)
        text_HighScore->text = culture.FormatN0(ProfileAccess::HighestHighScore());
    if (text_DailyHighScore)
        text_DailyHighScore->text = culture.FormatN0(ProfileAccess::DailyHighScore());
    if (text_HighScore_Day)
        text_HighScore_Day->text = NightLabel(profile ? profile->GetHighestLevel() : 1);
    if (text_Score_Day)
        text_Score_Day->text = NightLabel(ProfileAccess::Level());
}

void Game_SceneController::RecordStuffWin() {
    ProfileAccess::SetCurrentScore(WholeScore(currentScore));
    ProfileAccess::SetTotalCurrency(currency);
}

void Game_SceneController::SetOffer(const std::string& term) {
    // Kept even when the text is missing, because DescribeGameOver reports the term.
    offerTerm_ = term;
    if (text_ReviveOrStars)
        text_ReviveOrStars->text = host::Localization::Current().Text(term);
}

// Each series reports once: at the refusal of the revive, or on the screen after its use.
void Game_SceneController::ReportScore() const {
    AppsFlyerManager::AFTrackScore(WholeScore(currentScore));
}

// Each step starts when the named fade of the one before has ended; the buttons work about 6 s
// after the death.
void Game_SceneController::DisplayGameOverScreen() {
    states = State::Transition;
    if (ReviveLeft()) {
        SetOffer(kReviveTerm);
    } else {
        ReportScore();
        SetOffer(kFreeStarsTerm);
    }
    if (chosenWeather)
        chosenWeather->SetActive(false);
    if (canvas_GameOver)
        host::PanelAnimations::SetInteractive(*canvas_GameOver, true, true);
    auto buttonsReady = [this] {
        if (canvas_BottomUI)
            host::PanelAnimations::SetInteractive(*canvas_BottomUI, true, true);
        states = State::GameOver;
    };
    auto panels = [this, buttonsReady] {
        FadeThen(engine(), canvas_TopBanner, 1.0f, kFadeSeconds, 0.0f, nullptr);
        FadeThen(engine(), canvas_BottomUI, 1.0f, kFadeSeconds, 0.0f, buttonsReady);
    };
    auto score = [this, panels] {
        FadeThen(engine(), text_Score, 1.0f, kFadeSeconds, 0.0f, nullptr);
        FadeThen(engine(), img_Score_FootStep, 1.0f, kFadeSeconds, 0.0f, panels);
    };
    auto caption = [this, score] {
        FadeThen(engine(), text_Score_Name, 1.0f, kFadeSeconds, kStepDelaySeconds, score);
    };
    auto night = [this, caption] {
        FadeThen(engine(), img_Score_Eclipse, 1.0f, kFadeSeconds, 0.0f, nullptr);
        FadeThen(engine(), text_Score_Day, 1.0f, kFadeSeconds, 0.0f, caption);
    };
    FadeThen(engine(), canvas_GameOver, 1.0f, kFadeSeconds, kStepDelaySeconds, night);
}

void Game_SceneController::ClickWatchAds() {
    if (states != State::GameOver)
        return;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (GameManager* profile = Profile())
        profile->WatchAdsReward(AdRewards::kReward);
}

void Game_SceneController::RewardAdsComplete() {
    if (states != State::GameOver || (btn_WatchAds && !btn_WatchAds->ActiveSelf()))
        return;
    if (ReviveLeft()) {
        Continue();
        return;
    }
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Items_JarOfStars);
    const int stars = engine().GetRandom().Range(kFewestRewardStars, kMostRewardStars + 1);
    watchAdsCoinRange = stars;
    AddStarCoin(stars);
    ProfileAccess::SetTotalCurrency(currency);
    offerTerm_ = kYouGetStarsTerm;
    if (text_ReviveOrStars)
        text_ReviveOrStars->text = host::Localization::Current().Format(
            kYouGetStarsTerm, {host::Culture::Current().FormatN0(std::int64_t{stars})});
    if (img_Arrow)
        img_Arrow->SetActive(false);
    if (btn_WatchAds)
        btn_WatchAds->SetActive(false);
    if (particle_Stars)
        particle_Stars->Play();
}

void Game_SceneController::Continue() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeWhite);
    CloseGameOverScreen();
    if (GameManager* profile = Profile())
        profile->firstDead = false;
}

// The child comes back where it fell, with the fear restarted; the score goes on from where it
// stood.
void Game_SceneController::CloseGameOverScreen() {
    states = State::Transition;
    if (chosenWeather)
        chosenWeather->SetActive(true);
    if (canvas_BottomUI)
        host::PanelAnimations::SetInteractive(*canvas_BottomUI, false, false);
    FadeThen(engine(), canvas_GameOver, 0.0f, kFadeSeconds, 0.0f, [this] {
        if (canvas_GameOver)
            host::PanelAnimations::SetInteractive(*canvas_GameOver, false, false);
        HideAtOnce(img_Score_Eclipse);
        HideAtOnce(img_Score_FootStep);
        HideAtOnce(text_Score);
        HideAtOnce(text_Score_Day);
        HideAtOnce(text_Score_Name);
        HideAtOnce(canvas_BottomUI);
        HideAtOnce(canvas_TopBanner);
        ShowNightPrompts(true);
        if (scroll)
            scroll->PlayerRevive();
        states = State::Game;
    });
}

void Game_SceneController::EndGame() {
    if (states != State::GameOver)
        return;
    states = State::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeBlack);
    if (canvas_BottomUI)
        host::PanelAnimations::SetInteractive(*canvas_BottomUI, false, false);
    if (ReviveLeft())
        RefuseRevive();
    else
        EndSeries();
}

// The offer line changes to the star coins; the advertisement button pays them from now on.
void Game_SceneController::RefuseRevive() {
    ReportScore();
    FadeThen(engine(), text_ReviveOrStars, 0.0f, kOfferFadeSeconds, 0.0f, [this] {
        SetOffer(kFreeStarsTerm);
        FadeThen(engine(), text_ReviveOrStars, 1.0f, kOfferFadeSeconds, 0.0f, [this] {
            if (canvas_BottomUI)
                host::PanelAnimations::SetInteractive(*canvas_BottomUI, true, true);
            if (GameManager* profile = Profile())
                profile->firstDead = false;
            states = State::GameOver;
        });
    });
}

// Nothing new is stored; the running score of the profile goes back to 0.
void Game_SceneController::EndSeries() {
    FadeThen(engine(), canvas_TopUI, 0.0f, kFadeSeconds, 0.0f, nullptr);
    FadeThen(engine(), canvas_BottomUI, 0.0f, kFadeSeconds, 0.0f, [this] {
        ProfileAccess::Stop(ProfileAccess::Sound::BG_InGame);
        currentScore = 0;
        ProfileAccess::SetCurrentScore(0);
        GameManager* profile = Profile();
        if (profile && profile->ads)
            profile->InterstitialAds();
        const bool canDraw = profile &&
                             ProfileAccess::TotalCurrency() >= ProfileAccess::GachaCost() &&
                             !profile->unavailableSkins_ID.empty();
        engine().Scenes().LoadScene(canDraw ? SceneNames::kGacha : SceneNames::kMainMenu);
    });
}

void Game_SceneController::ClickLeaderboard() {
    if (states != State::GameOver)
        return;
    states = State::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    // The scene's closing brings the screen back (OnActiveSceneChanged); without one it stays.
    if (!engine().Scenes().LoadScene(SceneNames::kLeaderboard, host::LoadSceneMode::Additive))
        states = State::GameOver;
}

void Game_SceneController::ClickShare() {
    if (states != State::GameOver)
        return;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(ShareScreenshot());
}

// The frame is read once it is fully drawn; the share event follows at the end of the next one.
host::Routine Game_SceneController::ShareScreenshot() {
    co_await host::EndOfFrame{};
    host::Platform& platform = engine().GetPlatform();
    const std::filesystem::path file = platform.TemporaryCacheDirectory() / kShareFileName;
    if (!platform.CaptureScreen(file)) {
        spdlog::warn("share: the screen could not be written to {}", file.string());
        co_return;
    }
    if (ShareSheet* sheet = ShareSheet::Current())
        sheet->ShareFile(file, kShareSubject, kShareText);
    // The desktop has no share sheet to show: the player reads where the picture went.
    if (text_Shared)
        text_Shared->text = host::RichText::Escape(
            host::Localization::Current().Format("ui_share_saved", {file.string()}));
    co_await host::EndOfFrame{};
    AppsFlyerManager::AFTrackGeneral(AFKey::af_share);
}

nlohmann::json Game_SceneController::DescribeGameOver() const {
    const GameManager* profile = Profile();
    // Without a profile this reads false, in line with ReviveLeft.
    return {{"firstDead", profile ? profile->firstDead : false},
            {"watchAdsCoinRange", watchAdsCoinRange},
            {"offer", offerTerm_},
            {"adButton", btn_WatchAds != nullptr && btn_WatchAds->ActiveSelf()},
            {"adTime", profile ? profile->adTime : 0.0f}};
}
