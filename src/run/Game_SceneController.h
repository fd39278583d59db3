#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/Prefab.h"
#include "host/Routine.h"
// Complete, so the lesson texts pass as host::Graphic wherever the controller is known.
#include "host/ui/Text.h"
#include "run/RunTypes.h"
#include "scenes/base/BaseSceneController.h"

namespace host {
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace host

class Game_BGScroll;
class Game_Enemy_InnerFear;
class Game_PlayerAnimationController;
class Game_PlayerScreen;
class Game_SendBackReason;

// The controller of the scene "Game": it starts every night (weather, rooms, displays, intro),
// owns the run state that decides what the back key and the loss of focus do, runs the pause
// menu with its hint page, switches, memories page and quit dialog, and counts the score while
// the child walks and the night's star coins.
class Game_SceneController : public BaseSceneController {
  public:
    enum class State : int {
        Game = 0,
        GameOver = 1,
        Pause_Main = 2,
        Pause_Hint = 3,
        Tutorial = 4,
        Tutorial_Skip = 5,
        Quit = 6,
        Transition = 7
    };

    // Run state and difficulty.
    LevelDifficulty currentDifficulty = LevelDifficulty::Easy;
    State states = State::Transition;

    // Scene references.
    Game_Enemy_InnerFear* innerFear = nullptr;
    Game_BGScroll* scroll = nullptr;
    Game_PlayerScreen* playerScreen = nullptr;
    Game_PlayerAnimationController* player_Animation = nullptr;
    std::vector<host::ParticleSystem*> particle_weather;
    host::GameObject* button_Pause = nullptr;
    host::GameObject* chosenWeather = nullptr;

    // Rooms.
    std::vector<host::Prefab> roomTemplates;
    host::Prefab tutorialTemplate;
    host::GameObject* previousInstantiateObject = nullptr;
    host::GameObject* instantiatedObject = nullptr;
    std::vector<host::GameObject*> allRooms;
    float yOffset = 0;
    int index = 0;
    int easyRooms = 1;
    int medRooms = 2;
    int hardRooms = 2;

    // Score.
    bool moving = false;
    float speed = 3;
    float currentScore = 0;
    std::int64_t currency = 0;

    // Panels, texts and images.
    host::CanvasGroup* canvas_Intro = nullptr;
    host::Text* text_Intro = nullptr;
    host::CanvasGroup* canvas_Pause = nullptr;
    host::CanvasGroup* canvas_Hint = nullptr;
    host::CanvasGroup* canvas_Quit = nullptr;
    host::CanvasGroup* canvas_Tutorial = nullptr;
    host::GameObject* button_SkipTutorial = nullptr;
    host::Image* img_Quit_Black = nullptr;
    host::Text* text_HighScore_Day = nullptr;
    host::Text* text_HighScore = nullptr;
    host::Text* text_Currency = nullptr;
    host::Text* text_DailyHighScore = nullptr;
    host::Text* text_Score_Day = nullptr;
    host::Text* text_Score = nullptr;

    // ---- Mud trap: the struggle on screen (Game_SceneControllerMud.cpp) ----
    // `trapped` is read by touch control and the fear.
    host::CanvasGroup* mudButton = nullptr;  // its button taps LetGoMud
    host::CanvasGroup* canvas_ExclaimationMark = nullptr;
    host::Image* img_RedBar = nullptr;  // 1 = fully stuck, 0 = free
    host::Image* img_TapIcon = nullptr;
    class Game_Trap* traps = nullptr;  // the trap the child is stuck in
    bool trapped = false;
    int tapThreshhold = 10;
    int tappedAmount = 0;
    float amount = 0;
    float threshold = 0;
    static constexpr int kVibrationMilliseconds = 40;
    static constexpr float kMudPanelFadeSeconds = 0.5f;

    // The child steps into mud `trap`: the button and the warning show, 1 to 5 taps free it.
    void SetTrapped(bool isitTrapped, Game_Trap* trap);
    // One tap on the mud button.
    void LetGoMud();
    void CloseMudTrap();
    bool GetTrapped() const { return trapped; }
    // ---- end of the mud trap ----

    // Switches of the pause menu.
    std::string sprite_On;
    std::string sprite_Off;
    host::Image* img_BGMStatus = nullptr;
    host::Image* img_SFXStatus = nullptr;
    host::Image* img_VibrationStatus = nullptr;
    bool bgm_Muted = false;
    bool sfx_Muted = false;
    bool vibration_On = true;

    // The night's number shown and the night opened (NightIntro).
    void ShowIntro();
    // The term "night" with the night number filled in.
    static std::string NightLabel(std::int64_t night);
    void AddStarCoin(std::int64_t numbers);
    void StopMove();
    void ContinueMove();
    void PauseGame();
    void UnpauseGame();
    void ClickHint();
    void ClickCloseHint();
    void ClickBGM();
    void ClickSFX();
    void ClickVibration();
    void ClickMemory();
    void QuitGame();
    void YesQuit();
    void NoQuit();

    // Rooms.
    void SpawnRoom(int roomnumber);
    void SpawnTutorialRoom();
    void RoomChange(int i);
    const host::Prefab& GetTutorialMap() const { return tutorialTemplate; }

