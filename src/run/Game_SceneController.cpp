/*
 * Runs a night through the single value `states`: the key handlers read it to choose an action,
 * and the menu methods set Transition while a panel moves, then let the animation's callback set
 * the state reached. OnStart picks the weather, builds the rooms, fills the texts from the profile
 * and hands over to NightIntro. Update adds to the score while `moving` is set. With the pause
 * menu open timeScale is 0, so the waits here count real seconds. Scenes laid over the night are
 * noticed through activeSceneChanged, which sets the state to return to.
 */
#include "run/Game_SceneController.h"

#include <cmath>

#include "core/PrefKeys.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/i18n/Culture.h"
#include "host/i18n/Localization.h"
#include "host/prefs/Prefs.h"
#include "host/render/ParticleSystem.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/PanelAnimations.h"
#include "host/ui/Text.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_ItemManager.h"
#include "run/Game_Player.h"
#include "run/Game_PlayerAnimationController.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_Room.h"
#include "run/Game_Trap.h"
#include "run/NightFreeze.h"
#include "run/NightIntro.h"
#include "run/RunServices.h"
#include "run/RunSight.h"
#include "scenes/base/SceneNames.h"

namespace {
constexpr float kHintFadeSeconds = 0.5f;
// Real seconds the pause menu ignores input after a switch is flipped, so quick taps do not run
// two flips at once.
constexpr float kSwitchPauseSeconds = 0.1f;
constexpr float kMemoriesPauseSeconds = 1.0f;
constexpr float kQuitFadeSeconds = 1.0f;

// The enum value is the index, without a range check: names must stay in the order of State, and a
// new state needs its name at the same position. Pause_Hint is 3, so it reads names[3].
const char* StateName(Game_SceneController::State s) {
    static const char* names[] = {"Game",     "GameOver",      "Pause_Main", "Pause_Hint",
                                  "Tutorial", "Tutorial_Skip", "Quit",       "Transition"};
    return names[static_cast<int>(s)];
}

const char* LevelStateName(LevelState s) {
    static const char* names[] = {"Transition", "Normal", "Bonus", "Dead"};
    return names[static_cast<int>(s)];
}

const char* DifficultyName(LevelDifficulty d) {
    static const char* names[] = {"Easy", "Medium", "Hard"};
    return names[static_cast<int>(d)];
}
}  // namespace

// The number is formatted by the current culture first and goes into the localized term as
// finished text.
std::string Game_SceneController::NightLabel(std::int64_t night) {
    return host::Localization::Current().Format("night",
                                                {host::Culture::Current().FormatN0(night)});
}

bool Game_SceneController::IsTutorialRun() const {
    return RunServices::IsTutorialRun(engine());
}

// The callback captures `this`, so each subscription made here has to be undone in OnDisable; the
// kept id is what Unsubscribe needs.
void Game_SceneController::OnEnable() {
    activeSceneSubscription_ = engine().Scenes().activeSceneChanged.Subscribe(
        [this](const host::SceneInfo& previous, const host::SceneInfo&) {
            OnActiveSceneChanged(previous.name);
        });
    RunServices::SubscribeRewardAds(*this);
}

void Game_SceneController::OnDisable() {
    engine().Scenes().activeSceneChanged.Unsubscribe(activeSceneSubscription_);
    activeSceneSubscription_ = 0;
    RunServices::UnsubscribeRewardAds(*this);
}

