/*
 * Builds the leaderboard out of objects under one canvas and stores pointers to its pieces in a
 * Leaderboard_SceneController, which the buttons and the name field call back. The board, the name
 * panel and the waiting panel are sibling groups, built hidden; which of them shows is left to
 * that controller. Rows are not laid out with the board: BuildRow goes to the pooler as a prefab,
 * and a row keeps its own pointers in a Leaderboard_Rank. The controller has to exist before the
 * panels, because their builders write into its fields.
 */
#include "content/scenes/LeaderboardScene.h"

#include "content/kit/Palette.h"
#include "content/kit/UiKit.h"
#include "core/ObjectPoolerScript.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/InputField.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollList.h"
#include "host/ui/Text.h"
#include "scenes/Leaderboard_Rank.h"
#include "scenes/Leaderboard_SceneController.h"
#include "scenes/base/SceneNames.h"

namespace {

using host::Engine;
using host::GameObject;
using UiKit::Element;
using Anchor = host::Text::Anchor;

constexpr glm::vec4 kWarning{1.0f, 0.66f, 0.58f, 1.0f};
constexpr glm::vec3 kNight{0.03f, 0.05f, 0.13f};
// Over every canvas of the night, its game-over screen included.
constexpr int kCanvasOrder = 40;
constexpr float kRowWidth = 880.0f;
constexpr float kRowHeight = 90.0f;
// Ten more than the row's height, and those ten are the gap between two rows.
constexpr float kRowPitch = 100.0f;
constexpr int kRowsShown = 10;
constexpr int kRowsMadeAtStart = 10;
constexpr int kNameCharacterLimit = 40;

using host::Term;

// Makes a hidden panel whose backing takes touches only if its shade can be seen; without a shade
// they pass through to what lies beneath. HiddenPanel must put an Image on the panel's own object,
// since the pointer is used unchecked.
host::CanvasGroup& Panel(Engine& e, GameObject& canvas, const std::string& name,
                         glm::vec4 shade = {0.0f, 0.0f, 0.0f, 0.0f}) {
    host::CanvasGroup& panel = UiKit::HiddenPanel(e, name, canvas, shade);
    panel.gameObject().GetComponent<host::Image>()->raycastTarget = shade.a > 0.0f;
    return panel;
}

// Cuts a text that is too long with an ellipsis instead of wrapping it, and returns the same
// object so the call can enclose a Label call.
host::Text& OneLine(host::Text& text) {
    text.wrap = false;
    text.ellipsis = true;
    return text;
}

// One row: a faint strip, the rank (on a badge for the first three), the name cut to its place,
// the score, and the arrow with a glow that marks the player's own row.
void BuildRow(GameObject& row) {
    Engine& e = row.engine();
    auto& rect = row.AddComponent<host::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 1.0f};
    rect.sizeDelta = {kRowWidth, kRowHeight};
    UiKit::Picture(row, "", {1.0f, 1.0f, 1.0f, 0.06f}).raycastTarget = false;
    row.AddComponent<host::CanvasGroup>();
    auto& rank = row.AddComponent<Leaderboard_Rank>();

    // The glow covers the row and the arrow is its child, so one SetActive shows or hides both.
    // The arrow hangs outside the row, from -56 to -12, which on the canvas is 44 to 88, just
    // inside the frame's edge at 40.
    GameObject& arrow = Element(e, "object_Arrow", row, 0, 0, kRowWidth, kRowHeight);
    UiKit::Picture(arrow, "", {kGold.r, kGold.g, kGold.b, 0.16f}).raycastTarget = false;
    UiKit::Picture(Element(e, "Arrow", arrow, -56, 20, 44, 50), "ui_arrow_right").raycastTarget =
        false;
    arrow.SetActive(false);
    rank.object_Arrow = &arrow;

    // A badge is 100 high in a row of 90 and starts 5 above it, so it ends 5 below. With a pitch
    // of 100 the badges of neighbouring rows touch but do not overlap.
    GameObject& badge = Element(e, "object_Rank", row, 5, -5, 100, 100);
    host::Image& badgeImage = UiKit::Picture(UiKit::Fill(e, "img_RankColor", badge), "");
    badgeImage.preserveAspect = true;
    badgeImage.raycastTarget = false;
    badge.SetActive(false);
    rank.object_Rank = &badge;
    rank.img_RankColor = &badgeImage;

