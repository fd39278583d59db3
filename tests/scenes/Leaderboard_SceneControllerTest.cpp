/*
 * Drives the leaderboard scene from its opening fade to its closing, with the test playing the
 * part of the server. Calls such as GetLeaderboardDataResponse, SetNamePrompt and LoginError go
 * straight to the scene controller, and the outcome is read back mainly as the JSON of Describe.
 * Panels change through timed fades, so the tests let time pass between an answer and the checks
 * on it. Key presses, typing and screen buttons cover the player's side, and the limits on waiting
 * are measured against the controller's own constants.
 */
#include <gtest/gtest.h>

#include "content/scenes/LeaderboardScene.h"
#include "core/GameManager.h"
#include "core/ObjectPoolerScript.h"
#include "core/PrefKeys.h"
#include "host/Engine.h"
#include "host/i18n/Culture.h"
#include "host/i18n/Localization.h"
#include "host/prefs/Prefs.h"
#include "host/testing/TestWorld.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/InputField.h"
#include "host/ui/RichText.h"
#include "host/ui/Text.h"
#include "online/LeaderboardResult.h"
#include "scenes/Leaderboard_Rank.h"
#include "scenes/Leaderboard_SceneController.h"

using nlohmann::json;
using State = Leaderboard_SceneController::State;

namespace {

// The scene as the game builds it, over a night scene, with a profile that has no leaderboard
// client: a login goes nowhere, and each test gives the answers the profile would pass on.
struct BoardWorld {
    // Each Use is declared after the object it is built from, and the world after them all, so the
    // scenes are torn down while preferences, culture and texts still exist.
    host::PrefsStore store;
    host::Prefs::Use useStore{store};
    host::Culture culture{"en_US"};
    host::Culture::Use useCulture{culture};
    host::Localization texts;
    host::Localization::Use useTexts{texts};
    host::testing::TestWorld world;
    GameManager* profile = nullptr;
    Leaderboard_SceneController* scene = nullptr;

    BoardWorld() {
        // The terms are loaded before the scenes are built, so the labels and Term() draw on the
        // same texts.
        texts.LoadDirectory(host::Localization::DefaultTermsDirectory());
        world.LoadScene("Game", [this](host::Engine& e, host::Scene&) {
            profile = &e.CreateObject("GameManager").AddComponent<GameManager>();
        });
        world.Frames(2);
        // The client is dropped before the leaderboard scene exists, so the login that follows the
        // opening fade finds none.
        profile->zelLeaderboard.reset();
        world.LoadScene("Leaderboard", BuildLeaderboardScene, host::LoadSceneMode::Additive);
        world.Frames(2);
        // The cast gives null if another kind of controller is registered for the scene. The tests
        // use the pointer unchecked, and it dangles once the scene has closed.
        scene = dynamic_cast<Leaderboard_SceneController*>(
            BaseSceneController::Of(*world.engine().Scenes().GetSceneByName("Leaderboard")));
    }

    // Each call takes a new snapshot, so a test that has moved time or clicked must call it again
    // rather than reuse an older copy.
    json View() { return scene->Describe(); }
    // Long enough for a fade to finish, be it the opening, a change of panel or the closing.
    void Settle() { world.Seconds(1.1); }
    bool Open() { return world.engine().Scenes().GetSceneByName("Leaderboard") != nullptr; }

    // Scores fall by one per row from 1000, so the rows are already in rank order: Board(2, 2)
    // holds Player 0 with 1000 and Player 1 with 999. The rank counts from 1, so 2 means the
    // second row.
    static zel::LeaderboardResult Board(int rows, int playerRank, std::int64_t score = 50) {
        std::vector<zel::LeaderboardPlayer> players;
        for (int i = 0; i < rows; ++i)
            players.emplace_back("acc" + std::to_string(i), "Player " + std::to_string(i),
                                 1000 - i);
        return zel::LeaderboardResult(players, playerRank, score, score);
    }
    void ShowBoard(const zel::LeaderboardResult& board) {
        // The first wait lets the opening fade end before the answer arrives, the second lets the
        // board take the place of the waiting panel.
        Settle();
        scene->GetLeaderboardDataResponse(board);
        Settle();
    }
};

std::string Term(const std::string& term) {
    return host::Localization::Current().Text(term);
}

}  // namespace

