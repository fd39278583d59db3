/*
 * Builds the skin draw in two layers: a sky and a moon in the world before the camera, and a
 * canvas with the title, coins, skin and draw panel. BuildGachaScene creates the controller first,
 * and the builders after it fill its fields with the texts, image, animator, particles and group
 * it works with. The order of the canvas builders is also the drawing order: the star burst flies
 * over the coins, while the draw panel stays above the stars.
 */
#include "content/scenes/GachaScene.h"

#include "content/kit/Palette.h"
#include "content/kit/ParticlePresets.h"
#include "content/kit/UiKit.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/anim/Animator.h"
#include "host/i18n/Localization.h"
#include "host/render/Camera.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "host/render/UiParticles.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/Gacha_SceneController.h"
#include "scenes/base/SceneNames.h"

namespace {

using host::Engine;
using host::GameObject;
using Anchor = host::Text::Anchor;

// The camera distance at which one world unit is 100 reference pixels, the screen's middle
// at the origin.
constexpr float kCameraDistance = 16.6277f;
constexpr glm::vec2 kSkinSize{400.0f, 550.0f};
// Where the burst goes off: the middle of the drawn skin at rest.
constexpr glm::vec2 kBurstAt{-60.0f, -150.0f};
// One run of 0.35 seconds at 160 a second gives 0.35 * 160 = 56 stars.
constexpr float kBurstSeconds = 0.35f;
constexpr float kBurstRate = 160.0f;

using host::Term;

// Places are offsets between the middles of parent and object, so kBurstAt can be compared
// directly with the skin's place on the same canvas.
GameObject& Centred(Engine& e, const std::string& name, GameObject& parent, glm::vec2 at,
                    glm::vec2 size) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<host::RectTransform>().Place({0.5f, 0.5f}, at, size);
    return o;
}

// The night sky and the moon, in the world behind the interface.
void BuildWorld(Engine& e) {
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    // The sprites stand at z 0, so this puts them at exactly the distance where 100 pixels make a
    // unit. The moon at (3.6, 7.9) is then 360 pixels right of the screen's middle and 790 above
    // it, about (900, 170) in layout pixels.
    cam.transform.localPosition = {0.0f, 0.0f, -kCameraDistance};
    cam.AddComponent<host::Camera>();
    auto sprite = [&e](const std::string& name, const std::string& picture, glm::vec3 at,
                       int order) {
        GameObject& o = e.CreateObject(name);
        o.transform.localPosition = at;
        auto& r = o.AddComponent<host::SpriteRenderer>();
        r.sprite = picture;
        r.sortingOrder = order;
    };
    // Both sprites share the same depth, so the sorting order alone keeps the moon (-29) in front
    // of the sky (-30).
    sprite("Sky", "sky", {0.0f, 0.0f, 0.0f}, -30);
    sprite("Moon", "moon", {3.6f, 7.9f, 0.0f}, -29);
}

void BuildSkin(Engine& e, GameObject& canvas, Gacha_SceneController& scene) {
    host::Image& light = UiKit::Picture(
        Centred(e, "Spotlight", canvas, {-60.0f, -205.0f}, {720.0f, 720.0f}), "ui_spotlight");
    light.raycastTarget = false;
    GameObject& skin =
        Centred(e, "img_Skins", canvas, Gacha_SceneController::kSkinAside, kSkinSize);
    // White leaves the picture's own colours untouched, and alpha 0 keeps the skin unseen at its
    // starting place to the side until it is faded in.
    host::Image& image = UiKit::Picture(skin, "", {1.0f, 1.0f, 1.0f, 0.0f});
    image.preserveAspect = true;
    image.raycastTarget = false;
    auto& animator = skin.AddComponent<host::Animator>();
    animator.imageTarget = &image;
    scene.img_Skins = &image;
    scene.animator_Skins = &animator;
    // The burst is drawn on the canvas after the skin, so its stars fly out over it.
    GameObject& burst = Centred(e, "particle", canvas, kBurstAt, {10.0f, 10.0f});
    auto& stars = burst.AddComponent<host::ParticleSystem>();
    // The preset comes first and the settings below replace its values; in the other order the
    // preset could overwrite them.
    ParticlePresets::StarBurst(stars);
    // Play sets it off: a short, dense emission rather than a single Emit.
    stars.duration = kBurstSeconds;
    stars.rateOverTime = kBurstRate;
    stars.velocityMin = {-6.0f, -2.0f, 0.0f};
    stars.velocityMax = {6.0f, 7.0f, 0.0f};
    stars.startSize = {0.35f, 0.6f};
    stars.lifetime = {0.8f, 1.3f};
    // Local space ties the stars to the burst's own place on the canvas rather than to a point in
    // the world.
    stars.worldSpace = false;
    burst.AddComponent<host::UiParticles>();
    scene.particle = &stars;
}