    rank.text_Rank = &UiKit::Label(e, Element(e, "text_Rank", row, 5, 6, 100, kRowHeight), "Text",
                                   "", 36, Anchor::MiddleCenter, kInk);
    rank.text_Rank->bold = true;
    // The columns share 880 units: the name takes 124 to 624, the score 630 to 860. OneLine keeps
    // a long name from running into the score.
    rank.text_Name = &OneLine(UiKit::Label(e, Element(e, "text_Name", row, 124, 0, 500, kRowHeight),
                                           "Text", "", 44, Anchor::MiddleLeft, kInk));
    rank.text_Score =
        &OneLine(UiKit::Label(e, Element(e, "text_Score", row, 630, 0, 230, kRowHeight), "Text", "",
                              44, Anchor::MiddleRight, kGold));
}

void BuildBoard(Engine& e, GameObject& canvas, Leaderboard_SceneController& scene) {
    host::CanvasGroup& board = Panel(e, canvas, "canvas_Leaderboard");
    scene.canvas_Leaderboard = &board;
    GameObject& b = board.gameObject();
    UiKit::Picture(Element(e, "BoardFrame", b, 40, 120, 1000, 1700), "ui_panel").type =
        host::Image::Type::Sliced;
    UiKit::Label(e, Element(e, "Title", b, 40, 160, 1000, 120), "Text", Term("ui_leaderboard"), 80,
                 Anchor::MiddleCenter, kGold)
        .bold = true;

    // Ten pitches of 100 make the list 1000 high, from 300 to 1300, and the scroll arrows start
    // right below at 1310. A change to kRowsShown or kRowPitch moves that edge, but not the arrows
    // or the player's line.
    GameObject& list = Element(e, "list_Rows", b, 100, 300, kRowWidth, kRowPitch * kRowsShown);
    auto& rows = list.AddComponent<host::ScrollList>();
    rows.spacing = kRowPitch;
    scene.list_Rows = &rows;
    auto& pooler = list.AddComponent<ObjectPoolerScript>();
    pooler.pooledObject = host::Prefab{"Leaderboard_Rank", BuildRow};
    pooler.parentObject = &list;
    pooler.pooledAmount = kRowsMadeAtStart;
    pooler.growUnderParent = true;
    scene.pooler = &pooler;

    // The click handlers outlive this function, so they hold a copy of this pointer. The
    // controller must live as long as the buttons do.
    Leaderboard_SceneController* s = &scene;
    // The picture points right; a quarter turn each way makes the up and down arrows.
    auto arrow = [&](const std::string& name, float x, float turn, std::function<void()> click) {
        host::Button& button =
            UiKit::IconButton(e, b, name, "ui_arrow_right", x, 1310, 130, 110, std::move(click));
        button.transform().SetLocalEulerAngles({0.0f, 0.0f, turn});
        return &button.gameObject();
    };
    scene.button_RowsUp = arrow("button_RowsUp", 365, 90.0f, [s] { s->ClickRowsUp(); });
    scene.button_RowsDown = arrow("button_RowsDown", 585, -90.0f, [s] { s->ClickRowsDown(); });

    GameObject& line = Element(e, "PlayerLine", b, 80, 1450, 920, 330);
    UiKit::Picture(line, "ui_panel").type = host::Image::Type::Sliced;
    scene.text_PlayerRank =
        &OneLine(UiKit::Label(e, Element(e, "text_PlayerRank", line, 50, 30, 460, 80), "Text", "",
                              46, Anchor::MiddleLeft, kGold));
    scene.text_DailyScore =
        &OneLine(UiKit::Label(e, Element(e, "text_DailyScore", line, 520, 30, 350, 80), "Text", "",
                              56, Anchor::MiddleRight, kGold));
    scene.text_DailyScore->bold = true;
    scene.text_PlayerName =
        &OneLine(UiKit::Label(e, Element(e, "text_PlayerName", line, 50, 120, 820, 90), "Text", "",
                              56, Anchor::MiddleLeft, kInk));
    scene.text_DailyLevel =
        &OneLine(UiKit::Label(e, Element(e, "text_DailyLevel", line, 50, 220, 820, 70), "Text", "",
                              42, Anchor::MiddleLeft, kPale));
    scene.sprite_1 = "leaderboard_badge_1";
    scene.sprite_2 = "leaderboard_badge_2";
    scene.sprite_3 = "leaderboard_badge_3";
}

void BuildNameEntry(Engine& e, GameObject& panel, Leaderboard_SceneController& scene) {
    GameObject& box = Element(e, "input_PlayerName", panel, 150, 720, 780, 140);
    UiKit::Picture(box, "ui_input").type = host::Image::Type::Sliced;
    auto& field = box.AddComponent<host::InputField>();
    field.characterLimit = kNameCharacterLimit;
    // Typed text and placeholder have the same box, so the hint stands where the first letters
    // will appear. 36 units stay free on both sides: 36 + 708 + 36 = 780.
    host::Text& typed = UiKit::Label(e, Element(e, "Text", box, 36, 0, 708, 140), "Text", "", 56,
                                     Anchor::MiddleLeft, kInk);
    host::Text& hint = UiKit::Label(e, Element(e, "Placeholder", box, 36, 0, 708, 140), "Text",
                                    Term("leaderboard_nameplaceholder"), 56, Anchor::MiddleLeft,
                                    {kPale.r, kPale.g, kPale.b, 0.6f});
    field.textComponent = &typed;
    field.placeholder = &hint;
    Leaderboard_SceneController* s = &scene;
    // Submitting the field takes the same path as the OK button. The submitted string is ignored
    // here; the controller has the field itself through input_PlayerName.
    field.onSubmit.Subscribe([s](const std::string&) { s->ClickSetName(); });
    scene.input_PlayerName = &field;
}

