/*
 * Builds the upgrade screen piece by piece and wires it to Upgrade_SceneController, which receives
 * pointers to the cards, groups and panels it works on. RegisterUpgradeScene gives
 * BuildUpgradeScene to the engine under the scene's name. That function creates the controller and
 * the item status first, because the later steps fill their fields and capture the controller in
 * button callbacks. Siblings are then added from back to front: background, cards, buttons,
 * dialog, flash. The code here sets only the starting state; what a click does is left to the
 * controller.
 */
#include "content/scenes/UpgradeScene.h"

#include "content/kit/Palette.h"
#include "content/kit/UiKit.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/i18n/Localization.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/Upgrade_ItemStatus.h"
#include "scenes/Upgrade_SceneController.h"
#include "scenes/base/SceneNames.h"

namespace {

using host::Engine;
using host::GameObject;
using Anchor = host::Text::Anchor;

// The selected card's border pulses from the card's edge out to this much of the card's size:
// it is built smaller and scaled up to the edge, so that growing to the controller's pulse
// scale takes it only this far. The cards sit low enough and far enough apart that it stays
// below the title, clear of "or" and on its own side of the screen.
constexpr glm::vec2 kCardSize{400.0f, 600.0f};
// At this factor the border measures 480 by 720. Around the left card it then ends at x = -300 +
// 240 = -60, just short of the "or" box, which begins at -48.
constexpr float kBorderFarthest = 1.2f;
// Dividing by the controller's scale keeps the farthest reach at 1.2 whatever that constant is.
// With a pulse scale of 1.5, for example, the border would be built at 0.8 of the card and rest at
// a scale of 1.25.
constexpr float kBorderBuilt = kBorderFarthest / Upgrade_SceneController::kBorderPulseScale;
// Card centres from the middle of the screen (y up); a choice waits hidden in the middle.
constexpr glm::vec2 kLeftCard{-300.0f, -30.0f};
constexpr glm::vec2 kRightCard{300.0f, -30.0f};
// Shares its height with both card centres, so the waiting place and the offered places differ
// only in x.
constexpr glm::vec2 kWaiting{0.0f, -30.0f};
constexpr glm::vec2 kOrSize{96.0f, 80.0f};
// The inside of a card: room for two lines of a name and four of a stat in every language.
constexpr glm::vec2 kPictureAt{0.0f, 170.0f};
// Measured from the card's middle, the picture spans 70 to 270, the name -55 to 55 and the stat
// -255 to -65. They do not overlap and stay within the card's half height of 300; keep it so when
// changing one of them.
constexpr glm::vec2 kPictureSize{200.0f, 200.0f};
constexpr glm::vec2 kNameAt{0.0f, 0.0f};
constexpr glm::vec2 kNameSize{360.0f, 110.0f};
constexpr float kNameFontSize = 40.0f;
constexpr glm::vec2 kStatAt{0.0f, -160.0f};
constexpr glm::vec2 kStatSize{360.0f, 190.0f};
constexpr float kStatFontSize = 36.0f;
// The reroll button's words stand clear of its video badge.
constexpr float kBadgeClearance = 110.0f;
constexpr float kLabelEndMargin = 20.0f;

using host::Term;

// An element centred on a point given from the middle of its parent (y up).
GameObject& Centred(Engine& e, const std::string& name, GameObject& parent, glm::vec2 at,
                    glm::vec2 size) {
    // Anchored to the parent's middle, so the offset means the same for a parent of any size.
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<host::RectTransform>().Place({0.5f, 0.5f}, at, size);
    return o;
}

// What sets one card apart from the next. The two pointers to members say which fields of
// Upgrade_ItemStatus receive the card and its stat text, so a single builder serves every item
// without a branch for each.
struct Item {
    const char* key;
    const char* name;
    GameObject* Upgrade_ItemStatus::*object;
    host::Text* Upgrade_ItemStatus::*text;
    const char* objectName;
    const char* nameTerm;
    const char* picture;
};

// BuildChoices walks this table from top to bottom, so the row order is also the order of
// scene.upgradeChoice. A new item needs a row here and its two fields in Upgrade_ItemStatus.
const Item kItems[] = {
    {Upgrade_ItemStatus::kTeddy, "Teddy", &Upgrade_ItemStatus::object_Teddy,
     &Upgrade_ItemStatus::text_Teddy, "object_Teddy", "item_teddy_name", "teddy_bear"},
    {Upgrade_ItemStatus::kOilLamp, "OilLamp", &Upgrade_ItemStatus::object_OilLamp,
     &Upgrade_ItemStatus::text_OilLamp, "object_OilLamp", "item_oillamp_name", "oil_lamp"},
    {Upgrade_ItemStatus::kJarOfStars, "JarOfStars", &Upgrade_ItemStatus::object_JarOfStars,
     &Upgrade_ItemStatus::text_JarOfStars, "object_JarOfStars", "item_jarofstars_name",
     "jar_of_stars"},
    {Upgrade_ItemStatus::kDandelion, "Dandelion", &Upgrade_ItemStatus::object_Dandelion,
     &Upgrade_ItemStatus::text_Dandelion, "object_Dandelion", "item_dandelion_name", "flower"},
    {Upgrade_ItemStatus::kStoryBook, "StoryBook", &Upgrade_ItemStatus::object_StoryBook,
     &Upgrade_ItemStatus::text_StoryBook, "object_StoryBook", "item_storybook_name", "story_book"},
    {Upgrade_ItemStatus::kClover, "Clover", &Upgrade_ItemStatus::object_Clover,
     &Upgrade_ItemStatus::text_Clover, "object_Clover", "item_clover_name", "clover"},
    {Upgrade_ItemStatus::kCharm, "Charm", &Upgrade_ItemStatus::object_Charm,
     &Upgrade_ItemStatus::text_Charm, "object_Charm", "item_charm_name", "charm"},
};

// One card: hidden until offered; its button selects the item, its border pulses when chosen.
void BuildChoice(Engine& e, GameObject& parent, const Item& item, Upgrade_SceneController& scene,
                 Upgrade_ItemStatus& status) {
    GameObject& card = Centred(e, item.objectName, parent, kWaiting, kCardSize);
    UiKit::Picture(card, "ui_card").type = host::Image::Type::Sliced;
    // All the cards wait stacked on the same spot. Being transparent is not enough there: each
    // must also refuse input and let the pointer through, or a hidden card would catch clicks
    // meant for something else.
    auto& group = card.AddComponent<host::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    // Named by the controller's own constant, so the two sides cannot drift apart.
    GameObject& border = Centred(e, Upgrade_SceneController::kBorderName, card, {0.0f, 0.0f},
                                 kCardSize * kBorderBuilt);
    border.transform.localScale = glm::vec3(1.0f / kBorderBuilt);  // on the card's edge
    host::Image& glow = UiKit::Picture(border, "ui_card_border");
    glow.type = host::Image::Type::Sliced;
    // The border covers the whole card, so it leaves pointer hits to the card's own image; the
    // icon below does the same.
    glow.raycastTarget = false;
    GameObject& picture = Centred(e, "Picture", card, kPictureAt, kPictureSize);
    host::Image& icon = UiKit::Picture(picture, item.picture);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    UiKit::Label(e, Centred(e, "Name", card, kNameAt, kNameSize), "Text", Term(item.nameTerm),
                 kNameFontSize, Anchor::MiddleCenter, kGold)
        .bold = true;
    // Starts empty, unlike the name, which is fixed by its term. The item status gets a pointer to
    // it below.
    host::Text& text =
        UiKit::Label(e, Centred(e, std::string("text_") + item.name, card, kStatAt, kStatSize),
                     "Text", "", kStatFontSize, Anchor::MiddleCenter, kInk);
    // The row chooses the fields: for Teddy these two lines set status.object_Teddy and
    // status.text_Teddy.
    status.*item.object = &card;
    status.*item.text = &text;
    scene.upgradeChoice.push_back(&card);
    Upgrade_SceneController* s = &scene;
    // The callback outlives this call, so it keeps its own copy of the key and a plain pointer to
    // the controller instead of references to the parameters. The controller must stay alive as
    // long as the button can be clicked.
    const std::string key = item.key;
    card.AddComponent<host::Button>().onClick.AddListener([s, key] { s->ChoosePowerUps(key); });
}

void BuildChoices(Engine& e, GameObject& canvas, Upgrade_SceneController& scene,
                  Upgrade_ItemStatus& status) {
    GameObject& choices = UiKit::Fill(e, "Choices", canvas);
    // The placeholders have no picture. They are bare rectangles of card size that give the
    // controller the left and right positions.
    scene.leftPlaceholder_position =
        Centred(e, "leftPlaceholder_position", choices, kLeftCard, kCardSize)
            .GetComponent<host::RectTransform>();
    scene.rightPlaceholder_position =
        Centred(e, "rightPlaceholder_position", choices, kRightCard, kCardSize)
            .GetComponent<host::RectTransform>();
    for (const Item& item : kItems)
        BuildChoice(e, choices, item, scene, status);
    // Gold with an alpha of 0, so the word exists from the start but cannot be seen until its
    // colour is changed.
    scene.text_OR =
        &UiKit::Label(e, Centred(e, "text_OR", choices, kWaiting, kOrSize), "Text", Term("ui_or"),
                      36, Anchor::MiddleCenter, {kGold.r, kGold.g, kGold.b, 0.0f});
}

// The button's words are centred in the room right of its badge rather than under it.
void KeepLabelClearOfBadge(host::Button& button) {
    // The label is looked up by name, so this must run after the button has been built. A button
    // without such a label is left as it is.
    GameObject* label = button.gameObject().FindDescendant("Label");
    auto* rect = label ? label->GetComponent<host::RectTransform>() : nullptr;
    if (!rect)
        return;
    // For a label stretched over the 600 wide reroll button, the width becomes 600 - 130 = 470 and
    // the centre moves 45 to the right. The words then have the room from 110 to 580, leaving the
    // end margin of 20.
    rect->sizeDelta.x = -(kBadgeClearance + kLabelEndMargin);
    rect->anchoredPosition.x = (kBadgeClearance - kLabelEndMargin) * 0.5f;
}

void BuildButtons(Engine& e, GameObject& canvas, Upgrade_SceneController& scene) {
    Upgrade_SceneController* s = &scene;
    host::Button& memorize = UiKit::TextButton(
        e, canvas, "button_Memorize", Term("ui_memorize"), 240, 1440, 600, 150,
        [s] { s->ClickMemorize(); }, 56.0f);
    // The commit button is visible but refuses input at first. The controller holds its group, not
    // the button, and can open it through that.
    auto& group = memorize.gameObject().AddComponent<host::CanvasGroup>();
    group.interactable = false;
    scene.button_Memorize = &group;
    host::Button& reroll = UiKit::TextButton(
        e, canvas, "button_Reroll", Term("ui_reroll"), 240, 1640, 600, 120,
        [s] { s->ClickWatchAds(); }, 40.0f);
    // The badge ends at 24 + 76 = 100, inside the 110 kept free for it, and has 22 above and below
    // in the button's height of 120.
    GameObject& badge = UiKit::Element(e, "AdBadge", reroll.gameObject(), 24, 22, 76, 76);
    UiKit::Picture(badge, "ui_ad_badge").raycastTarget = false;
    KeepLabelClearOfBadge(reroll);
    scene.button_Reroll = &reroll.gameObject();
}

void BuildConfirmPanel(Engine& e, GameObject& canvas, Upgrade_SceneController& scene) {
    Upgrade_SceneController* s = &scene;
    GameObject& backdrop = UiKit::Fill(e, "panel", canvas);
    UiKit::Picture(backdrop, "", {0.0f, 0.0f, 0.0f, 0.6f});
    // Inactive until needed, so the full-screen backdrop neither darkens the scene nor catches
    // clicks.
    backdrop.SetActive(false);
    scene.panel = &backdrop;
    // A sibling of the backdrop, not its child: it does not depend on the backdrop being active,
    // and coming later it lies above it.
    GameObject& dialog = Centred(e, "confirmPanel", canvas, {0.0f, 0.0f}, {800.0f, 520.0f});
    UiKit::SolidPanel(e, dialog);
    // Only x and y are closed to zero; z keeps its normal scale.
    dialog.transform.localScale = {0.0f, 0.0f, 1.0f};
    // Texts keep their size at any scale, so the closed dialog is see-through as well.
    auto& group = dialog.AddComponent<host::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    scene.confirmPanel = &dialog;
    UiKit::Label(e, UiKit::Element(e, "ConfirmText", dialog, 40, 60, 720, 200), "Text",
                 Term("ui_memorize_question"), 54, Anchor::MiddleCenter, kInk);
    UiKit::TextButton(e, dialog, "ClickYes", Term("ui_yes"), 70, 330, 300, 120,
                      [s] { s->ClickYes(); });
    // Focus is meant to start on No, so a hasty confirm does not land on Yes.
    UiKit::TextButton(e, dialog, "ClickNo", Term("ui_no"), 430, 330, 300, 120, [s] {
        s->ClickNo();
    }).focusFirst = true;
}

void BuildFlash(Engine& e, GameObject& canvas, Upgrade_SceneController& scene) {
    // Built after all other canvas children so that it covers them, dialog included.
    GameObject& flash = UiKit::Fill(e, "flash", canvas);
    UiKit::Picture(flash, "", glm::vec4(1.0f));
    UiKit::SoftenFlash(flash);
    // The picture itself is opaque white, so this group's alpha alone decides how much of the
    // flash shows. Without blocksRaycasts off, the invisible sheet would lie between the pointer
    // and every button.
    auto& group = flash.AddComponent<host::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    scene.flash = &group;
}

void BuildUpgradeScene(Engine& e, host::Scene& built) {
    e.CreateObject("Main Camera").AddComponent<host::Camera>();
    GameObject& script = e.CreateObject("SceneController");
    auto& scene = script.AddComponent<Upgrade_SceneController>();
    auto& status = script.AddComponent<Upgrade_ItemStatus>();
    // The two components refer to each other, and both links are set before any card or button is
    // built.
    scene.items = &status;
    status.scene = &scene;

    GameObject& canvas = UiKit::Canvas(e, "Canvas");
    UiKit::Picture(UiKit::Fill(e, "Back", canvas), "", {0.03f, 0.05f, 0.13f, 1.0f});
    UiKit::Picture(UiKit::Element(e, "Moon", canvas, 700, 80, 300, 300), "moon").preserveAspect =
        true;
    UiKit::Label(e, UiKit::Element(e, "Title", canvas, 80, 330, 920, 220), "Text",
                 Term("ui_upgrade_title"), 76, Anchor::MiddleCenter, kInk)
        .bold = true;
    BuildChoices(e, canvas, scene, status);
    BuildButtons(e, canvas, scene);
    BuildConfirmPanel(e, canvas, scene);
    BuildFlash(e, canvas, scene);
    // Taken last, when the canvas already exists in the scene.
    scene.canvasScalers = UiKit::ScalersOf(built);
}

}  // namespace

// Only hands over the builder; no object is created by this call.
void RegisterUpgradeScene(host::Engine& engine) {
    engine.Scenes().Register(SceneNames::kUpgrade, BuildUpgradeScene);
}
