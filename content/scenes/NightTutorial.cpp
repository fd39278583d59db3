// The tutorial's interface over the night: the lesson cards, the reason for a send-back and the
// skip button on the tutorial overlay, the ending's two texts on the intro panel, and above
// everything the skip dialog and the black cover of a confirmed skip.
#include <string>

#include "content/kit/Palette.h"
#include "content/kit/UiKit.h"
#include "content/scenes/LessonCard.h"
#include "content/scenes/NightParts.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "run/Game_SceneController.h"
#include "run/Game_SendBackReason.h"
#include "run/RunServices.h"

namespace {

using host::Engine;
using host::GameObject;
using Anchor = host::Text::Anchor;

// Lessons sit under the score board and beside the moon, whose eclipse shows the fear they
// speak of; the finger that holds the screen covers the lower half, and the hold prompt is there.
constexpr glm::vec4 kLessonRect{30.0f, 285.0f, 800.0f, 250.0f};
constexpr float kLessonFontSize = 46.0f;
// In the bonus level the flyer rises to the top of the screen, so its lesson sits at the bottom.
constexpr glm::vec4 kBonusLessonRect{60.0f, 1610.0f, 960.0f, 230.0f};
// The ending's texts stand in the middle of a screen of night sky, the main menu's own
// background, which the intro panel brings over the room as it comes back.
constexpr glm::vec4 kNightSky{0.03f, 0.05f, 0.13f, 1.0f};
constexpr glm::vec4 kEndingRect{60.0f, 790.0f, 960.0f, 300.0f};
constexpr float kEndingFontSize = 64.0f;
constexpr float kTextInset = 44.0f;
// The send-back reason stands across the screen just over the child's head, as wide as the
// ending's texts, and low enough to leave the caption line above it free.
constexpr glm::vec4 kReasonRect{60.0f, 0.0f, 960.0f, 120.0f};
constexpr float kReasonFontSize = 40.0f;
constexpr float kReasonPivotY = -0.3f;  // its bottom edge a little above the head
// Where the pause button stands on other nights, wide enough for the longest label
// ("Überspringen").
constexpr glm::vec4 kSkipRect{815.0f, 45.0f, 240.0f, 100.0f};
constexpr float kSkipFontSize = 30.0f;
// Above the night's interface and its panels, so the dialog and the cover hide everything.
constexpr int kSkipCanvasOrder = 5;

using host::Term;

// A lesson text on its card, both invisible until the text is faded in.
host::Text& LessonText(Engine& e, GameObject& parent, const std::string& name,
                       const std::string& term, glm::vec4 rect, float fontSize) {
    const float width = rect.z;
    const float height = rect.w;
    GameObject& card = UiKit::Element(e, name + "Card", parent, rect.x, rect.y, width, height);
    host::Image& plate = UiKit::Picture(card, "ui_panel", {1.0f, 1.0f, 1.0f, 0.0f});
    plate.type = host::Image::Type::Sliced;
    plate.raycastTarget = false;
    GameObject& inset = UiKit::Element(e, name + "Inset", card, kTextInset, kTextInset * 0.5f,
                                       width - 2.0f * kTextInset, height - kTextInset);
    host::Text& text = UiKit::Label(e, inset, name, Term(term), fontSize, Anchor::MiddleCenter,
                                    {kInk.r, kInk.g, kInk.b, 0.0f});
    text.wrap = true;
    auto& follow = card.AddComponent<LessonCard>();
    follow.text = &text;
    follow.card = &plate;
    return text;
}

void BuildOverlay(Engine& e, GameObject& canvas, Game_SceneController& scene) {
    GameObject& overlay = UiKit::Fill(e, "canvas_Tutorial", canvas);
    auto& group = overlay.AddComponent<host::CanvasGroup>();
    group.SetVisible(false);
    scene.canvas_Tutorial = &group;
    host::Text** lessons[] = {&scene.text_Tutorial_1, &scene.text_Tutorial_2,
                              &scene.text_Tutorial_3, &scene.text_Tutorial_4,
                              &scene.text_Tutorial_5, &scene.text_Tutorial_6};
    for (int i = 0; i < 6; ++i) {
        const std::string number = std::to_string(i + 1);
        const glm::vec4 rect =
            lessons[i] == &scene.text_Tutorial_5 ? kBonusLessonRect : kLessonRect;
        *lessons[i] = &LessonText(e, overlay, "text_Tutorial_" + number, "tutorial_" + number, rect,
                                  kLessonFontSize);
    }
    Game_SceneController* s = &scene;
    host::Button& skip = UiKit::TextButton(
        e, overlay, "button_SkipTutorial", Term("ui_skip_tutorial"), kSkipRect.x, kSkipRect.y,
        kSkipRect.z, kSkipRect.w, [s] { s->ClickSkipTutorial(); }, kSkipFontSize);
    // The keys are the finger in the night: they reach the skip through Escape, not the focus.
    skip.navigable = false;
    scene.button_SkipTutorial = &skip.gameObject();
    scene.button_SkipTutorial->SetActive(false);
}

void BuildSendBackReason(Engine& e, GameObject& overlay, NightParts& night) {
    host::Text& text = LessonText(e, overlay, "text_Tutorial_SendBack", "tutorial_sendback_shadow",
                                  kReasonRect, kReasonFontSize);
    auto* card = text.gameObject().GetComponentInParent<LessonCard>();
    if (!card || !card->card)
        return;
    GameObject& box = card->card->gameObject();
    box.GetComponent<host::RectTransform>()->pivot = {0.5f, kReasonPivotY};
    box.SetActive(false);
    auto& reason = night.script->AddComponent<Game_SendBackReason>();
    reason.text_Reason = &text;
    reason.card = card->card;
    reason.childAnchor = night.barAnchor;
    reason.centreX = kReasonRect.x + kReasonRect.z * 0.5f;
    night.scene->sendBackReason = &reason;
}

// A normal night's intro shows its label over the room, so only the tutorial's intro panel
// gets the sky that covers the room at the end.
void BuildEndingTexts(Engine& e, Game_SceneController& scene) {
    if (!scene.canvas_Intro || !RunServices::IsTutorialRun(e))
        return;
    GameObject& intro = scene.canvas_Intro->gameObject();
    UiKit::Picture(UiKit::Fill(e, "TutorialEndingSky", intro), "", kNightSky).raycastTarget = false;
    scene.text_Tutorial_7 =
        &LessonText(e, intro, "text_Tutorial_7", "tutorial_7", kEndingRect, kEndingFontSize);
    scene.text_Tutorial_Welcome = &LessonText(e, intro, "text_Tutorial_Welcome", "tutorial_welcome",
                                              kEndingRect, kEndingFontSize);
}

void BuildSkipDialog(Engine& e, GameObject& canvas, Game_SceneController& scene) {
    Game_SceneController* s = &scene;
    GameObject& holder = UiKit::DialogHolder(e, "SkipTutorialHolder", canvas);
    GameObject& dialog = UiKit::Element(e, "canvas_SkipTutorial", holder, 140, 700, 800, 520);
    UiKit::SolidPanel(e, dialog);
    auto& group = dialog.AddComponent<host::CanvasGroup>();
    group.SetVisible(false);
    dialog.transform.localScale = {0.0f, 0.0f, 1.0f};
    scene.canvas_SkipTutorial = &group;
    UiKit::Label(e, UiKit::Element(e, "SkipTutorialText", dialog, 40, 60, 720, 200), "Text",
                 Term("ui_skip_question"), 54, Anchor::MiddleCenter, kInk);
    UiKit::TextButton(e, dialog, "ClickYes", Term("ui_yes"), 70, 330, 300, 120,
                      [s] { s->ClickYes(); });
    UiKit::TextButton(e, dialog, "ClickNo", Term("ui_no"), 430, 330, 300, 120, [s] {
        s->ClickNo();
    }).focusFirst = true;
}

void BuildBlackCover(Engine& e, GameObject& canvas, Game_SceneController& scene) {
    GameObject& cover = UiKit::Fill(e, "img_Black", canvas);
    host::Image& black = UiKit::Picture(cover, "", {0.0f, 0.0f, 0.0f, 0.0f});
    black.raycastTarget = false;
    UiKit::SoftenFlash(cover);
    scene.img_Black = &black;
}

}  // namespace

void DressTutorial(Engine& e, NightParts& night) {
    Game_SceneController& scene = *night.scene;
    BuildOverlay(e, *night.canvas, scene);
    if (RunServices::IsTutorialRun(e) && night.script && night.barAnchor && scene.canvas_Tutorial)
        BuildSendBackReason(e, scene.canvas_Tutorial->gameObject(), night);
    BuildEndingTexts(e, scene);
    GameObject& top = UiKit::Canvas(e, "TutorialCanvas", kSkipCanvasOrder);
    BuildSkipDialog(e, top, scene);
    BuildBlackCover(e, top, scene);
}
