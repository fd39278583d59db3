/*
 * Brings the main menu up, keeps its door flickering and turns the back key into a step back from
 * the current page. OnStart first sends a new player off to the game scene; otherwise it uncovers
 * the menu, fills it from the profile and preferences, and opens the main page. The member pages
 * ties this to the click handlers: HandleBackKey picks the handler by it and ignores the key
 * during Transition. The door runs on its own, a delayed call starting a tween sequence whose end
 * schedules the next call.
 */
#include "scenes/MainMenu_SceneController.h"

#include "core/BoolPrefs.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/ProfileAccess.h"
#include "core/SoundManager_Own.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/anim/Animator.h"
#include "host/i18n/Culture.h"
#include "host/i18n/LocalizedText.h"
#include "host/prefs/Prefs.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/base/SceneNames.h"

namespace {
constexpr float kFlickerMinDelaySeconds = 3.0f;
constexpr float kFlickerMaxDelaySeconds = 10.0f;
constexpr const char* kFlickerCall = "FlickingDoor";
constexpr float kUncoverSeconds = 0.5f;

// The door's flicker: opacity targets and the seconds each takes; a target below 0 is a pause.
struct FlickerStep {
    float alpha;
    float seconds;
};
// The steps add up to 2.3 seconds: 0.8 for the first four, a 0.5 pause, 0.5 for five quick ones
// and 0.5 for the last. Ending on 1.0 leaves the door opaque until the next flicker.
constexpr FlickerStep kFlicker[] = {{0.5f, 0.2f},  {1.0f, 0.2f}, {0.5f, 0.2f}, {1.0f, 0.2f},
                                    {-1.0f, 0.5f}, {0.2f, 0.1f}, {0.5f, 0.1f}, {0.2f, 0.1f},
                                    {0.5f, 0.1f},  {0.2f, 0.1f}, {1.0f, 0.5f}};

// Names are looked up by the enum's number, so their order must follow the values: Settings_Access
// is 6 and stands seventh. A new page needs its name here too.
const char* PageName(MainMenu_SceneController::Pages page) {
    static const char* names[] = {"MainMenu", "Settings_Home", "Settings_Language", "Settings_Hint",
                                  "Quit",     "Transition",    "Settings_Access"};
    return names[static_cast<int>(page)];
}

std::string N0(std::int64_t value) {
    return host::Culture::Current().FormatN0(value);
}

host::AudioSource* MenuMusic() {
    SoundManager_Own* sounds = SoundManager_Own::instance.Get();
    return sounds ? sounds->audio_BG_Default.Get() : nullptr;
}
}  // namespace

// The id is kept because the handler captures this; OnDisable hands it back, or a later scene
// change would still call a disabled menu.
void MainMenu_SceneController::OnEnable() {
    activeSceneSubscription_ = engine().Scenes().activeSceneChanged.Subscribe(
        [this](const host::SceneInfo& previous, const host::SceneInfo&) {
            OnActiveSceneChanged(previous.name);
        });
}

void MainMenu_SceneController::OnDisable() {
    engine().Scenes().activeSceneChanged.Unsubscribe(activeSceneSubscription_);
    activeSceneSubscription_ = 0;
}

void MainMenu_SceneController::OnStart() {
    GameManager* profile = GameManager::instance.Get();
    if (profile && profile->analytics)
        profile->analytics->TrackGeneral("app_open");
    // Nothing below runs for a new player, and pages keeps its initial Transition, so the back key
    // does nothing while the game scene loads.
    if (SendNewPlayerToTutorial())
        return;
    // ClickPlay and ClickTutorial load the same scene and FIRST_TIME set to 1 marks the tutorial,
    // so a value left from an earlier visit is cleared before a night can start.
    host::Prefs::SetInt(PrefKeys::FIRST_TIME, 0);
    Entrance();
    ScheduleDoorFlicker();
    FillTexts();
    if (host::AudioSource* music = MenuMusic(); music && !music->IsPlaying())
        music->Play();
    ReadSwitches();
    DressChild();
    StartNewSeries();
    // Set last, because the scene activation in Entrance can reach OnActiveSceneChanged, which
    // puts pages back to Transition.
    pages = Pages::MainMenu;
}

