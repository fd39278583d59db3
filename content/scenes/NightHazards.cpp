// The night's hazards on screen: the mud struggle's button, warning sign, tap hint and bar, which
// ride with the trap bar over the stuck child. The enemies and traps themselves come with the
// rooms.
#include "content/kit/UiKit.h"
#include "content/scenes/NightParts.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ReferenceScreen.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"

namespace {

using host::Engine;
using host::GameObject;

// Below the night's interface, so the pause menu and every panel over the night cover the
// button and take their own taps.
constexpr int kMudCanvasOrder = -2;
// The button spans the play area under the score board: a tap anywhere there struggles.
constexpr float kScoreBoardBottom = 270.0f;
constexpr glm::vec4 kMudTint{0.24f, 0.15f, 0.07f, 0.22f};
constexpr glm::vec4 kStruggleRed{0.86f, 0.22f, 0.18f, 1.0f};
// The trap bar is a 140-pixel ring; the hint sits inside it and the sign above it.
constexpr float kBarSize = 140.0f;
constexpr float kHintInset = 34.0f;
constexpr float kSignWidth = 64.0f;
constexpr float kSignHeight = 96.0f;
constexpr float kSignGap = 8.0f;
constexpr float kHintPulseScale = 1.15f;
constexpr float kHintPulseSeconds = 0.35f;

host::CanvasGroup& BuildMudButton(Engine& e, Game_SceneController& scene) {
    GameObject& canvas = UiKit::Canvas(e, "MudCanvas", kMudCanvasOrder);
    GameObject& area =
        UiKit::Element(e, "mudButton", canvas, 0.0f, kScoreBoardBottom, host::kReferenceScreen.x,
                       host::kReferenceScreen.y - kScoreBoardBottom);
    UiKit::Picture(area, "", kMudTint);
    Game_SceneController* s = &scene;
    area.AddComponent<host::Button>().onClick.AddListener([s] { s->LetGoMud(); });
    auto& group = area.AddComponent<host::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

host::Image& NoHits(host::Image& image) {
    image.raycastTarget = false;
    return image;
}

// A hand that taps inside a red ring, which empties with every struggle.
void BuildTapHint(Engine& e, GameObject& bar, Game_SceneController& scene) {
    const float hintSize = kBarSize - 2.0f * kHintInset;
    GameObject& hint =
        UiKit::Element(e, "img_TapIcon", bar, kHintInset, kHintInset, hintSize, hintSize);
    host::Image& icon = NoHits(UiKit::Picture(hint, "ui_hint_tap"));
    icon.preserveAspect = true;
    GameObject& ring =
        UiKit::Element(e, "img_RedBar", hint, -kHintInset, -kHintInset, kBarSize, kBarSize);
    host::Image& fill = NoHits(UiKit::Picture(ring, "ui_ring", kStruggleRed));
    fill.type = host::Image::Type::Filled;
    fill.fillMethod = host::Image::FillMethod::Radial360;
    fill.fillOrigin = host::Image::kRadialTop;
    fill.SetFillAmount(1.0f);
    host::Tweens(e)
        .Scale(hint.transform)
        .To(glm::vec3(kHintPulseScale, kHintPulseScale, 1.0f))
        .Over(kHintPulseSeconds)
        .Loops(-1, host::LoopType::Yoyo)
        .Owner(hint);
    hint.SetActive(false);
    scene.img_TapIcon = &icon;
    scene.img_RedBar = &fill;
}

host::CanvasGroup& BuildWarningSign(Engine& e, GameObject& bar) {
    GameObject& sign =
        UiKit::Element(e, "canvas_ExclaimationMark", bar, (kBarSize - kSignWidth) * 0.5f,
                       -kSignHeight - kSignGap, kSignWidth, kSignHeight);
    NoHits(UiKit::Picture(sign, "ui_exclamation")).preserveAspect = true;
    auto& group = sign.AddComponent<host::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

}  // namespace

void DressHazards(host::Engine& engine, NightParts& night) {
    Game_SceneController* scene = night.scene;
    if (!scene)
        return;
    scene->mudButton = &BuildMudButton(engine, *scene);
    host::Image* trapBar = night.screen ? night.screen->img_TrapBar : nullptr;
    if (!trapBar)
        return;
    // The trap bar follows the stuck child; its own ring stays empty and carries the hint, the
    // struggle bar and the sign, which show only while the child is held.
    GameObject& bar = trapBar->gameObject();
    trapBar->SetFillAmount(0.0f);
    bar.SetActive(true);
    BuildTapHint(engine, bar, *scene);
    scene->canvas_ExclaimationMark = &BuildWarningSign(engine, bar);
}