void Game_SceneController::OnStart() {
    // Has to come before BuildNight, which changes the state to Tutorial in a tutorial run; set
    // later, it would overwrite that. Until the state changes, the back and pause keys do nothing.
    states = State::Transition;
    ChooseWeather();
    BuildNight();
    // Comes after BuildNight, so the night's rooms are spawned by the time the scroll adds its
    // waypoints.
    if (scroll)
        scroll->AddWayPoints();
    FillDisplays();
    // front() and back() are undefined on an empty list, hence the check. With a single room,
    // first and last are the same object, and it gets both doors.
    if (!allRooms.empty()) {
        if (auto* last = allRooms.back()->GetComponent<Game_Room>())
            last->SpawnEndDoor();
        if (auto* first = allRooms.front()->GetComponent<Game_Room>())
            first->SpawnStartdoor();
    }
    if (player_Animation)
        player_Animation->SetUpSkins(ProfileAccess::CurrentSkin());
    bgm_Muted = ProfileAccess::BgmMuted();
    sfx_Muted = ProfileAccess::SfxMuted();
    // A profile without a stored value counts as vibration on; a stored number other than 1 counts
    // as off.
    vibration_On = host::Prefs::GetInt(PrefKeys::VIBRATION_STATUS, 1) == 1;
    RefreshSwitchIcons();
    ShowIntro();
}

void Game_SceneController::ChooseWeather() {
    if (particle_weather.empty())
        return;
    // The upper bound is exclusive, as the direct use as an index requires: three weathers give 0,
    // 1 or 2. The same index is stored in the profile.
    const int w = engine().GetRandom().Range(0, static_cast<int>(particle_weather.size()));
    host::ParticleSystem* weather = particle_weather[static_cast<std::size_t>(w)];
    chosenWeather = &weather->gameObject();
    chosenWeather->SetActive(true);
    weather->Play();
    ProfileAccess::SetWeather(w);
}

// A tutorial run gets its own room, the skip button in place of the pause button, and no
// difficulty. Other runs go by level: up to 5 is Easy, 6 to 10 Medium, from 11 Hard. With the
// default counts, level 7 spawns two rooms, numbered 0 and 1.
void Game_SceneController::BuildNight() {
    if (IsTutorialRun()) {
        states = State::Tutorial;
        SpawnTutorialRoom();
        if (button_Pause)
            button_Pause->SetActive(false);
        if (button_SkipTutorial)
            button_SkipTutorial->SetActive(true);
        if (canvas_Tutorial)
            host::PanelAnimations::Show(engine(), *canvas_Tutorial);
        return;
    }
    const int level = ProfileAccess::Level();
    int rooms = easyRooms;
    // The higher threshold is tested first; the other way round, level 12 would already match
    // `level >= 6` and end up Medium.
    if (level >= 11) {
        currentDifficulty = LevelDifficulty::Hard;
        rooms = hardRooms;
    } else if (level >= 6) {
        currentDifficulty = LevelDifficulty::Medium;
        rooms = medRooms;
    } else {
        currentDifficulty = LevelDifficulty::Easy;
    }
    for (int i = 0; i < rooms; ++i)
        SpawnRoom(i);
}

void Game_SceneController::FillDisplays() {
    const host::Culture& culture = host::Culture::Current();
    // The score starts from the profile's running score, which RecordStuffWin stores after a
    // survived night, so it carries on through a series; EndSeries puts it back to 0.
    currentScore = static_cast<float>(ProfileAccess::CurrentScore());
    if (text_Score)
        text_Score->text = culture.FormatN0(static_cast<double>(currentScore));
    currency = ProfileAccess::TotalCurrency();
    RefreshCurrencyText();
    // Both captions start with the current night; after a death RefreshRecordTexts gives the
    // record caption the highest level instead.
    const std::string night = NightLabel(ProfileAccess::Level());
    if (text_HighScore_Day)
        text_HighScore_Day->text = night;
    if (text_Score_Day)
        text_Score_Day->text = night;
    if (text_HighScore)
        text_HighScore->text = culture.FormatN0(ProfileAccess::HighestHighScore());
    if (text_DailyHighScore)
        text_DailyHighScore->text = culture.FormatN0(ProfileAccess::DailyHighScore());
}

