// The leaderboard's board: rows from the pool, the player's own line, and the console's view of
// the scene.
#include <algorithm>

#include "core/GameManager.h"
#include "core/ObjectPoolerScript.h"
#include "host/GameObject.h"
#include "host/i18n/Culture.h"
#include "host/i18n/Localization.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/InputField.h"
#include "host/ui/RichText.h"
#include "host/ui/ScrollList.h"
#include "host/ui/Text.h"
#include "online/LeaderboardResult.h"
#include "scenes/Leaderboard_Rank.h"
#include "scenes/Leaderboard_SceneController.h"
#include "scenes/base/SceneNames.h"

namespace {

// Goes with sprite_1 to sprite_3; raised alone, it would leave null entries at the end of the
// badge array.
constexpr int kBadgedRows = 3;

void SetText(const host::Ref<host::Text>& text, const std::string& value) {
    if (host::Text* t = text.Get())
        t->text = value;
}

// Tags are stripped, so the console reads the text as the player does; a missing label reads as
// empty.
std::string Shown(const host::Ref<host::Text>& text) {
    const host::Text* t = text.Get();
    return t ? host::RichText::PlainText(t->text) : std::string();
}

bool Interactive(const host::Ref<host::CanvasGroup>& panel) {
    const host::CanvasGroup* p = panel.Get();
    return p && p->interactable;
}

// A missing panel counts as fully transparent, so PanelShown cannot name it.
float AlphaOf(const host::Ref<host::CanvasGroup>& panel) {
    const host::CanvasGroup* p = panel.Get();
    return p ? p->alpha : 0.0f;
}

}  // namespace

// The board is filled before it fades in. The two fades to 0 also replace those of a name prompt
// still in progress, whose completions would bring that panel back. The board starts to appear
// once the name panel is out and takes input only when fully shown.
void Leaderboard_SceneController::GetLeaderboardDataResponse(
    const zel::LeaderboardResult& leaderboardResult) {
    if (state == State::Transition)
        return;
    StopWaiting();
    FillBoard(leaderboardResult);
    ShowPlayerLine(leaderboardResult);
    SetInteractive(canvas_Loading.Get(), false);
    SetInteractive(canvas_PlayerName.Get(), false);
    if (host::InputField* field = input_PlayerName.Get())
        field->DeactivateInputField();
    FadeBackground(1.0f);
    Fade(canvas_Loading.Get(), 0.0f);
    Fade(canvas_PlayerName.Get(), 0.0f, [this] {
        Fade(canvas_Leaderboard.Get(), 1.0f,
             [this] { SetInteractive(canvas_Leaderboard.Get(), true); });
    });
}

void Leaderboard_SceneController::FillBoard(const zel::LeaderboardResult& result) {
    // An answer without a list is treated as an empty board.
    results = result.leaderboard.value_or(std::vector<zel::LeaderboardPlayer>{});
    ObjectPoolerScript* rows = pooler.Get();
    if (!rows)
        return;
    // A second board (a retried login, a name confirmed twice) replaces the first.
    rows->ClearPooledObjects();
    const std::string* badges[kBadgedRows] = {&sprite_1, &sprite_2, &sprite_3};
    // i counts from 0 and playerRank from 1. With playerRank 3, row i = 2 gets both the third
    // badge and the arrow, while row i = 3 gets a null badge and so shows none.
    for (int i = 0; i < static_cast<int>(results.size()); ++i) {
        host::GameObject* row = rows->GetPooledObject();
        if (!row)
            break;  // a pool that may not grow shows the rows it has
        pooledObject = row;
        if (auto* rank = row->GetComponent<Leaderboard_Rank>())
            rank->Show(i, results[static_cast<std::size_t>(i)],
                       i < kBadgedRows ? badges[i] : nullptr, i + 1 == result.playerRank);
    }
    if (host::ScrollList* list = list_Rows.Get()) {
        // Back to the top first, since the list may still stand where the previous board was
        // scrolled to.
        list->firstShown = 0;
        // Only a rank inside the rows received has a row to scroll to: rank 3 goes to index 2,
        // while rank 250 among 100 rows leaves the board at its top.
        const bool ranked =
            result.playerRank >= 1 && result.playerRank <= static_cast<int>(results.size());
        if (ranked)
            list->ScrollTo(result.playerRank - 1);
        list->Layout();
    }
    ShowScrollArrows();
}