// Runs before the first frame is drawn, and the scene is built under an opaque black cover, so
// a new player never sees the menu.
bool MainMenu_SceneController::SendNewPlayerToTutorial() {
    // The key's presence counts, not its value: a stored 0 also means that the player is not new.
    if (host::Prefs::HasKey(PrefKeys::NOT_REAL_FIRST_TIME))
        return false;
    host::Prefs::SetInt(PrefKeys::FIRST_TIME, 1);
    engine().Scenes().LoadScene(SceneNames::kGame);
    return true;
}

// With gacha set, the cover goes at once and the page slides in; otherwise the page is put in
// place first and the cover then fades. The flag stays set here, since ReturnFromDisguise still
// reads it.
void MainMenu_SceneController::Entrance() {
    GameManager* profile = GameManager::instance.Get();
    host::Image* black = img_Black;
    auto uncover = [this, black](float seconds) {
        if (!black)
            return;
        host::Tweens(engine())
            .Alpha([black] { return black->color; }, [black](glm::vec4 c) { black->color = c; })
            .To(0.0f)
            .Over(seconds)
            .Owner(black->gameObject());
    };
    if (profile && profile->gacha) {
        if (host::Scene* self = engine().Scenes().GetSceneByName(SceneNames::kMainMenu))
            engine().Scenes().SetActiveScene(*self);
        uncover(0.0f);
        if (object_MainMenu)
            SlideX(*object_MainMenu, kMainPageX, kSlideSeconds);
        return;
    }
    // The menu comes out of the dark rather than popping in after the black of the last scene.
    if (!object_MainMenu) {
        uncover(kUncoverSeconds);
        return;
    }
    SlideX(*object_MainMenu, kMainPageX, 0.0f).OnComplete([uncover] { uncover(kUncoverSeconds); });
}

void MainMenu_SceneController::ScheduleDoorFlicker() {
    const float delay =
        engine().GetRandom().Range(kFlickerMinDelaySeconds, kFlickerMaxDelaySeconds);
    Invoke(kFlickerCall, delay, [this] { FlickingDoor(); });
}

// Without a door image nothing schedules another flicker, so the cycle ends. Otherwise the next
// delay of 3 to 10 seconds starts when the sequence completes, which keeps two flickers from
// overlapping.
void MainMenu_SceneController::FlickingDoor() {
    if (!img_Door)
        return;
    host::Image* door = img_Door;
    auto& tweens = host::Tweens(engine());
    doorTween = tweens.CreateSequence().Owner(door->gameObject());
    for (const FlickerStep& step : kFlicker) {
        if (step.alpha < 0.0f) {
            doorTween.AppendInterval(step.seconds);
            continue;
        }
        doorTween.Append(
            tweens.Alpha([door] { return door->color; }, [door](glm::vec4 c) { door->color = c; })
                .To(step.alpha)
                .Over(step.seconds));
    }
    doorTween.OnComplete([this] { ScheduleDoorFlicker(); });
}

void MainMenu_SceneController::FillTexts() {
    GameManager* profile = GameManager::instance.Get();
    if (!profile)
        return;
    if (text_TotalBest)
        text_TotalBest->text = N0(profile->GetHighestHighScore());
    RefreshBestNight();
    if (text_Currency)
        text_Currency->text =
            N0(profile->GetTotalCurrency()) + "/" + std::to_string(profile->GetGachaCost());
    if (text_TodayBest)
        text_TodayBest->text = N0(profile->GetDailyHighScore());
}

// Bound to its term, so the best night follows a switch of language at once.
void MainMenu_SceneController::RefreshBestNight() {
    GameManager* profile = GameManager::instance.Get();
    if (text_TotalBest_Day && profile)
        host::LocalizedText::Bind(*text_TotalBest_Day, "night", {N0(profile->GetHighestLevel())});
}

void MainMenu_SceneController::ReadSwitches() {
    bgm_muted = ProfileAccess::BgmMuted();
    sfx_muted = ProfileAccess::SfxMuted();
    vibration_On = BoolPrefs::GetBool(PrefKeys::VIBRATION_STATUS, true);
    RefreshSwitchIcons();
}

