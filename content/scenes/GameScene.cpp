/*
 * Builds a night of the game: the child, the trailing camera with its sky and weather, the bonus
 * flyer, the interface and the rooms. The parts meet in a Night record, which BuildGameScene fills
 * as it goes and from which later steps take what earlier ones made. The order of its calls is
 * therefore fixed: the child needs the scroll component, the camera needs the child, and the
 * weather and the interface need the camera. Wire then copies the collected pointers into the
 * components that talk to one another. Camera positions are worked out from the reference screen,
 * so offset, lens and picture placement have to agree.
 */
#include "content/scenes/GameScene.h"

#include <cmath>

#include "content/art/ArtCharacters.h"
#include "content/art/ChildAnimations.h"
#include "content/kit/Palette.h"
#include "content/kit/ParticlePresets.h"
#include "content/kit/UiKit.h"
#include "content/scenes/LiveScoreLabel.h"
#include "content/scenes/NightParts.h"
#include "core/GameManager.h"
#include "host/Collider.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ReferenceScreen.h"
#include "host/anim/Animator.h"
#include "host/i18n/Localization.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_ItemManager.h"
#include "run/Game_Player.h"
#include "run/Game_PlayerAnimationController.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"
#include "run/RoomTemplateBuilder.h"
#include "run/RoomTemplateLoader.h"
#include "run/RunTypes.h"
#include "scenes/base/SceneNames.h"

