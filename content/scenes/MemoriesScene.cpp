/*
 * Builds the object tree of one scene and hands pointers to its parts to a Memories component,
 * which the buttons call back into. The builder first looks at the active scene, then creates the
 * controller, the canvas, two nested panels holding the card, the dialog and the flash. Fixed
 * wording is bound to language terms, while the seven stat labels start empty and are reached
 * through Memories_ItemStatus. The controller has to exist before the card and dialog, since both
 * write into it and capture its address in their click handlers.
 */
#include "content/scenes/MemoriesScene.h"

#include "content/kit/Palette.h"
#include "content/kit/UiKit.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/i18n/LocalizedText.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/Memories_ItemStatus.h"
#include "scenes/Memories_SceneController.h"
#include "scenes/base/SceneNames.h"

namespace {

using host::Engine;
using host::GameObject;
using UiKit::Element;
using Anchor = host::Text::Anchor;
using Memories = Memories_SceneController;

constexpr glm::vec4 kStat{0.82f, 0.84f, 0.88f, 1.0f};
constexpr float kRowTop = 190.0f;
constexpr float kRowHeight = 166.0f;

// Starts with empty text and lets the binding to the term supply the words. Returns the label so a
// caller can still set bold or wrap on it.
host::Text& TermLabel(Engine& e, GameObject& parent, const std::string& name,
                      const std::string& term, float size, Anchor align, glm::vec4 color) {
    host::Text& text = UiKit::Label(e, parent, name, "", size, align, color);
    host::LocalizedText::Bind(text, term);
    return text;
}

void TermButton(Engine& e, GameObject& parent, const std::string& name, const std::string& term,
                glm::vec4 box, std::function<void()> click) {
    host::Button& button =
        UiKit::TextButton(e, parent, name, "", box.x, box.y, box.z, box.w, std::move(click), 52.0f);
    // The label is looked up below the button because TextButton returns only the button. If no
    // text is found, the click still works and just the binding is skipped.
    if (auto* label = button.gameObject().GetComponentInChildren<host::Text>())
        host::LocalizedText::Bind(*label, term);
}

// The panel picture lets a little of the night through; laid twice it reads as a solid card.
void SolidPanel(Engine& e, GameObject& o) {
    // Both callers do this before adding content, so Face stays the first child of the panel.
    UiKit::Picture(o, "ui_panel").type = host::Image::Type::Sliced;
    UiKit::Picture(UiKit::Fill(e, "Face", o), "ui_panel").type = host::Image::Type::Sliced;
}

// Needs a RectTransform on the object, as the result is used without a null check. The y position
// is left alone.
void SetX(GameObject& o, float x) {
    o.GetComponent<host::RectTransform>()->anchoredPosition.x = x;
}

void BuildItemRows(Engine& e, GameObject& card, Memories_ItemStatus& items) {
    // Each row ties a label's name, a picture and a term to the member that will point at the
    // label. The loop below counts to a literal 7, so a row added or removed here must change that
    // bound too.
    const struct {
        const char* field;
        const char* picture;
        const char* nameTerm;
        host::Text* Memories_ItemStatus::*text;
    } rows[] = {
        {"text_Teddy", "teddy_bear", "item_teddy_name", &Memories_ItemStatus::text_Teddy},
        {"text_OilLamp", "oil_lamp", "item_oillamp_name", &Memories_ItemStatus::text_OilLamp},
        {"text_JarOfStars", "jar_of_stars", "item_jarofstars_name",
         &Memories_ItemStatus::text_JarOfStars},
        {"text_Dandelion", "flower", "item_dandelion_name", &Memories_ItemStatus::text_Dandelion},
        {"text_StoryBook", "story_book", "item_storybook_name",
         &Memories_ItemStatus::text_StoryBook},
        {"text_Clover", "clover", "item_clover_name", &Memories_ItemStatus::text_Clover},
        {"text_Charm", "charm", "item_charm_name", &Memories_ItemStatus::text_Charm},
    };
    for (int i = 0; i < 7; ++i) {
        // Row i starts at 190 + i * 166, so the last one starts at 1186 and, being 158 high, ends
        // at 1344, above the buttons at 1420.
        GameObject& row =
            Element(e, rows[i].nameTerm, card, 90, kRowTop + i * kRowHeight, 900, kRowHeight - 8);
        host::Image& icon =
            UiKit::Picture(Element(e, "Icon", row, 0, 15, 120, 120), rows[i].picture);
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        TermLabel(e, Element(e, "Name", row, 150, 12, 740, 64), "Text", rows[i].nameTerm, 46,
                  Anchor::MiddleLeft, kMoonlight)
            .bold = true;
        // Stored through the member pointer, so each item's field ends up with its own label. No
        // term is bound here, unlike the name above it.
        items.*rows[i].text = &UiKit::Label(e, Element(e, "Stat", row, 150, 78, 740, 60),
                                            rows[i].field, "", 40, Anchor::MiddleLeft, kStat);
    }
}

void BuildCard(Engine& e, GameObject& panel, Memories& memories) {
    GameObject& card = Element(e, "Card", panel, 60, 150, 960, 1620);
    SolidPanel(e, card);
    TermLabel(e, Element(e, "Title", card, 0, 40, 960, 120), "Text", "ui_memories", 84,
              Anchor::MiddleCenter, kMoonlight)
        .bold = true;
    auto& items = card.AddComponent<Memories_ItemStatus>();
    memories.items = &items;
    BuildItemRows(e, card, items);
    // The handlers copy this pointer and outlive the function, so the component must live as long
    // as the buttons can be clicked.
    Memories* m = &memories;
    TermButton(e, card, "ClickForgot", "ui_forget", {60, 1420, 400, 140},
               [m] { m->ClickForgot(); });
    TermButton(e, card, "ClickBack", "ui_back", {500, 1420, 400, 140}, [m] { m->ClickBack(); });
}

void BuildForgetDialog(Engine& e, GameObject& canvas, Memories& memories) {
    GameObject& holder = UiKit::Fill(e, "ForgetHolder", canvas);
    GameObject& dialog = Element(e, "canvas_Forget", holder, 130, 700, 820, 560);
    SolidPanel(e, dialog);
    auto& group = dialog.AddComponent<host::CanvasGroup>();
    group.SetVisible(false);
    // Hidden twice, by the group and by a zero scale, so showing the dialog means undoing both.
    dialog.transform.localScale = {0.0f, 0.0f, 1.0f};
    memories.canvas_Forget = &group;
    TermLabel(e, Element(e, "ForgetText", dialog, 50, 50, 720, 280), "Text", "ui_forget_question",
              52, Anchor::MiddleCenter, kInk)
        .wrap = true;
    Memories* m = &memories;
    TermButton(e, dialog, "ClickYes", "ui_yes", {80, 380, 300, 120}, [m] { m->ClickYes(); });
    TermButton(e, dialog, "ClickNo", "ui_no", {440, 380, 300, 120}, [m] { m->ClickNo(); });
}

}  // namespace