// Shows the balance against the price of a draw: 45 coins at a cost of 100 read "45/100". It has
// to be called after each change of `currency`, since nothing polls the value.
void Game_SceneController::RefreshCurrencyText() {
    if (!text_Currency)
        return;
    text_Currency->text = host::Culture::Current().FormatN0(currency) + "/" +
                          std::to_string(ProfileAccess::GachaCost());
}

// Changes the balance in memory and on screen. It reaches the profile when RecordStuffLost,
// RecordStuffWin or RewardAdsComplete stores `currency`.
void Game_SceneController::AddStarCoin(std::int64_t numbers) {
    currency += numbers;
    RefreshCurrencyText();
}

void Game_SceneController::ShowIntro() {
    NightIntro::Show(*this);
}

void Game_SceneController::Update() {
    // Points follow frame time, not frame count: at speed 3, half a second of walking adds 1.5.
    if (moving)
        currentScore += speed * engine().time.deltaTime;
    // One key is handled per frame, the back key first; handling both could pause and resume the
    // night in the same frame.
    if (engine().GetInput().GetBackKeyDown())
        HandleBackKey();
    else if (engine().GetInput().GetPauseKeyDown())
        HandlePauseKey();
}

// The desktop's pause key (P, a gamepad's start) pauses a night being played and resumes it
// from the pause menu's main page.
void Game_SceneController::HandlePauseKey() {
    if (states == State::Game)
        PauseGame();
    else if (states == State::Pause_Main)
        UnpauseGame();
}

// Each state steps back one level: the hint and the quit dialog return to the pause menu, and the
// pause menu to the night. Transition ignores the key, so a press cannot cut into a running panel
// change.
void Game_SceneController::HandleBackKey() {
    switch (states) {
        case State::Game:
            PauseGame();
            break;
        case State::Pause_Main:
            UnpauseGame();
            break;
        case State::Pause_Hint:
            ClickCloseHint();
            break;
        case State::Tutorial:
            ClickSkipTutorial();
            break;
        case State::Tutorial_Skip:
            ClickNo();
            break;
        case State::Quit:
            NoQuit();
            break;
        case State::GameOver:
        case State::Transition:
            break;
    }
}

// Getting the focus back does not resume; the player does that from the pause menu. Other states,
// the tutorial among them, are left as they are.
void Game_SceneController::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && states == State::Game)
        PauseGame();
}

// ClickLeaderboard and ClickMemory leave the state at Transition while their scene is open. When
// that scene stops being the active one, its name arrives here as `previous`, and the keys and
// buttons work again.
void Game_SceneController::OnActiveSceneChanged(const std::string& previous) {
    if (previous == SceneNames::kLeaderboard)
        states = State::GameOver;
    if (previous == SceneNames::kMemories)
        states = State::Pause_Main;
}

// Once the level state is Dead, neither this nor ContinueMove changes `moving`, so a late call
// cannot set a dead child walking. A stop must therefore come before that state; GameOver calls it
// ahead of scroll->PlayerDead().
void Game_SceneController::StopMove() {
    if (!scroll || scroll->levelState != LevelState::Dead)
        moving = false;
}

void Game_SceneController::ContinueMove() {
    if (!scroll || scroll->levelState != LevelState::Dead)
        moving = true;
}

// Only a night being played pauses: the pause button stays on the score board under the pause
// menu's own dialogs, and pausing from one of them would leave it standing over the night.
void Game_SceneController::PauseGame() {
    if (states != State::Game)
        return;
    states = State::Pause_Main;
    NightFreeze::Hold(*this);
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (!canvas_Pause) {
        engine().time.timeScale = 0;
        return;
    }
    // Hold is called at once, but timeScale drops to 0 only when the menu has finished showing.
    // Without a panel there is nothing to wait for, and it drops directly.
    host::PanelAnimations::Show(engine(), *canvas_Pause).OnComplete([this] {
        engine().time.timeScale = 0;
    });
}