// Run after each fill and each arrow press, because both answers depend on where the list stands.
// Without a list both arrows are hidden.
void Leaderboard_SceneController::ShowScrollArrows() {
    const host::ScrollList* list = list_Rows.Get();
    const bool back = list && list->CanScrollBack();
    const bool on = list && list->CanScrollOn();
    if (host::GameObject* up = button_RowsUp.Get(); up && up->ActiveSelf() != back)
        up->SetActive(back);
    if (host::GameObject* down = button_RowsDown.Get(); down && down->ActiveSelf() != on)
        down->SetActive(on);
}

// Name and night come from the local profile, rank and score from the answer. The rank is written
// even when it lies beyond the rows on the board.
void Leaderboard_SceneController::ShowPlayerLine(const zel::LeaderboardResult& result) {
    const host::Localization& terms = host::Localization::Current();
    const GameManager* profile = GameManager::instance.Get();
    // Escaped so that angle brackets in a name show as typed instead of being read as markup.
    SetText(text_PlayerName, host::RichText::Escape(profile ? profile->playerName : ""));
    // Ranks and scores on the board are plain digits, as the board has always written them.
    SetText(text_PlayerRank,
            terms.Text("leaderboard_yourrank") + std::to_string(result.playerRank));
    // Falls back to night 1 without a profile. Unlike rank and score the night is grouped by the
    // culture, 1234 reading 1,234 in English.
    const std::int64_t night = profile ? profile->GetHighestLevel() : 1;
    SetText(text_DailyLevel, terms.Format("night", {host::Culture::Current().FormatN0(night)}));
    SetText(text_DailyScore, std::to_string(result.playerScore));
}

void Leaderboard_SceneController::ClickRowsUp() {
    // Pages by a whole window: with 8 rows in view the list is asked to move by -8.
    if (host::ScrollList* list = list_Rows.Get())
        list->ScrollBy(-list->WindowSize());
    ShowScrollArrows();
}

void Leaderboard_SceneController::ClickRowsDown() {
    if (host::ScrollList* list = list_Rows.Get())
        list->ScrollBy(list->WindowSize());
    ShowScrollArrows();
}

// The order matters, as several panels can be interactive at once: a login error over the name
// prompt turns the waiting panel on without turning the prompt off, and "loading" is then the
// answer.
std::string Leaderboard_SceneController::PanelTakingInput() const {
    if (Interactive(canvas_Loading))
        return "loading";
    if (Interactive(canvas_PlayerName))
        return "name";
    return Interactive(canvas_Leaderboard) ? "board" : "none";
}

std::string Leaderboard_SceneController::PanelShown() const {
    const std::pair<const char*, float> panels[] = {{"board", AlphaOf(canvas_Leaderboard)},
                                                    {"name", AlphaOf(canvas_PlayerName)},
                                                    {"loading", AlphaOf(canvas_Loading)}};
    // max_element keeps the first of equals, so ties go to the board, then the name panel. With
    // the waiting panel at 0.7 over a name panel at 1.0 this gives "name", though PanelTakingInput
    // says "loading".
    const auto* top =
        std::max_element(std::begin(panels), std::end(panels),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return top->second > 0.0f ? top->first : "none";
}

nlohmann::json Leaderboard_SceneController::Describe() const {
    nlohmann::json rows = nlohmann::json::array();
    // Inactive rows are spare ones waiting in the pool, so they are left out.
    if (const ObjectPoolerScript* pool = pooler.Get()) {
        for (const auto& ref : pool->pooledObjects) {
            const host::GameObject* row = ref.Get();
            const auto* rank = row ? row->GetComponent<Leaderboard_Rank>() : nullptr;
            if (rank && row->ActiveSelf())
                rows.push_back(rank->Describe());
        }
    }
    const host::GameObject* retry = object_LoadingButton.Get();
    const host::InputField* field = input_PlayerName.Get();
    const host::ScrollList* list = list_Rows.Get();
    return {{"scene", SceneNames::kLeaderboard},
            {"state", state == State::Main ? "Main" : "Transition"},
            {"panel", PanelShown()},
            {"interactive", PanelTakingInput()},
            {"waiting", answerDeadline_ >= 0.0f},
            {"loginMessage", Shown(text_LoginError)},
            {"retryShown", retry && retry->ActiveSelf()},
            {"nameMessage", Shown(text_NameAvailable)},
            {"typedName", field ? field->GetText() : std::string()},
            {"nameFocused", field && field->IsFocused()},
            {"rows", rows},
            {"firstRowShown", list ? list->firstShown : 0},
            {"playerName", Shown(text_PlayerName)},
            {"playerRank", Shown(text_PlayerRank)},
            {"dailyLevel", Shown(text_DailyLevel)},
            {"dailyScore", Shown(text_DailyScore)}};
}