// The sound flags say muted while the vibration flag says on, so vibration picks its sprites the
// opposite way round.
void MainMenu_SceneController::RefreshSwitchIcons() {
    if (img_BGMStatus)
        img_BGMStatus->sprite = bgm_muted ? sprite_Off : sprite_On;
    if (img_SFXStatus)
        img_SFXStatus->sprite = sfx_muted ? sprite_Off : sprite_On;
    if (img_Vibration)
        img_Vibration->sprite = vibration_On ? sprite_On : sprite_Off;
}

// SetUpSkin comes before the two assignments, which show the sprite and animator fields passed to
// it. An empty sprite name leaves the image as it is.
void MainMenu_SceneController::DressChild() {
    FaceChild();
    if (GameManager* profile = GameManager::instance.Get())
        profile->SetUpSkin(sprite_Skins, animator_Runtime);
    if (img_Skins && !sprite_Skins.empty())
        img_Skins->sprite = sprite_Skins;
    if (animator_Skins)
        animator_Skins->controller = animator_Runtime;
}

// Every skin but the first is drawn facing the other way, so it is turned round.
void MainMenu_SceneController::FaceChild() {
    if (!img_Skins)
        return;
    // Skin 0, also assumed when no id is stored, gives 0 degrees; skin 3 gives 180 degrees about
    // the vertical axis.
    const bool mirrored = host::Prefs::GetInt(PrefKeys::SKIN_CURRENT_ID, 0) != 0;
    img_Skins->transform().SetLocalEulerAngles({0.0f, mirrored ? 180.0f : 0.0f, 0.0f});
}

void MainMenu_SceneController::StartNewSeries() {
    if (GameManager* profile = GameManager::instance.Get()) {
        profile->firstDead = true;
        profile->ResetLevel();
    }
}

// Leaves the answer in hasSkin for ReturnFromDisguise. A missing profile or an empty list counts
// as not owned; with skins 0, 2 and 5 available, a current id of 2 gives true and 3 gives false.
void MainMenu_SceneController::CheckSkin() {
    GameManager* profile = GameManager::instance.Get();
    hasSkin = false;
    if (!profile)
        return;
    for (int id : profile->availableSkins_ID)
        hasSkin = hasSkin || id == profile->Skin_CurrentID;
}

void MainMenu_SceneController::Update() {
    if (engine().GetInput().GetBackKeyDown())
        HandleBackKey();
}

void MainMenu_SceneController::HandleBackKey() {
    switch (pages) {
        case Pages::MainMenu:
            ClickExitGame();
            break;
        case Pages::Settings_Home:
            ClickBack();
            break;
        case Pages::Settings_Language:
            CloseLanguage();
            break;
        case Pages::Settings_Hint:
            ClickCloseHint();
            break;
        case Pages::Settings_Access:
            CloseAccess();
            break;
        case Pages::Quit:
            ClickExitNo();
            break;
        case Pages::Transition:
            break;
    }
}

nlohmann::json MainMenu_SceneController::Describe() const {
    auto text = [](const host::Text* t) { return t ? t->text : std::string(); };
    // childMirrored is worked out from the actual rotation: a half turn about y takes (1, 0, 0) to
    // (-1, 0, 0), so x falls below zero. Without an image it is false.
    return {{"pages", PageName(pages)},
            {"bgm_muted", bgm_muted},
            {"sfx_muted", sfx_muted},
            {"vibration_On", vibration_On},
            {"hasSkin", hasSkin},
            {"doorFlickering", doorTween.IsActive()},
            {"flickerScheduled", IsInvoking(kFlickerCall)},
            {"childMirrored",
             img_Skins && (img_Skins->transform().localRotation * glm::vec3(1, 0, 0)).x < 0.0f},
            {"childSprite", img_Skins ? img_Skins->sprite : std::string()},
            {"text_TotalBest", text(text_TotalBest)},
            {"text_TotalBest_Day", text(text_TotalBest_Day)},
            {"text_Currency", text(text_Currency)},
            {"text_TodayBest", text(text_TodayBest)}};
}