void Game_SceneController::UnpauseGame() {
    // Resuming works from the menu's main page alone; the check also keeps a second call from
    // releasing the same hold twice.
    if (states != State::Pause_Main)
        return;
    states = State::Game;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    NightFreeze::Release(*this);
    if (canvas_Pause)
        host::PanelAnimations::Hide(engine(), *canvas_Pause);
}

void Game_SceneController::ClickHint() {
    states = State::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (!canvas_Hint)
        return;
    host::PanelAnimations::Fade(engine(), *canvas_Hint, 1.0f, kHintFadeSeconds, true)
        .OnComplete([this] {
            host::PanelAnimations::SetInteractive(*canvas_Hint, true, true);
            if (canvas_Pause)
                canvas_Pause->interactable = false;
            states = State::Pause_Hint;
        });
}

// The hint stops taking input before it fades, and the pause menu takes it again only after the
// fade, so neither panel answers in between.
void Game_SceneController::ClickCloseHint() {
    states = State::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (!canvas_Hint)
        return;
    host::PanelAnimations::SetInteractive(*canvas_Hint, false, false);
    host::PanelAnimations::Fade(engine(), *canvas_Hint, 0.0f, kHintFadeSeconds, true)
        .OnComplete([this] {
            if (canvas_Pause)
                canvas_Pause->interactable = true;
            states = State::Pause_Main;
        });
}

void Game_SceneController::ClickBGM() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(FlipSwitch(bgm_Muted, Switch::Music));
}

void Game_SceneController::ClickSFX() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(FlipSwitch(sfx_Muted, Switch::Effects));
}

void Game_SceneController::ClickVibration() {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(FlipSwitch(vibration_On, Switch::Vibration));
}

// `value` must refer to a field of the controller, as it does in the three callers: a coroutine
// keeps a reference parameter as a reference, and a caller's local would be gone after the wait.
// For music and effects true means muted, for vibration it means on.
host::Routine Game_SceneController::FlipSwitch(bool& value, Switch which) {
    if (canvas_Pause)
        canvas_Pause->interactable = false;
    value = !value;
    switch (which) {
        case Switch::Music:
            ProfileAccess::SetBgm(value);
            break;
        case Switch::Effects:
            ProfileAccess::SetSfx(value);
            break;
        case Switch::Vibration:
            host::Prefs::SetInt(PrefKeys::VIBRATION_STATUS, value ? 1 : 0);
            break;
    }
    RefreshSwitchIcons();
    // A wait in scaled time would not end while timeScale is 0, and the menu would stay locked.
    co_await host::WaitRealSeconds{kSwitchPauseSeconds};
    if (canvas_Pause)
        canvas_Pause->interactable = true;
}

// The flags have opposite senses: a true `vibration_On` shows the On sprite, a true `bgm_Muted` or
// `sfx_Muted` the Off sprite.
void Game_SceneController::RefreshSwitchIcons() {
    if (img_VibrationStatus)
        img_VibrationStatus->sprite = vibration_On ? sprite_On : sprite_Off;
    if (img_BGMStatus)
        img_BGMStatus->sprite = bgm_Muted ? sprite_Off : sprite_On;
    if (img_SFXStatus)
        img_SFXStatus->sprite = sfx_Muted ? sprite_Off : sprite_On;
}

void Game_SceneController::ClickMemory() {
    states = State::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    StartCoroutine(OpenMemories());
}

// The additive load keeps the night loaded underneath. The wait gives back only the menu's input;
// the state returns to Pause_Main through OnActiveSceneChanged.
host::Routine Game_SceneController::OpenMemories() {
    if (canvas_Pause)
        canvas_Pause->interactable = false;
    engine().Scenes().LoadScene(SceneNames::kMemories, host::LoadSceneMode::Additive);
    co_await host::WaitRealSeconds{kMemoriesPauseSeconds};
    if (canvas_Pause)
        canvas_Pause->interactable = true;
}

