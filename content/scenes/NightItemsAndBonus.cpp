// The item effects of a night and the bonus level: the lamp's glow around the child, the jar's
// popping stars, and, high above the rooms, the sky among the clouds where the flyer catches
// stars on three lanes.
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/kit/ParticlePresets.h"
#include "content/scenes/NightParts.h"
#include "host/Collider.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Prefab.h"
#include "host/ReferenceScreen.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/CanvasGroup.h"
#include "run/Bonus_ObjectPooler.h"
#include "run/Game_BGScroll.h"
#include "run/Game_ItemManager.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_StarCoin.h"
#include "run/JarOfStar_ObjectPooler.h"
#include "run/JarOfStar_Sparkle.h"
#include "run/RunTypes.h"

namespace {

using host::Engine;
using host::GameObject;

// Scene settings of the items.
constexpr glm::vec3 kLampAt{0.0f, 0.7f, -0.1f};
constexpr float kLampRadius = 3.4f;
constexpr glm::vec3 kJarStarsAt{0.0f, 1.1f, -0.3f};
constexpr int kJarPoolSize = 10;
constexpr glm::vec2 kJarStarSize{0.55f, 0.55f};
constexpr int kJarStarOrder = 12;

// Scene settings of the bonus level. The flyer keeps to the left third of the screen and the
// stars come in from the right; lanes sit where the flyer rests at either end of its reach.
constexpr float kLaneSpacing = Game_BGScroll::kFlyerReach;
constexpr float kLaneStartX = 5.6f;  // just past the right edge at the flyer's depth
constexpr float kLaneEndX = -1.6f;   // just past the left edge
constexpr int kBonusPoolSize = 10;
constexpr glm::vec2 kBonusStarSize{0.75f, 0.75f};
constexpr float kBonusStarRadius = 0.35f;
constexpr int kBonusStarOrder = 15;
constexpr int kFlyerOrder = 20;
constexpr glm::vec3 kFlyerBodyShift{1.0f, 0.0f, 0.0f};
constexpr glm::vec2 kFlyerSize{1.35f, 0.9f};
constexpr float kBackdropDepth = 45.0f;
constexpr glm::vec4 kBackdropTint{0.9f, 0.8f, 1.0f, 1.0f};
// A soft moonlit haze behind the clouds, brightest where the stars come in.
constexpr glm::vec4 kHazeTint{0.62f, 0.52f, 0.95f, 0.42f};
// Lifts the night's darkness from the whole view: the bonus level is a bright dream.
constexpr float kDaylightRadius = 60.0f;
constexpr float kDaylightIntensity = 0.85f;

// A point of the bonus view: where `pixel` (reference screen, origin top left) shows at `depth`
// once the camera frames the flyer at rest.
glm::vec3 BonusViewPoint(const host::Camera& camera, glm::vec3 flyerAt, glm::vec2 pixel,
                         float depth) {
    const glm::vec3 eye = flyerAt + Game_ItemManager::kBonusCameraOffset;
    const glm::vec3 fromCamera = camera.ScreenToWorldPoint({pixel, depth}, host::kReferenceScreen) -
                                 camera.transform().Position();
    return eye + fromCamera;
}

float UnitsAcross(const host::Camera& camera, float depth) {
    return host::kReferenceScreen.x / camera.PixelsPerUnitAt(depth, host::kReferenceScreen);
}

GameObject& Place(Engine& e, const std::string& name, GameObject& parent, glm::vec3 world) {
    GameObject& o = e.CreateObject(name, &parent);
    o.transform.SetPosition(world);
    return o;
}

void WireItems(Game_ItemManager& items, NightParts& night) {
    items.player = night.player;
    items.scroll = night.scroll;
    items.playerScreen = night.screen;
    items.scene = night.scene;
    items.innerFear = night.fear;
    items.flash = night.scroll->flash;
    items.player_sprite = night.scroll->playerSprite;
    items.shield = night.child->FindDescendant("Shield");
    GameObject* eclipse = night.camera ? night.camera->engine().Find("eclipse") : nullptr;
    items.eclipse = eclipse ? eclipse->GetComponent<host::CanvasGroup>() : nullptr;
}

// Dark until a lamp is taken; it then lifts the night around the child.
void BuildLampLight(Engine& e, NightParts& night, Game_ItemManager& items) {
    GameObject& lamp = e.CreateObject("OilLampLight", night.child);
    lamp.transform.localPosition = kLampAt;
    auto& light = lamp.AddComponent<host::Light>();
    light.radius = kLampRadius;
    light.intensity = 0.0f;
    light.color = {1.0f, 0.78f, 0.42f};
    items.oilLampLight = &light;
}

// A star's picture on an object of its own, which the star keeps in line with the camera as it
// floats towards the viewer.
host::SpriteRenderer& StarPicture(GameObject& star, glm::vec2 size, int order) {
    auto& picture =
        star.engine().CreateObject("Picture", &star).AddComponent<host::SpriteRenderer>();
    picture.sprite = "star_coin";
    picture.size = size;
    picture.sortingOrder = order;
    return picture;
}

// A jar's stars pop out over the child with a burst of glitter and float off towards the
// viewer. They carry no contact volume: their coins are counted when the jar is taken.
void BuildJarPool(Engine& e, NightParts& night, Game_ItemManager& items) {
    GameObject& anchor = e.CreateObject("JarStarsAnchor", night.child);
    anchor.transform.localPosition = kJarStarsAt;
    GameObject& holder = e.CreateObject("JarStars");
    auto& pool = holder.AddComponent<JarOfStar_ObjectPooler>();
    pool.pooledObject = host::Prefab{"JarStar", [](GameObject& root) {
                                         root.AddComponent<Game_StarCoin>().sprite =
                                             &StarPicture(root, kJarStarSize, kJarStarOrder);
                                         auto& burst = root.AddComponent<host::ParticleSystem>();
                                         ParticlePresets::StarBurst(burst);
                                         burst.sortingOrder = kJarStarOrder + 1;
                                         root.AddComponent<JarOfStar_Sparkle>().burst = &burst;
                                     }};
    pool.parentObject = &holder;
    pool.pooledAmount = kJarPoolSize;
    pool.transform_PlayerLastPosition = &anchor.transform;
    items.starPooler = &pool;
}

// The flyer is steered along its local z axis; its rig turns that axis to the screen's
// vertical, so letting go lifts it and holding brings it down.
void BuildFlyer(Engine& e, GameObject& bonus, Game_BGScroll& scroll, glm::vec3 centre) {
    GameObject* flyer = scroll.player_Bonus;
    if (!flyer)
        return;
    GameObject& rig = Place(e, "FlyerRig", bonus, centre);
    rig.transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    flyer->SetParent(&rig, false);
    flyer->transform.localPosition = glm::vec3(0.0f);
    flyer->SetActive(true);
    // The camera frames the flyer at the left edge; its picture and its catch volume sit a
    // little to the right of it so the whole plane is in view.
    auto* own = flyer->GetComponent<host::SpriteRenderer>();
    GameObject& body = e.CreateObject("FlyerPicture", flyer);
    body.transform.localPosition = kFlyerBodyShift;
    auto& picture = body.AddComponent<host::SpriteRenderer>();
    picture.sprite = own ? own->sprite : "bonus_flyer";
    picture.size = kFlyerSize;
    picture.sortingOrder = kFlyerOrder;
    if (own)
        own->SetEnabled(false);
    if (auto* volume = flyer->GetComponent<host::SphereCollider>())
        volume->center = kFlyerBodyShift;
}

host::Prefab BonusStar(glm::vec3 at) {
    return host::Prefab{"BonusStar", [at](GameObject& root) {
                            root.transform.localPosition = at;
                            root.AddComponent<Game_StarCoin>().sprite =
                                &StarPicture(root, kBonusStarSize, kBonusStarOrder);
                            GameObject& volume = root.engine().CreateObject("Volume", &root);
                            volume.tag = RunTags::kStarCoin;
                            volume.AddComponent<host::SphereCollider>().radius = kBonusStarRadius;
                        }};
}

// Stars run along their local y axis to -25; the rig turns that axis to point left and sits
// so that the end of the run lies just past the left edge of the screen.
void BuildStarLanes(Engine& e, GameObject& bonus, Game_ItemManager& items, glm::vec3 centre) {
    const glm::vec3 rigAt{centre.x + kLaneEndX - Game_StarCoin::kLaneEndY, centre.y, centre.z};
    GameObject& rig = Place(e, "BonusStars", bonus, rigAt);
    rig.transform.localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
    GameObject& holder = e.CreateObject("BonusStarPool");
    auto& pool = holder.AddComponent<Bonus_ObjectPooler>();
    for (int lane = 0; lane < Bonus_ObjectPooler::kLaneCount; ++lane) {
        const float y = centre.y + kLaneSpacing * static_cast<float>(1 - lane);
        GameObject& start =
            Place(e, "Lane_" + std::to_string(lane), rig, {centre.x + kLaneStartX, y, centre.z});
        pool.positions.push_back(&start.transform);
    }
    pool.bonus_PooledObject = BonusStar(pool.positions[1]->Position());
    pool.bonus_ParentObject = &rig;
    pool.bonus_PooledAmount = kBonusPoolSize;
    items.pooler = &pool;
}

void BuildSky(Engine& e, GameObject& bonus, const host::Camera& camera, glm::vec3 centre) {
    const glm::vec3 middle =
        BonusViewPoint(camera, centre, host::kReferenceScreen * 0.5f, kBackdropDepth);
    GameObject& backdrop = Place(e, "BonusSky", bonus, middle);
    auto& sky = backdrop.AddComponent<host::SpriteRenderer>();
    sky.sprite = "sky";
    const float across = UnitsAcross(camera, kBackdropDepth) * 1.25f;
    sky.size = {across, across * host::kReferenceScreen.y / host::kReferenceScreen.x};
    sky.color = kBackdropTint;
    sky.sortingOrder = -90;
    GameObject& haze = Place(
        e, "BonusHaze", bonus,
        BonusViewPoint(camera, centre,
                       {0.6f * host::kReferenceScreen.x, 0.5f * host::kReferenceScreen.y}, 35.0f));
    auto& glow = haze.AddComponent<host::SpriteRenderer>();
    glow.sprite = "particle_dot";
    glow.size = glm::vec2(UnitsAcross(camera, 35.0f) * 1.6f);
    glow.color = kHazeTint;
    glow.sortingOrder = -85;
    // Far clouds that stay put behind the drifting ones.
    const glm::vec3 farClouds[] = {
        {-0.1f, 0.25f, 30.0f}, {0.55f, 0.5f, 26.0f}, {0.2f, 0.82f, 28.0f}};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 c = farClouds[i];
        GameObject& cloud =
            Place(e, "FarCloud_" + std::to_string(i), bonus,
                  BonusViewPoint(camera, centre, glm::vec2(c) * host::kReferenceScreen, c.z));
        auto& picture = cloud.AddComponent<host::SpriteRenderer>();
        picture.sprite = "cloud_" + std::to_string(i);
        picture.size = glm::vec2(UnitsAcross(camera, c.z) * 0.55f) * glm::vec2(1.0f, 0.55f);
        picture.color = {1.0f, 0.93f, 0.96f, 0.75f};
        picture.sortingOrder = -80 + i;
    }
    GameObject& daylight = Place(e, "BonusDaylight", bonus, centre);
    auto& light = daylight.AddComponent<host::Light>();
    light.radius = kDaylightRadius;
    light.intensity = kDaylightIntensity;
}