namespace {

using host::Engine;
using host::GameObject;
using UiKit::Element;
using Anchor = host::Text::Anchor;

// Scene settings of a night.
constexpr glm::vec3 kCameraOffset{4.0f, -4.0f, -10.0f};
// A vertical view whose focal length is 1000 reference pixels: at the child's depth of 10 one
// world unit is 100 pixels, the scale the pictures are drawn at, and a room's 10.8 units span
// the screen's width.
constexpr float kFieldOfView = 87.66f;
// Used for the child's first position and also as the place the scroll returns the child to in the
// tutorial, so the two cannot drift apart.
constexpr glm::vec3 kChildStart{0.0f, -8.8f, 0.0f};
constexpr float kChildRadius = 0.45f;
constexpr float kChildHeight = 1.3f;
// The child's picture stands on its body's point; its contact volume sits a little lower.
constexpr float kChildBodyHeight = kChildHeight * 0.5f;
// With a height of 1.3 the body's point is 0.65 above the child's root and the contact centre
// 0.52, so contact is 0.13 lower.
constexpr float kChildContactHeight = kChildHeight * 0.4f;
constexpr float kNightDarkness = 0.55f;
// Weather falls outside the building: behind the rooms, whose floors hide it, and over the
// night around them.
constexpr float kWeatherBehindRooms = 2.0f;

using host::Term;

// Where the followed child rests on the screen (fractions of width and height): below the
// middle, because the trailing camera lets it run ahead up the screen while it walks.
constexpr glm::vec2 kTargetOnScreen{0.5f, 0.72f};

// Half the screen's height over the tangent of half the view angle: 960 / tan(43.83°) is about
// 1000. Dividing a depth by this gives the units one pixel covers there.
float FocalPixels() {
    return host::kReferenceScreen.y * 0.5f / std::tan(glm::radians(kFieldOfView) * 0.5f);
}

// The lens shift that shows the target at kTargetOnScreen from the camera offset.
glm::vec2 LensShiftFor(glm::vec3 offset) {
    // The camera looks along +z and stands behind the child, so the offset's z is negative and the
    // distance is its opposite, 10.
    const float depth = -offset.z;
    // The child is off the camera's axis by the opposite of the offset, and the shift makes up for
    // that. For (4, -4, -10) x is 0 - 0.4 * 1000 / 1080 = -0.370 and y is 0.22 + 0.4 * 1000 / 1920
    // = 0.428. The y signs differ from x because screen y runs down while world y runs up.
    return {
        0.5f - kTargetOnScreen.x - (offset.x / depth) * FocalPixels() / host::kReferenceScreen.x,
        kTargetOnScreen.y - 0.5f - (offset.y / depth) * FocalPixels() / host::kReferenceScreen.y};
}

// A position relative to the camera that shows up at `onScreen` at the given depth.
glm::vec3 CameraLocalFor(glm::vec2 onScreen, float depth, glm::vec2 lensShift) {
    // This is the pixel straight ahead of the camera once the lens is shifted: about (540 + 400,
    // 960 + 822) = (940, 1782). The child stands 400 pixels left of it and 400 above, at (540,
    // 1382), which is 0.72 of the height as intended.
    const glm::vec2 centre = host::kReferenceScreen * 0.5f +
                             glm::vec2(-lensShift.x, lensShift.y) * host::kReferenceScreen;
    const glm::vec2 pixels = onScreen * host::kReferenceScreen - centre;
    // Undoes the projection. The top middle of the screen at depth 12 is (-400, -1782) pixels from
    // the centre, which gives x = -4.8 and y = 21.4; y is negated to turn screen down into world
    // up.
    return {pixels.x / FocalPixels() * depth, -pixels.y / FocalPixels() * depth, depth};
}

using Night = NightParts;

// The root carries the collider and the behaviour, and a Body child carries the picture, the
// animator and the light, so the picture can be moved without shifting the contact volume.
// night.scroll must already be set, because the end of this function writes to it.
GameObject& BuildChild(Engine& e, Night& night) {
    GameObject& child = e.CreateObject("Player");
    child.tag = RunTags::kPlayer;
    child.transform.localPosition = kChildStart;
    GameObject& body = e.CreateObject("Body", &child);
    body.transform.localPosition = {0.0f, kChildBodyHeight, 0.0f};
    auto& sprite = body.AddComponent<host::SpriteRenderer>();
    sprite.sprite = ArtCharacters::StandName(0);
    sprite.sortingOrder = 10;
    auto& animator = body.AddComponent<host::Animator>();
    animator.target = &sprite;
    auto& collider = child.AddComponent<host::SphereCollider>();
    collider.radius = kChildRadius;
    collider.center = {0.0f, kChildContactHeight, 0.0f};
    GameObject& anchor = e.CreateObject("progressBarPosition", &child);
    // 1.3 + 0.9 puts the anchor 2.2 units above the root, about 220 pixels at the child's depth,
    // which is clear of the head.
    anchor.transform.localPosition = {0.0f, kChildHeight + 0.9f, 0.0f};
    night.barAnchor = &anchor.transform;
    auto& light = e.CreateObject("ChildLight", &body).AddComponent<host::Light>();
    light.radius = 1.6f;
    light.intensity = 0.6f;

    night.player = &child.AddComponent<Game_Player>();
    night.animation = &child.AddComponent<Game_PlayerAnimationController>();
    night.animation->animator = &animator;
    night.animation->spriteRenderer = &sprite;
    // Sets are added in skin order, so a skin's number is its index here. BuildRooms fills the
    // shadows' sets in the same order.
    for (int skin = 0; skin < ArtCharacters::kSkinCount; ++skin) {
        night.animation->animator_Skins.push_back(ChildAnimations::ForSkin(skin));
    }
    night.child = &child;
    night.scroll->player = &child;
    night.scroll->tutorialRestartPosition = kChildStart;
    night.scroll->playerCollider = &collider;
    night.scroll->playerSprite = &sprite;
    return child;
}

// The sky and the moon ride with the camera, far behind the rooms.
void BuildSky(Engine& e, GameObject& camera, glm::vec2 lensShift) {
    // Layers are children of the camera, so their places are relative to it and they stay fixed on
    // the screen however far the child walks.
    auto layer = [&](const std::string& name, const std::string& picture, glm::vec2 onScreen,
                     float depth, glm::vec2 size, int order) {
        GameObject& o = e.CreateObject(name, &camera);
        o.transform.localPosition = CameraLocalFor(onScreen, depth, lensShift);
        auto& r = o.AddComponent<host::SpriteRenderer>();
        r.sprite = picture;
        r.size = size;
        r.sortingOrder = order;
        return &r;
    };
    const float skyDepth = 60.0f;
    // At depth 60 a pixel covers 0.06 units, so the screen is 64.8 by 115.2 units there. The
    // factor 1.15 enlarges that to about 74.5 by 132.5, so no edge of the sky comes into view.
    const glm::vec2 skySize = host::kReferenceScreen * (skyDepth / FocalPixels()) * 1.15f;
    // Two orders below the rooms' backdrop, which leaves the order between them for the weather.
    layer("Sky", "sky", {0.5f, 0.5f}, skyDepth, skySize, RoomTemplateBuilder::kBackdropOrder - 2);
    // At depth 50 a pixel covers 0.05 units, so the 7-unit moon is 140 pixels wide.
    layer("Moon", "moon", {0.72f, 0.2f}, 50.0f, {7.0f, 7.0f}, -99);
}

void BuildCamera(Engine& e, Night& night, GameObject& child) {
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    // Starts already at the following offset, so the first frame shows the child in the right
    // place with no jump.
    cam.transform.localPosition = child.transform.localPosition + kCameraOffset;
    auto& camera = cam.AddComponent<host::Camera>();
    camera.fieldOfView = kFieldOfView;
    // Derived from the same offset that Game_PlayerScreen receives below. Changing kCameraOffset
    // moves both, and the child still rests at kTargetOnScreen.
    camera.lensShift = LensShiftFor(kCameraOffset);
    camera.darkness = kNightDarkness;
    night.camera = &cam;
    night.screen = &cam.AddComponent<Game_PlayerScreen>();
    night.screen->offset = kCameraOffset;
    night.screen->target = &child.transform;
    BuildSky(e, cam, camera.lensShift);
}

void BuildWeather(Engine& e, Game_SceneController& scene, GameObject& camera) {
    using Preset = void (*)(host::ParticleSystem&, float, float);
    // The order of this table becomes the order of particle_weather, so any index into that list
    // depends on it.
    const std::pair<const char*, Preset> kinds[] = {{"Weather_Rain", ParticlePresets::Rain},
                                                    {"Weather_Leaves", ParticlePresets::Leaves},
                                                    {"Weather_Snow", ParticlePresets::Snow}};
    // 10 units to the child plus 2 behind the rooms makes a depth of 12.
    const float depth = -kCameraOffset.z + kWeatherBehindRooms;
    // What the screen shows at that depth, with room for the wind and the sway.
    const glm::vec2 seen = host::kReferenceScreen * (depth / FocalPixels());
    // Read back from the component, so BuildCamera has to have set the shift before this runs.
    const glm::vec2 lensShift = camera.GetComponent<host::Camera>()->lensShift;
    for (const auto& [name, preset] : kinds) {
        GameObject& o = e.CreateObject(name, &camera);
        // Centred on the top edge of the screen, so the weather falls into view from above.
        o.transform.localPosition = CameraLocalFor({0.5f, 0.0f}, depth, lensShift);
        auto& particles = o.AddComponent<host::ParticleSystem>();
        // The screen covers 12.96 by 23.04 units at depth 12, so the presets get about 16.8 by
        // 25.3.
        preset(particles, seen.x * 1.3f, seen.y * 1.1f);
        // Neither waking nor loading the scene starts any weather: the systems do not play by
        // themselves and their objects are switched off until one is chosen.
        particles.playOnAwake = false;
        particles.sortingOrder = RoomTemplateBuilder::kBackdropOrder - 1;
        o.SetActive(false);
        scene.particle_weather.push_back(&particles);
    }
}

void BuildBonusFlyer(Engine& e, Game_BGScroll& scroll) {
    GameObject& start = e.CreateObject("BonusStart");
    // 400 units up is far outside the view, which is about 19.2 units high at the child's depth.
    // The flyer waits there, switched off, and the start object keeps the point after the flyer
    // has moved.
    start.transform.localPosition = {0.0f, 400.0f, 0.0f};
    GameObject& flyer = e.CreateObject("player_Bonus");
    flyer.transform.localPosition = start.transform.localPosition;
    flyer.AddComponent<host::SpriteRenderer>().sprite = "bonus_flyer";
    flyer.SetActive(false);
    scroll.startPosition = &start.transform;
    scroll.player_Bonus = &flyer;
}

// The score board along the top of the screen.
void BuildScoreBoard(Engine& e, GameObject& canvas, Game_SceneController& scene) {
    // Places inside the board count from its corner, which is also the corner of the canvas, so
    // they read as screen positions.
    GameObject& board = Element(e, "ScoreBoard", canvas, 0, 0, 1080, 260);
    UiKit::Picture(board, "", {0.0f, 0.0f, 0.05f, 0.35f});
    scene.text_HighScore_Day =
        &UiKit::Label(e, Element(e, "text_HighScore_Day", board, 40, 24, 500, 60), "Text", "", 40,
                      Anchor::MiddleLeft, kInk);
    GameObject& live = Element(e, "LiveScore", board, 40, 84, 600, 110);
    // The label component gets both ends: the scene it reads from and the text it writes to.
    auto& liveScore = live.AddComponent<LiveScoreLabel>();
    liveScore.scene = &scene;
    // The font's full line height fits the row, which the captions below leave no more room.
    liveScore.label = &UiKit::Label(e, live, "Text", "0", 92, Anchor::MiddleLeft, kInk);
    const glm::vec4 pale{0.7f, 0.75f, 0.9f, 1.0f};
    UiKit::Label(e, Element(e, "BestCaption", board, 40, 196, 180, 50), "Text", Term("ui_best"), 32,
                 Anchor::MiddleLeft, pale);
    scene.text_HighScore = &UiKit::Label(e, Element(e, "text_HighScore", board, 230, 196, 200, 50),
                                         "Text", "0", 32, Anchor::MiddleLeft, pale);
    UiKit::Label(e, Element(e, "TodayCaption", board, 440, 196, 300, 50), "Text",
                 Term("ui_today_best"), 32, Anchor::MiddleLeft, pale);
    scene.text_DailyHighScore =
        &UiKit::Label(e, Element(e, "text_DailyHighScore", board, 740, 196, 300, 50), "Text", "0",
                      32, Anchor::MiddleLeft, pale);
    // Ends at 560 + 330 = 890, which keeps the coins clear of the pause button at 930.
    GameObject& coins = Element(e, "Coins", board, 560, 34, 330, 80);
    UiKit::Picture(Element(e, "CoinIcon", coins, 0, 8, 64, 64), "star_coin").preserveAspect = true;
    scene.text_Currency = &UiKit::Label(e, Element(e, "text_Currency", coins, 76, 0, 260, 80),
                                        "Text", "0", 44, Anchor::MiddleLeft, kGold);
    Game_SceneController* s = &scene;
    host::Button& pause = UiKit::IconButton(e, board, "button_Pause", "ui_pause", 930, 40, 110, 110,
                                            [s] { s->PauseGame(); });
    // The keys are the finger in the night: they pause through P and Escape, not the focus.
    pause.navigable = false;
    // The controller gets the button's object rather than the button, so it can show or hide the
    // whole thing.
    scene.button_Pause = &pause.gameObject();
}

void BuildIntro(Engine& e, GameObject& canvas, Game_SceneController& scene) {
    host::CanvasGroup& intro =
        UiKit::HiddenPanel(e, "canvas_Intro", canvas, {0.0f, 0.0f, 0.0f, 0.0f});
    // HiddenPanel starts at opacity 0, which would hide the text whatever its colour. The group is
    // made opaque and the text's own alpha starts at 0 instead, so the words can fade by their
    // colour. The group still takes no touches.
    intro.alpha = 1.0f;
    scene.canvas_Intro = &intro;
    scene.text_Intro =
        &UiKit::Label(e, Element(e, "text_Intro", intro.gameObject(), 0, 800, 1080, 200), "Text",
                      "", 110, Anchor::MiddleCenter, {kInk.r, kInk.g, kInk.b, 0.0f});
}

// Makes one settings row and returns the switch's picture, so the caller can hand it to the
// controller for swapping. The 90-high button is lowered by 10 to sit in the middle of the
// 110-high caption: (110 - 90) / 2.
host::Image& Switch(Engine& e, GameObject& parent, const std::string& name,
                    const std::string& label, float y, std::function<void()> click) {
    UiKit::Label(e, Element(e, name + "Label", parent, 250, y, 400, 110), "Text", label, 48,
                 Anchor::MiddleLeft, kInk);
    host::Button& button =
        UiKit::IconButton(e, parent, name, "ui_switch_on", 690, y + 10, 150, 90, std::move(click));
    // Relies on IconButton putting the image on the button's own object; the result is used
    // without a check.
    return *button.gameObject().GetComponent<host::Image>();
}

void BuildPauseMenu(Engine& e, GameObject& canvas, Game_SceneController& scene) {
    Game_SceneController* s = &scene;
    host::CanvasGroup& pause = UiKit::HiddenPanel(e, "canvas_Pause", canvas);
    scene.canvas_Pause = &pause;
    GameObject& p = pause.gameObject();
    // The frame is built first so the contents draw over it. They are its siblings, not its
    // children, so their places count from the full screen: a 500-wide button at 290 leaves 130 to
    // the frame on both sides.
    GameObject& frame = Element(e, "PausePanel", p, 160, 420, 760, 1080);
    UiKit::SolidPanel(e, frame);
    UiKit::Label(e, Element(e, "PauseTitle", p, 160, 460, 760, 100), "Text", Term("ui_paused"), 72,
                 Anchor::MiddleCenter, kInk);
    // Resume takes the focus first, so confirming straight away returns to the night.
    UiKit::TextButton(e, p, "UnpauseGame", Term("ui_resume"), 290, 600, 500, 120, [s] {
        s->UnpauseGame();
    }).focusFirst = true;
    // Rows are 120 apart and 110 high. They start with the on picture whatever the saved setting
    // is, so the controller needs these images to show the real state.
    scene.img_BGMStatus = &Switch(e, p, "ClickBGM", Term("ui_music"), 760, [s] { s->ClickBGM(); });
    scene.img_SFXStatus = &Switch(e, p, "ClickSFX", Term("ui_sound"), 880, [s] { s->ClickSFX(); });
    scene.img_VibrationStatus =
        &Switch(e, p, "ClickVibration", Term("ui_vibration"), 1000, [s] { s->ClickVibration(); });
    UiKit::TextButton(e, p, "ClickHint", Term("ui_hint"), 220, 1150, 300, 110,
                      [s] { s->ClickHint(); });
    UiKit::TextButton(e, p, "ClickMemory", Term("ui_memories"), 560, 1150, 300, 110,
                      [s] { s->ClickMemory(); });
    UiKit::TextButton(e, p, "QuitGame", Term("ui_quit"), 290, 1310, 500, 120,
                      [s] { s->QuitGame(); });
    // These names must be the pictures the switches use, because the controller sets them on the
    // same images.
    scene.sprite_On = "ui_switch_on";
    scene.sprite_Off = "ui_switch_off";
}

void BuildHint(Engine& e, GameObject& canvas, Game_SceneController& scene) {
    Game_SceneController* s = &scene;
    // The shade is fully opaque, unlike the pause menu's, and the panel is built after that menu,
    // so an open hint covers it completely.
    host::CanvasGroup& hint =
        UiKit::HiddenPanel(e, "canvas_Hint", canvas, {0.0f, 0.0f, 0.04f, 1.0f});
    scene.canvas_Hint = &hint;
    GameObject& h = hint.gameObject();
    UiKit::Picture(Element(e, "HintHold", h, 390, 420, 300, 300), "ui_hint_hold").preserveAspect =
        true;
    UiKit::Label(e, Element(e, "HintText", h, 120, 760, 840, 500), "Text", Term("ui_hint_text"), 46,
                 Anchor::UpperCenter, kInk)
        .wrap = true;
    UiKit::TextButton(e, h, "ClickCloseHint", Term("ui_close"), 290, 1350, 500, 120,
                      [s] { s->ClickCloseHint(); });
}

void BuildQuitDialog(Engine& e, GameObject& canvas, Game_SceneController& scene) {
    Game_SceneController* s = &scene;
    GameObject& holder = UiKit::DialogHolder(e, "QuitHolder", canvas);
    GameObject& dialog = Element(e, "canvas_Quit", holder, 140, 700, 800, 520);
    UiKit::SolidPanel(e, dialog);
    auto& group = dialog.AddComponent<host::CanvasGroup>();
    // The dialog is unseen in two ways, no opacity and no width or height, and takes no touches.
    // Opening it has to bring back the scale as well as the group's settings.
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    dialog.transform.localScale = {0.0f, 0.0f, 1.0f};
    scene.canvas_Quit = &group;
    // Room for the question and its warning in four lines of the longest language.
    UiKit::Label(e, Element(e, "QuitText", dialog, 40, 50, 720, 260), "Text",
                 Term("ui_quit_question"), 48, Anchor::MiddleCenter, kInk);
    // The two buttons are spaced evenly in the 800-wide dialog: 70 + 300 + 60 + 300 + 70.
    UiKit::TextButton(e, dialog, "YesQuit", Term("ui_yes"), 70, 330, 300, 120,
                      [s] { s->YesQuit(); });
    // No takes the focus first, so a hasty confirm keeps the night going instead of ending it.
    UiKit::TextButton(e, dialog, "NoQuit", Term("ui_no"), 430, 330, 300, 120, [s] {
        s->NoQuit();
    }).focusFirst = true;
}

// Makes a full-screen layer of one colour, fully transparent at first. It lies over the whole
// screen, so it must let touches through even while it can't be seen.
host::Image& Cover(Engine& e, GameObject& canvas, const std::string& name, glm::vec3 rgb) {
    GameObject& o = UiKit::Fill(e, name, canvas);
    host::Image& image = UiKit::Picture(o, "", {rgb, 0.0f});
    image.raycastTarget = false;
    UiKit::SoftenFlash(o);
    return image;
}

// Needs night.screen, which BuildCamera creates. The rings are made in the canvas corner; the spot
// above the child that belongs to them is the anchor Wire passes on.
void BuildBarsAndPrompt(Engine& e, GameObject& canvas, Night& night) {
    Game_PlayerScreen& screen = *night.screen;
    auto bar = [&](const std::string& name, glm::vec4 colour) {
        GameObject& o = Element(e, name, canvas, 0, 0, 140, 140);
        host::Image& ring = UiKit::Picture(o, "ui_ring", colour);
        ring.type = host::Image::Type::Filled;
        ring.fillMethod = host::Image::FillMethod::Radial360;
        // A Filled image with amount 0 draws nothing, so the ring stays unseen until there is
        // progress to show.
        ring.SetFillAmount(0.0f);
        ring.raycastTarget = false;
        return &ring;
    };
    screen.img_ProgressBar = bar("img_ProgressBar", kGold);
    screen.img_TrapBar = bar("img_TrapBar", {0.55f, 0.38f, 0.22f, 1.0f});
    // The trap ring is switched off until a trap needs it, while the progress ring stays active
    // and merely empty.
    screen.img_TrapBar->gameObject().SetActive(false);
    GameObject& prompt = Element(e, "StartPrompt", canvas, 0, 1400, 1080, 300);
    screen.text_Start =
        &UiKit::Label(e, Element(e, "text_Start", prompt, 0, 180, 1080, 100), "Text",
                      Term("ui_hold_to_walk"), 50, Anchor::MiddleCenter, kInk);
    GameObject& icon = Element(e, "img_HoldIcon", prompt, 470, 20, 140, 140);
    screen.img_HoldIcon = &UiKit::Picture(icon, "ui_hint_hold");
    // The icon lies where the player is likely to press, so it leaves the touch to whatever is
    // below.
    screen.img_HoldIcon->raycastTarget = false;
}

// Build order is drawing order. The flash covers the score board, the prompt and the intro but not
// the pause menu, the hint or the quit dialog; the black cover is built last and lies over them
// all.
void BuildInterface(Engine& e, Night& night) {
    GameObject& canvas = UiKit::Canvas(e, "Canvas", 0);
    night.canvas = &canvas;
    Game_SceneController& scene = *night.scene;
    BuildScoreBoard(e, canvas, scene);
    BuildBarsAndPrompt(e, canvas, night);
    BuildIntro(e, canvas, scene);
    night.scroll->flash = &Cover(e, canvas, "flash", {1.0f, 1.0f, 1.0f});
    BuildPauseMenu(e, canvas, scene);
    BuildHint(e, canvas, scene);
    BuildQuitDialog(e, canvas, scene);
    scene.img_Quit_Black = &Cover(e, canvas, "img_Quit_Black", {0.0f, 0.0f, 0.0f});
}

void BuildRooms(Game_SceneController& scene) {
    RoomTemplateBuilder builder;
    // 0.52 - 0.65 = -0.13: contact is judged a little below the point the child's picture stands
    // on. It is derived from the child's own constants, so a new height carries through to the
    // rooms.
    builder.contactAboveFeet = kChildContactHeight - kChildBodyHeight;
    for (int skin = 0; skin < ArtCharacters::kSkinCount; ++skin) {
        builder.skinAnimationSets.push_back(ChildAnimations::ShadowForSkin(skin));
    }
    RoomTemplateLoader::Result rooms =
        RoomTemplateLoader::LoadFolder(RoomTemplateLoader::DefaultFolder(), builder);
    // The templates are moved out, not copied, so the loader's result must not be read for them
    // afterwards.
    scene.roomTemplates = std::move(rooms.rooms);
    scene.tutorialTemplate = std::move(rooms.tutorial);
    // About ten seconds of walking a room: easy nights last half a minute, hard ones nearly
    // one, and every night passes through the room changes that fill and empty the chain.
    scene.easyRooms = 3;
    scene.medRooms = 4;
    scene.hardRooms = 5;
}

// Copies pointers and creates nothing. It has to run after BuildChild and BuildCamera, which
// supply the player, the animation, the bar anchor and the screen; earlier, those fields would be
// passed on unset.
void Wire(Night& n) {
    n.scene->innerFear = n.fear;
    n.scene->scroll = n.scroll;
    n.scene->playerScreen = n.screen;
    n.scene->player_Animation = n.animation;
    n.scroll->script_Animator = n.animation;
    n.scroll->script_InnerFear = n.fear;
    n.scroll->script_Scene = n.scene;
    n.scroll->script_PlayerScreen = n.screen;
    n.scroll->script_Player = n.player;
    n.screen->scroll = n.scroll;
    n.screen->scene = n.scene;
    n.screen->player = n.player;
    n.screen->items = n.items;
    n.screen->innerFear = n.fear;
    n.screen->progressBarPosition = n.barAnchor;
}

}  // namespace