TEST(LeaderboardScene, OpensOverTheNightFadesTheWaitingPanelInAndStartsTheLogin) {
    BoardWorld w;
    EXPECT_EQ(w.world.engine().Scenes().GetActiveScene()->Name(), "Leaderboard");
    EXPECT_EQ(w.profile->sceneController.Get(), w.scene);
    EXPECT_EQ(w.View()["state"], "Main");
    // The two frames run by the constructor end well inside the opening fade, and the login does
    // not start until that fade is over.
    EXPECT_FALSE(w.View()["waiting"]);
    w.Settle();
    EXPECT_FLOAT_EQ(w.scene->canvas_Loading->alpha, Leaderboard_SceneController::kLoadingAlpha);
    EXPECT_EQ(w.View()["panel"], "loading");
    EXPECT_TRUE(w.View()["waiting"]);
    EXPECT_EQ(w.View()["loginMessage"], Term("ui_loading"));
    EXPECT_FALSE(w.View()["retryShown"]);
}

TEST(LeaderboardScene, TwoRowsGetTheirRanksAndTwoBadgesAndTheArrowMarksThePlayersRow) {
    BoardWorld w;
    w.ShowBoard(BoardWorld::Board(2, 2, 1234567));
    const json view = w.View();
    EXPECT_EQ(view["panel"], "board");
    ASSERT_EQ(view["rows"].size(), 2u);
    EXPECT_EQ(view["rows"][0], (json{{"rank", "1."},
                                     {"name", "Player 0"},
                                     {"score", "1000"},
                                     {"badge", "leaderboard_badge_1"},
                                     {"arrow", false}}));
    EXPECT_EQ(view["rows"][1], (json{{"rank", "2."},
                                     {"name", "Player 1"},
                                     {"score", "999"},
                                     {"badge", "leaderboard_badge_2"},
                                     {"arrow", true}}));
    EXPECT_EQ(view["playerRank"], Term("leaderboard_yourrank") + "2");
    EXPECT_EQ(view["dailyScore"], "1234567");  // never grouped
    EXPECT_EQ(view["dailyLevel"], "Night 1");
    EXPECT_TRUE(w.scene->canvas_Leaderboard->interactable);
    // The waiting panel must let touches through once it is faded out, or it would block the
    // board.
    EXPECT_FALSE(w.scene->canvas_Loading->blocksRaycasts);
}

TEST(LeaderboardScene, ARankOfZeroOrPastTheRowsShowsNoArrowButStillTheNumber) {
    // With two rows, 0 lies before the first rank, 3 is one past the last and 250 is far outside,
    // so none of them may pick a row.
    for (int rank : {0, 3, 250}) {
        SCOPED_TRACE(rank);
        BoardWorld w;
        w.ShowBoard(BoardWorld::Board(2, rank));
        const json view = w.View();
        for (const json& row : view["rows"])
            EXPECT_FALSE(row["arrow"]);
        EXPECT_EQ(view["playerRank"], Term("leaderboard_yourrank") + std::to_string(rank));
    }
}

TEST(LeaderboardScene, ALaterBoardReplacesTheRowsAndTheirBadgesAndArrow) {
    BoardWorld w;
    w.ShowBoard(BoardWorld::Board(12, 1));
    EXPECT_EQ(w.View()["rows"].size(), 12u);  // the pool grew past its ten rows
    // Sent directly, as the opening fade is long over and the first board is still showing.
    w.scene->GetLeaderboardDataResponse(BoardWorld::Board(4, 4));
    w.Settle();
    const json rows = w.View()["rows"];
    ASSERT_EQ(rows.size(), 4u);
    // The first board put the arrow on rank 1, so a reused row has to lose it.
    EXPECT_FALSE(rows[0]["arrow"]);
    EXPECT_TRUE(rows[3]["arrow"]);
    // Badges stop at the third rank, so the fourth row has none, whatever its object showed for
    // the earlier board.
    EXPECT_TRUE(rows[3]["badge"].is_null());
    EXPECT_EQ(rows[2]["badge"], "leaderboard_badge_3");
}

