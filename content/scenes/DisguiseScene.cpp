/*
 * Builds the skin browser as one canvas holding a single page, and registers that builder under
 * the scene's name. BuildDisguiseScene makes the controller first, then the page, the skin display
 * and the buttons. Along the way it stores pointers to the parts in the controller's fields, and
 * the button callbacks lead back to the same controller. The canvas scalers are gathered once the
 * canvas exists.
 */
#include "content/scenes/DisguiseScene.h"

#include "content/kit/Palette.h"
#include "content/kit/UiKit.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/anim/Animator.h"
#include "host/i18n/Localization.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/Disguise_SceneController.h"
#include "scenes/base/SceneNames.h"

namespace {

using host::Engine;
using host::GameObject;
using Anchor = host::Text::Anchor;

// Over the main menu's canvases, under nothing of its own kind.
constexpr int kCanvasOrder = 20;
// This is a box, not a drawn size: the image keeps its picture's proportions, so a skin of another
// shape is fitted inside 400 by 550.
constexpr glm::vec2 kSkinSize{400.0f, 550.0f};

using host::Term;

// Places are measured from the parent's middle to the object's middle, unlike UiKit::Element,
// which counts from the top-left corner. The two kinds of coordinates can't be exchanged.
GameObject& Centred(Engine& e, const std::string& name, GameObject& parent, glm::vec2 at,
                    glm::vec2 size) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<host::RectTransform>().Place({0.5f, 0.5f}, at, size);
    return o;
}

// The whole page slides in from the right (from the main menu) or fades in where it stands
// (from the skin draw); it starts out of view and see-through for both.
host::CanvasGroup& BuildPanel(Engine& e, GameObject& canvas) {
    GameObject& panel = UiKit::Fill(e, "canvas_Panel", canvas);
    panel.GetComponent<host::RectTransform>()->anchoredPosition.x =
        Disguise_SceneController::kPanelOutX;
    auto& group = panel.AddComponent<host::CanvasGroup>();
    // Opacity alone would leave an unseen page catching touches meant for the scene below, so the
    // other two flags are turned off with it.
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    UiKit::Picture(UiKit::Fill(e, "Back", panel), "", {0.03f, 0.05f, 0.13f, 1.0f});
    UiKit::Picture(UiKit::Element(e, "Moon", panel, 60, 90, 260, 260), "moon").preserveAspect =
        true;
    UiKit::Label(e, UiKit::Element(e, "Title", panel, 300, 130, 700, 140), "Text",
                 Term("ui_disguise"), 92, Anchor::MiddleCenter, kInk)
        .bold = true;
    return group;
}

void BuildSkin(Engine& e, GameObject& panel, Disguise_SceneController& scene) {
    host::Image& light = UiKit::Picture(
        Centred(e, "Spotlight", panel, {-60.0f, -205.0f}, {720.0f, 720.0f}), "ui_spotlight");
    // The light spans x 120 to 840 on the 1080-wide page, across part of the left arrow's 40 to
    // 190, so it must not take touches.
    light.raycastTarget = false;
    GameObject& skin =
        Centred(e, "img_Skins", panel, Disguise_SceneController::kSkinRest, kSkinSize);
    host::Image& image = UiKit::Picture(skin, "");
    image.preserveAspect = true;
    image.raycastTarget = false;
    auto& animator = skin.AddComponent<host::Animator>();
    animator.imageTarget = &image;
    // A skin that is simply shown stands; the arrows make it walk out and in.
    animator.SetBool("Stopped", true);
    scene.img_Skins = &image;
    scene.animator_Skins = &animator;
    GameObject& owned = Centred(e, "object_OwnedText", panel, {0.0f, -560.0f}, {500.0f, 90.0f});
    UiKit::Picture(owned, "ui_panel").type = host::Image::Type::Sliced;
    UiKit::Label(e, owned, "Text", Term("ui_owned"), 48, Anchor::MiddleCenter, kGold).bold = true;
    // The label is a child of this object, so switching the object on or off shows or hides the
    // frame and its text together.
    owned.SetActive(false);
    scene.object_OwnedText = &owned;
    GameObject& count = Centred(e, "Count", panel, {0.0f, 600.0f}, {280.0f, 100.0f});
    UiKit::Picture(count, "ui_panel").type = host::Image::Type::Sliced;
    scene.text_Skin = &UiKit::Label(e, count, "text_Skin", "", 56, Anchor::MiddleCenter, kGold);
}

void BuildButtons(Engine& e, GameObject& panel, Disguise_SceneController& scene) {
    // The callbacks copy this pointer, so the controller has to live as long as the buttons do.
    Disguise_SceneController* s = &scene;
    UiKit::IconButton(e, panel, "ClickLeft", "ui_arrow_left", 40, 1010, 150, 150,
                      [s] { s->ClickLeft(); });
    // Mirrors the left arrow: 890 + 150 = 1040 leaves the same 40 pixels at the screen's edge.
    UiKit::IconButton(e, panel, "ClickRight", "ui_arrow_right", 890, 1010, 150, 150,
                      [s] { s->ClickRight(); });
    UiKit::TextButton(
        e, panel, "ClickBack", Term("ui_back"), 290, 1660, 500, 140, [s] { s->ClickBack(); },
        52.0f);
}

void BuildDisguiseScene(Engine& e, host::Scene& built) {
    // Seen only while nothing lies below (the draw has gone, the menu has not come yet).
    e.CreateObject("Camera").AddComponent<host::Camera>();
    GameObject& script = e.CreateObject("SceneController");
    auto& scene = script.AddComponent<Disguise_SceneController>();
    GameObject& canvas = UiKit::Canvas(e, "Canvas", kCanvasOrder);
    host::CanvasGroup& panel = BuildPanel(e, canvas);
    scene.canvas_Panel = &panel;
    BuildSkin(e, panel.gameObject(), scene);
    BuildButtons(e, panel.gameObject(), scene);
    // Must follow the canvas, because the list holds the scalers present at the time of the call.
    scene.canvasScalers = UiKit::ScalersOf(built);
}

}  // namespace

void RegisterDisguiseScene(host::Engine& engine) {
    engine.Scenes().Register(SceneNames::kDisguise, BuildDisguiseScene);
}