void BuildGameScene(Engine& e, host::Scene& built) {
    // The record lives only for the length of this function. Components keep the pointers copied
    // out of it, so nothing may hold on to the record itself.
    Night night;
    GameObject& script = e.CreateObject("Script");
    night.script = &script;
    script.tag = RunTags::kScript;
    // The four behaviours share one object and are added before any other part, because BuildChild
    // already writes into the scroll and later builders fill the controller.
    night.scroll = &script.AddComponent<Game_BGScroll>();
    night.scene = &script.AddComponent<Game_SceneController>();
    night.fear = &script.AddComponent<Game_Enemy_InnerFear>();
    night.items = &script.AddComponent<Game_ItemManager>();
    GameObject& child = BuildChild(e, night);
    BuildCamera(e, night, child);
    BuildWeather(e, *night.scene, *night.camera);
    BuildBonusFlyer(e, *night.scroll);
    BuildInterface(e, night);
    DressTutorial(e, night);
    BuildRooms(*night.scene);
    Wire(night);
    DressFearAndContacts(e, night);
    DressHazards(e, night);
    DressItemsAndBonus(e, night);
    DressGameOver(e, night);
    // Comes after every builder, so a canvas added by any of the steps above has its scaler in the
    // list.
    night.scene->canvasScalers = UiKit::ScalersOf(built);
}

void RegisterGameScene(host::Engine& engine) {
    engine.Scenes().Register(SceneNames::kGame, BuildGameScene);
}
