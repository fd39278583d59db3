// The game-over screen of a night: a shade over the play area under the score board (which
// stays in view with the bests and the coins), a banner, the score block of the eclipsed moon
// with the night, the caption and the score, and the bottom panel with the offer line, its
// advertisement button and the end, leaderboard and share buttons. Everything starts invisible;
// the run controller fades it in step by step after a death.
#include <string>

#include "content/art/ArtCharacters.h"
#include "content/kit/Palette.h"
#include "content/kit/ParticlePresets.h"
#include "content/kit/UiKit.h"
#include "content/scenes/NightParts.h"
#include "core/ProfileAccess.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ReferenceScreen.h"
#include "host/i18n/Localization.h"
#include "host/render/ParticleSystem.h"
#include "host/render/UiParticles.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "run/Game_SceneController.h"

namespace {

using host::Engine;
using host::GameObject;
using UiKit::Element;
using Anchor = host::Text::Anchor;

// Over the night's interface, so the pause button under the score board takes no taps while
// the screen is up.
constexpr int kGameOverCanvasOrder = 1;
constexpr float kScoreBoardBottom = 260.0f;
constexpr glm::vec4 kShade{0.01f, 0.02f, 0.07f, 0.82f};
constexpr glm::vec4 kEclipse{0.22f, 0.24f, 0.42f, 1.0f};
constexpr float kBottomTop = 1120.0f;
constexpr float kArrowNudge = 24.0f;
constexpr float kArrowNudgeSeconds = 0.45f;
constexpr float kStarsPerSecond = 60.0f;
constexpr float kStarsSeconds = 0.5f;
constexpr float kStarPixelsPerUnit = 100.0f;

using host::Term;

glm::vec4 Invisible(glm::vec4 colour) {
    return {colour.r, colour.g, colour.b, 0.0f};
}

host::CanvasGroup& HiddenGroup(GameObject& o) {
    auto& group = o.AddComponent<host::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

void BuildBanner(Engine& e, GameObject& screen, Game_SceneController& scene) {
    GameObject& banner = Element(e, "canvas_TopBanner", screen, 90, 300, 900, 150);
    UiKit::Picture(banner, "ui_panel").type = host::Image::Type::Sliced;
    UiKit::Label(e, banner, "Text", Term("ui_game_over"), 64, Anchor::MiddleCenter, kInk);
    scene.canvas_TopBanner = &HiddenGroup(banner);
}

void BuildScoreBlock(Engine& e, GameObject& screen, Game_SceneController& scene) {
    GameObject& eclipse = Element(e, "img_Score_Eclipse", screen, 365, 500, 350, 350);
    scene.img_Score_Eclipse = &UiKit::Picture(eclipse, "moon", Invisible(kEclipse));
    scene.img_Score_Eclipse->preserveAspect = true;
    scene.img_Score_Eclipse->raycastTarget = false;
    scene.text_Score_Day = &UiKit::Label(e, Element(e, "text_Score_Day", screen, 0, 635, 1080, 80),
                                         "Text", "", 60, Anchor::MiddleCenter, Invisible(kInk));
    GameObject& step = Element(e, "img_Score_FootStep", screen, 390, 890, 80, 100);
    scene.img_Score_FootStep = &UiKit::Picture(
        step, ArtCharacters::StandName(ProfileAccess::CurrentSkin()), Invisible(glm::vec4(1.0f)));
    scene.img_Score_FootStep->preserveAspect = true;
    scene.img_Score_FootStep->raycastTarget = false;
    scene.text_Score_Name =
        &UiKit::Label(e, Element(e, "text_Score_Name", screen, 480, 890, 300, 100), "Text",
                      Term("ui_score"), 48, Anchor::MiddleLeft, Invisible(kPale));
    scene.text_Score = &UiKit::Label(e, Element(e, "text_Score", screen, 0, 980, 1080, 150), "Text",
                                     "0", 120, Anchor::MiddleCenter, Invisible(kInk));
}

// A pointer that nudges towards the advertisement button.
GameObject& BuildArrow(Engine& e, GameObject& panel) {
    GameObject& arrow = Element(e, "img_Arrow", panel, 150, 185, 110, 110);
    UiKit::Picture(arrow, "ui_arrow_right").raycastTarget = false;
    auto* rect = arrow.GetComponent<host::RectTransform>();
    const glm::vec2 rest = rect->anchoredPosition;
    host::Tweens(e)
        .Vector2([rect] { return rect->anchoredPosition; },
                 [rect](glm::vec2 p) { rect->anchoredPosition = p; })
        .To(rest + glm::vec2(kArrowNudge, 0.0f))
        .Over(kArrowNudgeSeconds)
        .Loops(-1, host::LoopType::Yoyo)
        .Owner(arrow);
    return arrow;
}

// The burst goes off where the advertisement button was, over the panel.
void BuildStarBurst(Engine& e, GameObject& panel, Game_SceneController& scene) {
    GameObject& burst = Element(e, "particle_Stars", panel, 290, 170, 500, 140);
    auto& stars = burst.AddComponent<host::ParticleSystem>();
    ParticlePresets::StarBurst(stars);
    stars.rateOverTime = kStarsPerSecond;
    stars.duration = kStarsSeconds;
    stars.worldSpace = false;
    burst.AddComponent<host::UiParticles>().pixelsPerUnit = kStarPixelsPerUnit;
    scene.particle_Stars = &stars;
}

void BuildOfferAndButtons(Engine& e, GameObject& screen, Game_SceneController& scene) {
    GameObject& panel = Element(e, "canvas_BottomUI", screen, 0, kBottomTop, 1080, 800);
    scene.canvas_BottomUI = &HiddenGroup(panel);
    scene.text_ReviveOrStars =
        &UiKit::Label(e, Element(e, "text_ReviveOrStars", panel, 90, 20, 900, 140), "Text", "", 46,
                      Anchor::MiddleCenter, kInk);
    scene.text_ReviveOrStars->wrap = true;
    scene.img_Arrow = &BuildArrow(e, panel);
    Game_SceneController* s = &scene;
    host::Button& watch = UiKit::TextButton(e, panel, "btn_WatchAds", Term("gameover_watch"), 290,
                                            170, 500, 140, [s] { s->ClickWatchAds(); });
    GameObject& badge = Element(e, "AdBadge", watch.gameObject(), 24, 35, 70, 70);
    UiKit::Picture(badge, "ui_ad_badge").raycastTarget = false;
    badge.GetComponent<host::Image>()->preserveAspect = true;
    scene.btn_WatchAds = &watch.gameObject();
    UiKit::TextButton(e, panel, "EndGame", Term("gameover_end"), 290, 350, 500, 120,
                      [s] { s->EndGame(); });
    UiKit::TextButton(e, panel, "ClickLeaderboard", Term("ui_leaderboard"), 150, 510, 360, 110,
                      [s] { s->ClickLeaderboard(); });
    UiKit::TextButton(e, panel, "ClickShare", Term("ui_share"), 570, 510, 360, 110,
                      [s] { s->ClickShare(); });
    BuildStarBurst(e, panel, scene);
}

// The score board is the run's top panel: it fades away when the series ends.
void GroupTopPanel(NightParts& night) {
    GameObject* board = night.canvas ? night.canvas->FindDescendant("ScoreBoard") : nullptr;
    if (!board)
        return;
    auto* group = board->GetComponent<host::CanvasGroup>();
    night.scene->canvas_TopUI = group ? group : &board->AddComponent<host::CanvasGroup>();
}

}  // namespace

void DressGameOver(host::Engine& engine, NightParts& night) {
    Game_SceneController* scene = night.scene;
    if (!scene)
        return;
    GameObject& canvas = UiKit::Canvas(engine, "GameOverCanvas", kGameOverCanvasOrder);
    GameObject& screen = UiKit::Fill(engine, "canvas_GameOver", canvas);
    scene->canvas_GameOver = &HiddenGroup(screen);
    // Clear over the score board, which stays readable, yet taking its taps.
    UiKit::Picture(UiKit::Fill(engine, "TouchGuard", screen), "", glm::vec4(0.0f));
    UiKit::Picture(Element(engine, "Shade", screen, 0, kScoreBoardBottom, host::kReferenceScreen.x,
                           host::kReferenceScreen.y - kScoreBoardBottom),
                   "", kShade);
    BuildBanner(engine, screen, *scene);
    BuildScoreBlock(engine, screen, *scene);
    BuildOfferAndButtons(engine, screen, *scene);
    GroupTopPanel(night);
}
