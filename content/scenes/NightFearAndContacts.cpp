// The night's fear meter and the child's contacts: the eclipse over the moon, the ripples that
// ring as the fear climbs, the child's contact handler with its pick-up icon, the charm's
// volume, the teddy bear's bubble and the bonus flyer's own contacts.
#include <string>

#include "content/kit/Palette.h"
#include "content/kit/UiKit.h"
#include "content/scenes/NightParts.h"
#include "core/ObjectPoolerScript.h"
#include "host/Collider.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Prefab.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Captions.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_FearCue.h"
#include "run/Game_Item_Shield.h"
#include "run/Game_Player.h"
#include "run/Game_PlayerScreen.h"
#include "run/Item_Charm_Collider.h"

namespace {

using host::Engine;
using host::GameObject;

// Scene settings of the fear and the contacts.
// Ripples come early enough to warn and close together near the end.
const std::vector<int> kFearMilestones{25, 50, 75, 90};
// The moon hangs by the right edge, in reference pixels, so the disc waits off the screen until
// the fear brings it in.
constexpr glm::vec2 kMoonCentre{960.0f, 400.0f};
// The display is laid out at half size and doubled, so the disc's travel of 100 units clears
// the moon on the screen.
constexpr float kEclipseUnits = 120.0f;
constexpr float kEclipseScale = 2.0f;
constexpr glm::vec4 kDiscColour{0.0f, 0.0f, 0.02f, 1.0f};
constexpr float kBodyHeight = 0.65f;
// The middle of the child's picture, which stands above its body point.
constexpr float kPictureMiddle = 1.2f;
constexpr int kRipplePoolSize = 4;
constexpr float kRippleSize = 5.0f;
constexpr glm::vec4 kRippleColour{0.72f, 0.66f, 1.0f, 1.0f};
constexpr int kRippleOrder = 9;
constexpr int kAuraOrder = 8;
// Volumes around the child, which has 0.45: the bubble (scaled 0.1 to 0.14 by the teddy's
// level) always reaches further than the charm, so the bubble meets an enemy first.
constexpr float kCharmRadius = 0.62f;
constexpr float kShieldRadius = 7.0f;
constexpr float kShieldStartScale = 0.14f;
constexpr int kShieldOrder = 11;
constexpr float kFlyerRadius = 0.5f;
constexpr float kIconInset = 25.0f;
constexpr float kIconSize = 90.0f;
// Around the middle of the child, inside the aura at its tightest.
constexpr float kFearCueSize = 230.0f;
constexpr float kCaptionWidth = 900.0f;
constexpr float kCaptionHeight = 80.0f;
constexpr float kCaptionFontSize = 46.0f;
constexpr float kCaptionPivotY = -1.8f;

// The moon and the disc that covers it, in a group the bonus level can hide as one.
void BuildEclipse(Engine& e, NightParts& night) {
    GameObject& canvas = UiKit::Canvas(e, "EclipseCanvas", -1);
    const float half = kEclipseUnits * kEclipseScale * 0.5f;
    GameObject& eclipse = UiKit::Element(e, "eclipse", canvas, kMoonCentre.x - half,
                                         kMoonCentre.y - half, kEclipseUnits, kEclipseUnits);
    eclipse.transform.localScale = {kEclipseScale, kEclipseScale, 1.0f};
    eclipse.AddComponent<host::CanvasGroup>().blocksRaycasts = false;
    auto disc = [&](const std::string& name, const std::string& picture, glm::vec4 colour,
                    glm::vec2 at) -> host::Image& {
        GameObject& o = e.CreateObject(name, &eclipse);
        o.AddComponent<host::RectTransform>().Place({0.5f, 0.5f}, at,
                                                    {kEclipseUnits, kEclipseUnits});
        host::Image& image = UiKit::Picture(o, picture, colour);
        image.raycastTarget = false;
        return image;
    };
    disc("Moon", "moon", glm::vec4(1.0f), {0.0f, 0.0f});
    night.fear->image_BlackMoon =
        &disc("image_BlackMoon", "moon_disc", kDiscColour, Game_Enemy_InnerFear::kMoonClear);
    // The sky's own moon would be a second moon beside the display.
    if (GameObject* skyMoon = night.camera ? night.camera->FindDescendant("Moon") : nullptr)
        skyMoon->SetActive(false);
}

// Pale rings that spread from the child and fade; each copy only plays its ripple.
void BuildRipplePool(Engine& e, NightParts& night) {
    GameObject& ripples = e.CreateObject("FearRipples", night.child);
    ripples.transform.localPosition = {0.0f, kPictureMiddle, 0.0f};
    host::Transform* at = &ripples.transform;
    auto& pool = ripples.AddComponent<ObjectPoolerScript>();
    pool.pooledObject = host::Prefab{"FearRipple", [at](GameObject& root) {
                                         root.transform.localPosition = at->Position();
                                         root.transform.localScale = glm::vec3(0.0f);
                                         auto& ring = root.AddComponent<host::SpriteRenderer>();
                                         ring.sprite = "ui_fear_ring";
                                         ring.size = {kRippleSize, kRippleSize};
                                         ring.color = kRippleColour;
                                         ring.sortingOrder = kRippleOrder;
                                         root.AddComponent<Game_Enemy_InnerFear>();
                                     }};
    pool.parentObject = &ripples;
    pool.pooledAmount = kRipplePoolSize;
    night.fear->pooler = &pool;
}

void WireFear(NightParts& night) {
    Game_Enemy_InnerFear& fear = *night.fear;
    fear.scroll = night.scroll;
    fear.scene = night.scene;
    fear.playerSprite = night.scroll->playerSprite;
    fear.fearMilestones_Array = kFearMilestones;
}

void WireContacts(Game_Player& player, NightParts& night) {
    player.scroll = night.scroll;
    player.scene = night.scene;
    player.fear = night.fear;
    player.playerScreen = night.screen;
    player.items = night.items;
    player.oilLamp = "oil_lamp";
    player.teddyBear = "teddy_bear";
    player.flower = "flower";
    player.jarOfStars = "jar_of_stars";
}

// The icon of the item being taken sits inside the pick-up ring, which follows the child.
host::Image* BuildHoldingIcon(Engine& e, NightParts& night) {
    host::Image* ring = night.screen ? night.screen->img_ProgressBar : nullptr;
    if (!ring)
        return nullptr;
    GameObject& o = UiKit::Element(e, "holdingIcon", ring->gameObject(), kIconInset, kIconInset,
                                   kIconSize, kIconSize);
    host::Image& icon = UiKit::Picture(o, "", {1.0f, 1.0f, 1.0f, 0.0f});
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    return &icon;
}

GameObject& VolumeAroundBody(Engine& e, GameObject& child, const std::string& name, float radius) {
    GameObject& o = e.CreateObject(name, &child);
    o.transform.localPosition = {0.0f, kBodyHeight, 0.0f};
    o.AddComponent<host::SphereCollider>().radius = radius;
    return o;
}

// Hidden until a teddy bear is taken; the item effects switch it on at the teddy's scale.
void BuildShield(Engine& e, NightParts& night) {
    GameObject& bubble = VolumeAroundBody(e, *night.child, "Shield", kShieldRadius);
    bubble.transform.localPosition.y = kPictureMiddle;
    bubble.transform.localScale = glm::vec3(kShieldStartScale);
    auto& picture = bubble.AddComponent<host::SpriteRenderer>();
    picture.sprite = "shield_bubble";
    picture.size = {kShieldRadius * 2.0f, kShieldRadius * 2.0f};
    picture.sortingOrder = kShieldOrder;
    bubble.AddComponent<Game_Item_Shield>().items = night.items;
    bubble.SetActive(false);
}

// The flyer catches the bonus level's stars through contacts of its own.
void DressBonusFlyer(NightParts& night) {
    GameObject* flyer = night.scroll->player_Bonus;
    if (!flyer)
        return;
    flyer->AddComponent<host::SphereCollider>().radius = kFlyerRadius;
    WireContacts(flyer->AddComponent<Game_Player>(), night);
}

// Calm is the moon's own light; the fear is the violet of its ripples.
void BuildFearCue(Engine& e, NightParts& night) {
    GameObject& halo = e.CreateObject("FearAura", night.child);
    halo.transform.localPosition = {0.0f, kPictureMiddle, 0.0f};
    auto& aura = halo.AddComponent<host::SpriteRenderer>();
    aura.sprite = "fear_aura";
    aura.sortingOrder = kAuraOrder;
    halo.SetActive(false);
    GameObject& ring =
        UiKit::Element(e, "img_FearCue", *night.canvas, 0, 0, kFearCueSize, kFearCueSize);
    ring.GetComponent<host::RectTransform>()->pivot = {0.5f, 0.5f};
    host::Image& cue = UiKit::Picture(ring, "ui_fear_ring", kRippleColour);
    cue.type = host::Image::Type::Filled;
    cue.fillMethod = host::Image::FillMethod::Radial360;
    cue.fillOrigin = host::Image::kRadialTop;
    cue.SetFillAmount(0.0f);
    cue.raycastTarget = false;
    ring.SetActive(false);
    auto& fearCue = night.script->AddComponent<Game_FearCue>();
    fearCue.fear = night.fear;
    fearCue.scroll = night.scroll;
    fearCue.childAnchor = &halo.transform;
    fearCue.aura = &aura;
    fearCue.img_FearCue = &cue;
    fearCue.calmColor = kMoonlight;
    fearCue.fearColor = kRippleColour;
}

// A line of words above the child for the sounds that matter, hidden unless captions are on.
void BuildCaptions(Engine& e, NightParts& night) {
    GameObject& line =
        UiKit::Element(e, "text_Caption", *night.canvas, 0, 0, kCaptionWidth, kCaptionHeight);
    // Above the point it is placed on, clear of the child and of the rings around it.
    line.GetComponent<host::RectTransform>()->pivot = {0.5f, kCaptionPivotY};
    auto& caption = line.AddComponent<host::Text>();
    caption.fontSize = kCaptionFontSize;
    caption.bold = true;
    caption.wrap = false;
    caption.ellipsis = true;
    caption.raycastTarget = false;
    line.SetActive(false);
    auto& captions = night.script->AddComponent<Game_Captions>();
    captions.text_Caption = &caption;
    captions.childAnchor = night.barAnchor;
}

}  // namespace

void DressFearAndContacts(host::Engine& engine, NightParts& night) {
    if (!night.fear || !night.player || !night.child || !night.scroll)
        return;
    WireFear(night);
    BuildEclipse(engine, night);
    BuildRipplePool(engine, night);
    WireContacts(*night.player, night);
    night.player->holdingIcon = BuildHoldingIcon(engine, night);
    VolumeAroundBody(engine, *night.child, "CharmVolume", kCharmRadius)
        .AddComponent<Item_Charm_Collider>();
    BuildShield(engine, night);
    DressBonusFlyer(night);
    if (night.canvas && night.barAnchor) {
        BuildFearCue(engine, night);
        BuildCaptions(engine, night);
    }
}
