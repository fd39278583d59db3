#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/Object.h"
#include "host/tween/Tween.h"
#include "online/LeaderboardPlayer.h"
#include "scenes/base/BaseSceneController.h"

namespace host {
class CanvasGroup;
class Image;
class InputField;
class ScrollList;
class Text;
}  // namespace host
class ObjectPoolerScript;

// The leaderboard over the night's game-over screen: it logs in with the device's account, asks
// a new player for a name and shows the day's ranked board with the player's own line; closing
// it fades it out and unloads it. It gives up waiting when an answer it expects does not come
// (the server is slow, gone or answered nonsense) and shows the login error, from which the
// player can try again or leave; the back key closes it from every panel.
class Leaderboard_SceneController : public BaseSceneController {
  public:
    enum class State { Main = 0, Transition = 1 };
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kLoadingAlpha = 0.7f;
    // One exchange may take the client's whole timeout; a second more covers the frames around.
    static constexpr float kExchangeSeconds = 5.0f;
    static constexpr float kAnswerGraceSeconds = 1.0f;

    State state = State::Main;
    host::Ref<ObjectPoolerScript> pooler;
    host::Ref<host::CanvasGroup> canvas_Loading;
    host::Ref<host::CanvasGroup> canvas_PlayerName;
    host::Ref<host::CanvasGroup> canvas_Leaderboard;
    host::Ref<host::Image> img_BG;
    host::Ref<host::InputField> input_PlayerName;
    host::Ref<host::GameObject> object_LoadingButton;
    host::Ref<host::Text> text_NameAvailable;
    host::Ref<host::Text> text_LoginError;
    std::string sprite_1;
    std::string sprite_2;
    std::string sprite_3;
    host::Ref<host::Text> text_PlayerName;
    host::Ref<host::Text> text_PlayerRank;
    host::Ref<host::Text> text_DailyLevel;
    host::Ref<host::Text> text_DailyScore;
    // The list the rows are stacked in; the board opens scrolled to the player's row.
    host::Ref<host::ScrollList> list_Rows;
    // The list's arrows, each shown while there are rows that way.
    host::Ref<host::GameObject> button_RowsUp;
    host::Ref<host::GameObject> button_RowsDown;
    host::Ref<host::GameObject> pooledObject;
    std::vector<zel::LeaderboardPlayer> results;

    void LoginSuccessful() override;
    void SetNamePrompt() override;
    void WrongName() override;
    void GetLeaderboardDataResponse(const zel::LeaderboardResult& leaderboardResult) override;
    void LoginError() override;

    void ClickSetName();
    void ClickBack();
    // The login error's button: the login again, from the waiting panel.
    void ClickRetry();
    // The board's arrows: the rows a window further up or down.
    void ClickRowsUp();
    void ClickRowsDown();

    void Update() override;
    nlohmann::json Describe() const override;

  protected:
    void OnStart() override;

  private:
    void StartLogin();
    void FillBoard(const zel::LeaderboardResult& result);
    void ShowPlayerLine(const zel::LeaderboardResult& result);
    void ShowScrollArrows();
    // The panel fades to `alpha`, replacing any fade of it still running (whose completion is
    // then dropped); `done` runs when it lands.
    void Fade(host::CanvasGroup* panel, float alpha, std::function<void()> done = {});
    void FadeBackground(float alpha);
    static void SetInteractive(host::CanvasGroup* panel, bool interactive);
    // Waiting for `exchanges` answers in a row; the login error shows when none came in time.
    void ExpectAnswers(int exchanges);
    void StopWaiting() { answerDeadline_ = -1.0f; }
    void CheckAnswerDeadline();
    // The most opaque panel, and the one that takes touches (the top one when several do).
    std::string PanelShown() const;
    std::string PanelTakingInput() const;

    std::map<const host::CanvasGroup*, host::Tween> fades_;
    host::Tween backgroundFade_;
    float answerDeadline_ = -1.0f;  // real seconds left; negative when nothing is awaited
};