void BuildCoins(Engine& e, GameObject& canvas, Gacha_SceneController& scene) {
    // The panel is centred by its numbers: 240 + 600 + 240 = 1080. Its children count from its own
    // corner, so the icon at x 30 appears at x 270 on the canvas.
    GameObject& coins = UiKit::Element(e, "Coins", canvas, 240, 560, 600, 110);
    UiKit::Picture(coins, "ui_panel").type = host::Image::Type::Sliced;
    UiKit::Picture(UiKit::Element(e, "CoinIcon", coins, 30, 15, 80, 80), "star_coin")
        .preserveAspect = true;
    scene.text_Currency =
        &UiKit::Label(e, UiKit::Element(e, "text_Currency", coins, 120, 0, 450, 110), "Text", "",
                      56, Anchor::MiddleCenter, kGold);
}

void BuildDrawPanel(Engine& e, GameObject& canvas, Gacha_SceneController& scene) {
    GameObject& panel = UiKit::Element(e, "canvas", canvas, 240, 1560, 600, 300);
    // The group sits on the panel that holds both the button and the price, so one opacity or
    // touch setting covers the two together.
    scene.canvas = &panel.AddComponent<host::CanvasGroup>();
    Gacha_SceneController* s = &scene;
    UiKit::TextButton(
        e, panel, "ClickGacha", Term("ui_gacha_draw"), 0, 0, 600, 170, [s] { s->ClickGacha(); },
        64.0f);
    // Centred under the button: (600 - 300) / 2 = 150, and y 190 leaves 20 pixels below the
    // button's height of 170.
    GameObject& price = UiKit::Element(e, "Price", panel, 150, 190, 300, 90);
    UiKit::Picture(UiKit::Element(e, "CoinIcon", price, 0, 10, 70, 70), "star_coin")
        .preserveAspect = true;
    scene.text_btn_Cost =
        &UiKit::Label(e, UiKit::Element(e, "text_btn_Cost", price, 80, 0, 220, 90), "Text", "", 54,
                      Anchor::MiddleLeft, kGold);
}

void BuildGachaScene(Engine& e, host::Scene& built) {
    GameObject& script = e.CreateObject("SceneController");
    auto& scene = script.AddComponent<Gacha_SceneController>();
    BuildWorld(e);
    GameObject& canvas = UiKit::Canvas(e, "Canvas");
    UiKit::Label(e, UiKit::Element(e, "Title", canvas, 80, 300, 920, 220), "Text",
                 Term("ui_gacha_title"), 76, Anchor::MiddleCenter, kInk)
        .bold = true;
    BuildCoins(e, canvas, scene);
    BuildSkin(e, canvas, scene);
    BuildDrawPanel(e, canvas, scene);
    // Gathered at the end, when the canvas and its scaler are already in the scene.
    scene.canvasScalers = UiKit::ScalersOf(built);
}

}  // namespace

void RegisterGachaScene(host::Engine& engine) {
    engine.Scenes().Register(SceneNames::kGacha, BuildGachaScene);
}