// Clouds drift past from the right, above and below the lanes, as the flyer races on.
host::ParticleSystem& CloudBank(Engine& e, const std::string& name, const host::Camera& camera,
                                glm::vec3 centre, float screenY, float depth, int variant,
                                int order) {
    const glm::vec3 at = BonusViewPoint(
        camera, centre, {host::kReferenceScreen.x * 1.25f, host::kReferenceScreen.y * screenY},
        depth);
    GameObject& o = e.CreateObject(name);
    o.transform.SetPosition(at);
    auto& clouds = o.AddComponent<host::ParticleSystem>();
    const float travel = UnitsAcross(camera, depth) * 1.6f;
    ParticlePresets::Clouds(clouds, travel, 2.5f);
    clouds.sprite = "cloud_" + std::to_string(variant);
    clouds.velocityMin = {-1.7f, -0.05f, 0.0f};
    clouds.velocityMax = {-1.2f, 0.05f, 0.0f};
    clouds.lifetime = glm::vec2(travel / 1.2f);
    clouds.rateOverTime = 0.45f;
    clouds.startSize = {2.2f, 3.6f};
    clouds.colorStart = {1.0f, 0.97f, 0.98f, 0.9f};
    clouds.colorEnd = {1.0f, 0.95f, 0.97f, 0.8f};
    clouds.playOnAwake = false;
    clouds.sortingOrder = order;
    return clouds;
}