TEST(LeaderboardScene, APoolThatMayNotGrowShowsTheRowsItHas) {
    BoardWorld w;
    // Must be set before the board arrives, because that is when rows beyond the ten pooled ones
    // are asked for. Of 14 entries ten are shown; rank 13 is among those cut off, yet the label
    // still names it.
    w.scene->pooler->willGrow = false;
    w.ShowBoard(BoardWorld::Board(14, 13));
    EXPECT_EQ(w.View()["rows"].size(), 10u);
    EXPECT_EQ(w.View()["playerRank"], Term("leaderboard_yourrank") + "13");
}

TEST(LeaderboardScene, TheBoardOpensScrolledToThePlayersRow) {
    BoardWorld w;
    w.ShowBoard(BoardWorld::Board(40, 25));
    // The position counts from 0 and ten rows fit. Rank 25 is index 24, so a window starting at 15
    // covers 15 to 24 and has the player's row at its end.
    EXPECT_EQ(w.View()["firstRowShown"], 15);
    w.scene->ClickRowsUp();
    EXPECT_EQ(w.View()["firstRowShown"], 5);
    EXPECT_TRUE(w.scene->button_RowsUp->ActiveSelf());
    // A click moves by ten rows but stops at the first: 5 - 10 becomes 0.
    w.scene->ClickRowsUp();
    EXPECT_EQ(w.View()["firstRowShown"], 0);
    EXPECT_FALSE(w.scene->button_RowsUp->ActiveSelf()) << "nothing above the first row";
    EXPECT_TRUE(w.scene->button_RowsDown->ActiveSelf());
    // From 0 the clicks lead to 10, 20 and 30. The fourth changes nothing, since 40 rows less the
    // ten in view make 30 the last start.
    w.scene->ClickRowsDown();
    w.scene->ClickRowsDown();
    w.scene->ClickRowsDown();
    w.scene->ClickRowsDown();
    EXPECT_EQ(w.View()["firstRowShown"], 30);
    EXPECT_FALSE(w.scene->button_RowsDown->ActiveSelf());
}

TEST(LeaderboardScene, NamesFromOtherPlayersShowAsTypedAndNeverRestyleTheBoard) {
    // A complete tag, tags left open, a bare bracket, entities and a lone closing tag, each of
    // which would vanish or change the text if it were read as markup.
    const std::string names[] = {"<color=#f00>red</color>", "<size=200>huge", "unclosed <",
                                 "&lt;amp&amp;", "</color>"};
    BoardWorld w;
    std::vector<zel::LeaderboardPlayer> rows;
    for (const std::string& name : names)
        rows.emplace_back("acc-" + name, name, 10);
    w.profile->playerName = "<color=#00ff00>me";
    w.ShowBoard(zel::LeaderboardResult(rows, 1, 10, 10));
    const json view = w.View();
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(view["rows"][i]["name"], names[i]);
    EXPECT_EQ(view["playerName"], "<color=#00ff00>me");
    // Each name draws as one run in the row's own colour.
    for (const auto& ref : w.scene->pooler->pooledObjects) {
        // Pooled rows that are not in use stay inactive and hold no name from this board.
        if (!ref->ActiveSelf())
            continue;
        const host::Text* name = ref->GetComponent<Leaderboard_Rank>()->text_Name.Get();
        EXPECT_EQ(name->Runs().size(), 1u) << name->text;
        EXPECT_EQ(name->Runs()[0].color, name->color) << name->text;
        EXPECT_TRUE(name->ellipsis && !name->wrap) << "a long name is cut to its place";
    }
}

TEST(LeaderboardScene, BackDuringTheOpeningFadeClosesTheSceneWithoutALogin) {
    BoardWorld w;
    // Ten frames leave the opening fade unfinished, so the press comes before any login has begun.
    w.world.Frames(10);
    w.world.platform().PressBack();
    w.world.Frames(1);
    // The Transition state is what makes the scene ignore further presses while it closes.
    EXPECT_EQ(w.View()["state"], "Transition");
    w.world.platform().PressBack();  // a second press does nothing more
    w.Settle();
    EXPECT_FALSE(w.Open());
    EXPECT_EQ(w.world.engine().Scenes().GetActiveScene()->Name(), "Game");
    EXPECT_EQ(w.profile->sceneController.Get(), nullptr);
}