// Over the night the card waits in place and fades in; over the menu it waits to the right and
// slides in, so each way in moves only the part the controller animates for it.
void BuildMemoriesScene(Engine& e, host::Scene& scene) {
    // Read before anything is built, to learn what lies underneath. With no active scene, the
    // layout for the menu is used.
    const host::Scene* below = e.Scenes().GetActiveScene();
    const bool overNight = below && below->Name() == SceneNames::kGame;
    Memories& memories = e.CreateObject("Memories").AddComponent<Memories>();
    GameObject& canvas = UiKit::Canvas(e, "Canvas", 10);
    const glm::vec4 shade = overNight ? glm::vec4(0.0f, 0.0f, 0.03f, 0.6f) : glm::vec4(0.0f);
    host::CanvasGroup& panel = UiKit::HiddenPanel(e, "canvas_Panel", canvas, shade);
    memories.canvas_Panel = &panel;
    GameObject& pausePanel = UiKit::Fill(e, "transform_PausePanel", panel.gameObject());
    GameObject& menuPanel = UiKit::Fill(e, "transform_MenuPanel", pausePanel);
    // Exactly one of the two panels starts at kPanelOutX: the outer one over the night, the inner
    // one otherwise. As they are nested, the offsets add up and the card begins shifted by
    // kPanelOutX either way; only the panel that has to move back to zero differs.
    SetX(pausePanel, overNight ? Memories::kPanelOutX : 0.0f);
    SetX(menuPanel, overNight ? 0.0f : Memories::kPanelOutX);
    memories.transform_PausePanel = &pausePanel;
    memories.transform_MenuPanel = &menuPanel;
    BuildCard(e, menuPanel, memories);
    BuildForgetDialog(e, canvas, memories);
    host::Image& flash = UiKit::Picture(UiKit::Fill(e, "flash", canvas), "", {1, 1, 1, 0});
    // The flash covers the whole canvas even while transparent, so it must not catch clicks meant
    // for the buttons.
    flash.raycastTarget = false;
    UiKit::SoftenFlash(flash.gameObject());
    memories.flash = &flash;
    // Collected last, once the scene's canvas exists.
    memories.canvasScalers = UiKit::ScalersOf(scene);
}

void RegisterMemoriesScene(Engine& engine) {
    engine.Scenes().Register(SceneNames::kMemories, BuildMemoriesScene);
}