void BuildNamePanel(Engine& e, GameObject& canvas, Leaderboard_SceneController& scene) {
    host::CanvasGroup& named = Panel(e, canvas, "canvas_PlayerName");
    scene.canvas_PlayerName = &named;
    GameObject& p = named.gameObject();
    UiKit::Picture(Element(e, "NameFrame", p, 90, 520, 900, 800), "ui_panel").type =
        host::Image::Type::Sliced;
    UiKit::Label(e, Element(e, "Title", p, 90, 570, 900, 110), "Text", Term("ui_name_prompt"), 68,
                 Anchor::MiddleCenter, kGold)
        .bold = true;
    BuildNameEntry(e, p, scene);
    scene.text_NameAvailable =
        &UiKit::Label(e, Element(e, "text_NameAvailable", p, 150, 880, 780, 170), "Text", "", 42,
                      Anchor::MiddleCenter, kWarning);
    Leaderboard_SceneController* s = &scene;
    UiKit::TextButton(e, p, "ClickSetName", Term("ui_ok"), 290, 1090, 500, 140,
                      [s] { s->ClickSetName(); });
}

// The one panel here with a visible shade, so through Panel its backing also takes touches and
// keeps them from the board while it shows.
void BuildLoadingPanel(Engine& e, GameObject& canvas, Leaderboard_SceneController& scene) {
    // Dark enough at the panel's 0.7 that the game-over screen below stays in the background.
    host::CanvasGroup& loading = Panel(e, canvas, "canvas_Loading", {kNight * 0.6f, 0.95f});
    scene.canvas_Loading = &loading;
    GameObject& l = loading.gameObject();
    host::Image& moon = UiKit::Picture(Element(e, "Moon", l, 415, 640, 250, 250), "moon");
    moon.preserveAspect = true;
    moon.raycastTarget = false;
    scene.text_LoginError = &UiKit::Label(e, Element(e, "text_LoginError", l, 90, 940, 900, 220),
                                          "Text", "", 54, Anchor::MiddleCenter, kInk);
    Leaderboard_SceneController* s = &scene;
    GameObject& retry = UiKit::TextButton(e, l, "object_LoadingButton", Term("leaderboard_retry"),
                                          290, 1220, 500, 140, [s] { s->ClickRetry(); })
                            .gameObject();
    // Off on its own account, apart from the panel's visibility, so the waiting panel can come up
    // without offering a retry.
    retry.SetActive(false);
    scene.object_LoadingButton = &retry;
}

}  // namespace

void BuildLeaderboardScene(Engine& e, host::Scene& built) {
    GameObject& script = e.CreateObject("SceneController");
    auto& scene = script.AddComponent<Leaderboard_SceneController>();
    GameObject& canvas = UiKit::Canvas(e, "Canvas", kCanvasOrder);
    // The backdrop takes every touch, so nothing of the night below is reached through it.
    GameObject& backdrop = UiKit::Fill(e, "img_BG", canvas);
    // Alpha 0 hides the colour at first, yet the picture is already there to be touched; raising
    // the alpha alone darkens the game below.
    scene.img_BG = &UiKit::Picture(backdrop, "", {kNight, 0.0f});
    BuildBoard(e, canvas, scene);
    BuildNamePanel(e, canvas, scene);
    BuildLoadingPanel(e, canvas, scene);
    Leaderboard_SceneController* s = &scene;
    // Built after the panels so that it lies over them. Beneath the waiting panel's backing, which
    // takes touches, it could not be pressed and the player could not leave during a login.
    UiKit::IconButton(e, canvas, "ClickBack", "ui_close", 900, 150, 110, 110,
                      [s] { s->ClickBack(); });
    // Has to come after the canvas is made, since it gathers the scalers found in the scene.
    scene.canvasScalers = UiKit::ScalersOf(built);
}

// Only stores the builder under the scene's name; nothing is created until that scene is loaded.
void RegisterLeaderboardScene(Engine& engine) {
    engine.Scenes().Register(SceneNames::kLeaderboard, BuildLeaderboardScene);
}