TEST(LeaderboardScene, AnswersThatArriveWhileClosingChangeNothing) {
    BoardWorld w;
    w.Settle();
    // This only begins the closing. The scene still exists for the three answers below, and the
    // last Settle lets it go.
    w.scene->ClickBack();
    w.scene->GetLeaderboardDataResponse(BoardWorld::Board(3, 1));
    w.scene->LoginError();
    w.scene->SetNamePrompt();
    EXPECT_EQ(w.View()["rows"].size(), 0u);
    EXPECT_FALSE(w.View()["retryShown"]);
    w.Settle();
    EXPECT_FALSE(w.Open());
}

TEST(LeaderboardScene, AnEmptyNameSendsNothingAndAsksForOne) {
    BoardWorld w;
    w.Settle();
    w.scene->SetNamePrompt();
    w.Settle();
    EXPECT_EQ(w.View()["panel"], "name");
    EXPECT_TRUE(w.View()["nameFocused"]);
    // The first prompt carries no refusal, so there is no message until an empty name is
    // confirmed.
    EXPECT_EQ(w.View()["nameMessage"], "");
    w.world.platform().PressSubmit();  // Enter confirms like the button
    w.world.Frames(1);
    EXPECT_EQ(w.View()["nameMessage"], Term("leaderboard_noname"));
    // The empty name may reach neither the profile nor the stored preferences.
    EXPECT_EQ(w.profile->playerName, "");
    EXPECT_FALSE(host::Prefs::HasKey(PrefKeys::PREF_KEY_PLAYERNAME));
    EXPECT_FALSE(w.View()["waiting"]);
}

TEST(LeaderboardScene, ARefusedNameShowsTheServersReasonAndKeepsTheTypedText) {
    BoardWorld w;
    w.Settle();
    w.scene->SetNamePrompt();
    w.Settle();
    // The text goes to the name field that the prompt has focused; the tag in it shows that typed
    // markup is kept as it is.
    w.world.platform().Type("Mira<b>");
    w.world.Frames(1);
    // The prompt takes no argument, so the reason has to be on the profile before it is called
    // again.
    w.profile->playerNameRefusal = "The name is <taken>.";
    w.scene->SetNamePrompt();
    w.Settle();
    EXPECT_EQ(w.View()["nameMessage"], "The name is <taken>.");
    EXPECT_EQ(w.View()["typedName"], "Mira<b>");
    EXPECT_EQ(w.View()["panel"], "name");
    EXPECT_TRUE(w.scene->canvas_PlayerName->interactable);
}

TEST(LeaderboardScene, NoAnswerInTimeShowsTheLoginErrorFromWhichBackStillCloses) {
    BoardWorld w;
    w.Settle();
    // The limit for the login is one exchange plus a grace period. After the exchange alone the
    // scene still waits; the grace and a further 0.1 seconds take it past the limit.
    w.world.Seconds(Leaderboard_SceneController::kExchangeSeconds);
    EXPECT_TRUE(w.View()["waiting"]);
    EXPECT_FALSE(w.View()["retryShown"]);
    w.world.Seconds(Leaderboard_SceneController::kAnswerGraceSeconds + 0.1);
    const json view = w.View();
    EXPECT_FALSE(view["waiting"]);
    EXPECT_TRUE(view["retryShown"]);
    EXPECT_EQ(view["loginMessage"], Term("leaderboard_internetrequired"));
    EXPECT_EQ(view["panel"], "loading");
    EXPECT_TRUE(w.scene->canvas_Loading->blocksRaycasts);

    // A retry hides the button and starts a new wait, and Back must work from that wait too.
    w.scene->ClickRetry();
    EXPECT_FALSE(w.View()["retryShown"]);
    EXPECT_TRUE(w.View()["waiting"]);
    w.world.platform().PressBack();
    w.Settle();
    EXPECT_FALSE(w.Open());
}

TEST(LeaderboardScene, AfterTheLoginTheBoardMayTakeTwoExchanges) {
    BoardWorld w;
    w.Settle();
    w.scene->LoginSuccessful();
    // Before LoginSuccessful this much time would have covered two exchanges where one was
    // allowed. Now the scene still waits, and gives up once the grace has passed as well.
    w.world.Seconds(2 * Leaderboard_SceneController::kExchangeSeconds);
    EXPECT_TRUE(w.View()["waiting"]);
    w.world.Seconds(Leaderboard_SceneController::kAnswerGraceSeconds + 0.1);
    EXPECT_TRUE(w.View()["retryShown"]);
}