void Game_SceneController::QuitGame() {
    states = State::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (canvas_Pause)
        host::PanelAnimations::SetInteractive(*canvas_Pause, false, false);
    if (!canvas_Quit)
        return;
    // Quit is set once the dialog is open, so the back key cannot call NoQuit on a dialog still
    // opening.
    host::PanelAnimations::OpenDialog(engine(), *canvas_Quit, [this] { states = State::Quit; });
}

void Game_SceneController::NoQuit() {
    states = State::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Button);
    if (!canvas_Quit)
        return;
    host::PanelAnimations::SetInteractive(*canvas_Quit, false, false);
    // The pause menu, switched off by QuitGame, gets its input back together with the state, after
    // the dialog has closed.
    host::PanelAnimations::CloseDialog(engine(), *canvas_Quit, [this] {
        if (canvas_Pause)
            host::PanelAnimations::SetInteractive(*canvas_Pause, true, true);
        states = State::Pause_Main;
    });
}

void Game_SceneController::YesQuit() {
    states = State::Transition;
    ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeBlack);
    ProfileAccess::Stop(ProfileAccess::Sound::BG_InGame);
    if (canvas_Quit)
        host::PanelAnimations::SetInteractive(*canvas_Quit, false, false);
    // Shared by both ways out, with and without the black image. timeScale belongs to the engine,
    // not the scene, so it goes back to 1 before the load; otherwise the main menu would start
    // with time stopped.
    auto leave = [this] {
        engine().time.timeScale = 1;
        engine().Scenes().LoadScene(SceneNames::kMainMenu);
    };
    if (!img_Quit_Black) {
        leave();
        return;
    }
    host::Image* black = img_Quit_Black;
    // The fade runs in real time because the quit dialog is reached with timeScale at 0; the scene
    // changes only when the black is complete.
    host::Tweens(engine())
        .Alpha([black] { return black->color; }, [black](glm::vec4 c) { black->color = c; })
        .To(1.0f)
        .Over(kQuitFadeSeconds)
        .RealTime()
        .Owner(black->gameObject())
        .OnComplete(leave);
}

nlohmann::json Game_SceneController::Describe() const {
    nlohmann::json d = {{"states", StateName(states)},
                        {"levelState", scroll ? LevelStateName(scroll->levelState) : "Transition"},
                        {"currentDifficulty", DifficultyName(currentDifficulty)},
                        {"rooms", allRooms.size()},
                        {"currentScore", currentScore},
                        {"currency", currency},
                        {"moving", moving},
                        {"menuopened", scroll ? scroll->menuopened : true},
                        {"pathPoint", scroll ? scroll->LastPointReached() : -1},
                        {"level", ProfileAccess::Level()},
                        {"trapped", trapped},
                        {"tapThreshhold", tapThreshhold},
                        {"tappedAmount", tappedAmount}};
    if (innerFear) {
        d["fear"] = innerFear->fearMilestone;
        d["fearGrow"] = innerFear->fearGrow;
        d["hasLight"] = innerFear->hasLight;
    }
    if (const Game_Player* child = scroll ? scroll->script_Player : nullptr) {
        d["immortal"] = child->immortal;
        d["cangetitem"] = child->cangetitem;
    }
    // The item effects describe themselves: held item by name, lamp, shield, stars in use.
    if (const auto* items = GetComponent<Game_ItemManager>())
        d.update(items->Describe());
    d["enemies"] = Game_Enemy::CountActive(engine());
    d["traps"] = Game_Trap::CountActive(engine());
    // Must follow the items' update, which supplies both counts; a missing one counts as 0. With 3
    // bonus stars and 4 from jars it gives 7.
    d["pooledStars"] = d.value("bonusStars", 0) + d.value("jarStars", 0);
    d.update(DescribeTutorial());
    d.update(DescribeGameOver());
    d.update(RunSight::Describe(*this));
    return d;
}