host::ParticleSystem& Seeds(Engine& e, const host::Camera& camera, glm::vec3 centre) {
    const float depth = 5.5f;
    GameObject& o = e.CreateObject("BonusSeeds");
    o.transform.SetPosition(BonusViewPoint(camera, centre, host::kReferenceScreen * 0.5f, depth));
    auto& seeds = o.AddComponent<host::ParticleSystem>();
    const float across = UnitsAcross(camera, depth);
    ParticlePresets::DandelionSeeds(seeds, across * 1.2f,
                                    across * host::kReferenceScreen.y / host::kReferenceScreen.x);
    seeds.velocityMin = {-1.4f, 0.05f, 0.0f};
    seeds.velocityMax = {-0.7f, 0.35f, 0.0f};
    seeds.rateOverTime = 5.0f;
    seeds.playOnAwake = false;
    seeds.sortingOrder = 25;
    return seeds;
}

// High above the rooms, hidden until a flower is taken.
void BuildBonusLevel(Engine& e, NightParts& night, Game_ItemManager& items) {
    Game_BGScroll& scroll = *night.scroll;
    auto* camera = night.camera ? night.camera->GetComponent<host::Camera>() : nullptr;
    if (!scroll.startPosition || !camera)
        return;
    const glm::vec3 centre = scroll.startPosition->Position();
    GameObject& bonus = e.CreateObject("bonusBG");
    bonus.transform.SetPosition(centre);
    BuildSky(e, bonus, *camera, centre);
    BuildFlyer(e, bonus, scroll, centre);
    BuildStarLanes(e, bonus, items, centre);
    items.particle_UpperCloud =
        &CloudBank(e, "particle_UpperCloud", *camera, centre, 0.2f, 8.0f, 0, 5);
    items.particle_LowerCloud =
        &CloudBank(e, "particle_LowerCloud", *camera, centre, 0.88f, 4.0f, 2, 30);
    items.particle_Dandelion = &Seeds(e, *camera, centre);
    items.bonusBG = &bonus;
    bonus.SetActive(false);
}

}  // namespace

void DressItemsAndBonus(host::Engine& engine, NightParts& night) {
    if (!night.items || !night.child || !night.scroll)
        return;
    Game_ItemManager& items = *night.items;
    WireItems(items, night);
    BuildLampLight(engine, night, items);
    BuildJarPool(engine, night, items);
    BuildBonusLevel(engine, night, items);
}