    // ---- Game over, revive and records (Game_SceneControllerGameOver.cpp) ----
    // The screen is built step by step after a death; its buttons work once `states` is
    // GameOver. The score block, the bests and the coins are the texts declared above.
    host::CanvasGroup* canvas_GameOver = nullptr;
    host::CanvasGroup* canvas_TopUI = nullptr;
    host::CanvasGroup* canvas_BottomUI = nullptr;
    host::CanvasGroup* canvas_TopBanner = nullptr;
    host::Text* text_ReviveOrStars = nullptr;
    host::Text* text_Shared = nullptr;  // where the shared picture was written
    host::GameObject* img_Arrow = nullptr;
    host::GameObject* btn_WatchAds = nullptr;
    host::ParticleSystem* particle_Stars = nullptr;
    host::Image* img_Score_Eclipse = nullptr;
    host::Text* text_Score_Name = nullptr;
    host::Image* img_Score_FootStep = nullptr;
    int watchAdsCoinRange = 0;  // the star reward last paid
    static constexpr int kFewestRewardStars = 30;
    static constexpr int kMostRewardStars = 50;
    static constexpr const char* kShareFileName = "shared img.png";

    // The running score as a whole number, halves rounded up: what is stored and compared.
    static std::int64_t WholeScore(float score);
    // A death: records the results, lays the child down and builds the screen.
    void GameOver();
    void RecordStuffLost();
    // A survived night: the next night starts its score from this one's.
    void RecordStuffWin();
    void DisplayGameOverScreen();
    void ClickWatchAds();
    // A rewarded advertisement watched to the end: the revive first, star coins afterwards.
    void RewardAdsComplete();
    void Continue();
    void CloseGameOverScreen();
    void ShowNightPrompts(bool shown);
    // The first press turns down the revive; the next ends the series of nights.
    void EndGame();
    void ClickLeaderboard();
    void ClickShare();
    // The screen's offer, the reward paid, whether the advertisement button shows and the
    // pacing of interstitials.
    nlohmann::json DescribeGameOver() const;
    // Registered with the profile's RewardAds while the controller is enabled.
    std::uint64_t rewardAdsSubscription = 0;

  private:
    void RefreshRecordTexts();
    void SetOffer(const std::string& term);
    void ReportScore() const;
    void RefuseRevive();
    void EndSeries();
    host::Routine ShareScreenshot();

    std::string offerTerm_;

  public:
    // ---- end of game over ----

    // ---- Tutorial: lessons, skip dialog and completion (Game_SceneControllerTutorial.cpp) ----
    // Each lesson text is invisible until faded in; 7 and the welcome close the tutorial.
    host::Text* text_Tutorial_1 = nullptr;
    host::Text* text_Tutorial_2 = nullptr;
    host::Text* text_Tutorial_3 = nullptr;
    host::Text* text_Tutorial_4 = nullptr;
    host::Text* text_Tutorial_5 = nullptr;
    host::Text* text_Tutorial_6 = nullptr;
    host::Text* text_Tutorial_7 = nullptr;
    host::Text* text_Tutorial_Welcome = nullptr;
    host::CanvasGroup* canvas_SkipTutorial = nullptr;
    host::Image* img_Black = nullptr;  // catches touches once the skip is confirmed
    // Tells why a hit has sent the child back to the start.
    Game_SendBackReason* sendBackReason = nullptr;
    static constexpr float kLessonFadeSeconds = 0.5f;
    static constexpr float kLesson2HoldSeconds = 2.0f;
    static constexpr float kLesson3FrozenSeconds = 1.0f;  // after its text is in
    static constexpr float kLesson3HideAfterSeconds = 2.0f;
    static constexpr float kSkipFadeSeconds = 2.0f;

    // Lessons 1 and 4 freeze the night until the next release; each press shows them again.
    void ShowTutorial1();
    void CloseTutorial1();
    void ShowTutorial2();
    // Freezes the night for 1.5 s without listening to presses; the text leaves 1 s later.
    void ShowTutorial3();
    void ShowTutorial4();
    void CloseTutorial4();
    void ShowTutorial5();
    void CloseTutorial5();
    void ShowTutorial6();
    void CloseTutorial6();
    // The end of the path: `flash` is the white cover that hides the night at that moment.
    void ShowTutorial7(host::Image* flash);
    void ClickSkipTutorial();
    void ClickNo();
    void ClickYes();
    // The lesson flags, the lesson text showing, the send-back reason showing and whether the
    // skip dialog is open.
    nlohmann::json DescribeTutorial() const;

  private:
    host::Routine ResumeAfterLesson3();
    host::Routine HideLesson3Later();
    void PlayEndingLessons();
    void CompleteTutorial();
    void LeaveTutorial();

  public:
    // ---- end of the tutorial ----

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    // The console's view of the run.
    nlohmann::json Describe() const override;

  protected:
    void OnStart() override;

  private:
    bool IsTutorialRun() const;
    void ChooseWeather();
    void BuildNight();
    void FillDisplays();
    void RefreshCurrencyText();
    void RefreshSwitchIcons();
    void HandleBackKey();
    void HandlePauseKey();
    enum class Switch { Music, Effects, Vibration };
    host::Routine FlipSwitch(bool& value, Switch which);
    host::Routine OpenMemories();
    void OnActiveSceneChanged(const std::string& previous);

    std::uint64_t activeSceneSubscription_ = 0;
};
