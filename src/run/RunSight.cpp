#include "run/RunSight.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host/Collider.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Platform.h"
#include "host/ReferenceScreen.h"
#include "host/render/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "run/Bonus_ObjectPooler.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy.h"
#include "run/Game_ItemManager.h"
#include "run/Game_Player.h"
#include "run/Game_SceneController.h"
#include "run/Game_Trap.h"
#include "run/RunTypes.h"
#include "run/Trap_SpikeTrap.h"

namespace {

// Things this far past an edge of the screen are out of sight.
constexpr float kMarginPixels = 60.0f;
constexpr int kPathPointsAhead = 3;

// World positions and sizes as the camera puts them on the reference screen. Everything is
// taken on the plane the child walks in: pictures drawn a little nearer or further (coins, the
// path's marks) would otherwise seem to slide against the rooms as the camera follows.
class ScreenView {
  public:
    ScreenView(const host::Camera& camera, glm::vec2 screen, float planeZ)
        : camera_(camera),
          screen_(screen),
          toReference_(host::kReferenceScreen.x / screen.x),
          planeZ_(planeZ) {}

    glm::vec3 Point(const glm::vec3& world) const {
        const glm::vec3 p = camera_.WorldToScreenPoint({world.x, world.y, planeZ_}, screen_);
        return {p.x * toReference_, p.y * toReference_, p.z};
    }
    float Pixels(float units) const {
        const float depth = camera_.WorldToScreenPoint({0.0f, 0.0f, planeZ_}, screen_).z;
        return units * camera_.PixelsPerUnitAt(depth, screen_) * toReference_;
    }
    // Where the screen looks and how large a unit shows there: what lets an eye that sees the
    // rooms scroll by tell a thing that moves from one that stays.
    nlohmann::json Scroll() const {
        const float depth = camera_.WorldToScreenPoint({0.0f, 0.0f, planeZ_}, screen_).z;
        const glm::vec3 middle = camera_.ScreenToWorldPoint({screen_ * 0.5f, depth}, screen_);
        return {{"x", middle.x}, {"y", middle.y}, {"ppu", Pixels(1.0f)}};
    }
    bool InSight(const glm::vec3& p, float halfWidth, float halfHeight) const {
        return p.z > 0.0f && p.x + halfWidth > -kMarginPixels &&
               p.x - halfWidth < host::kReferenceScreen.x + kMarginPixels &&
               p.y + halfHeight > -kMarginPixels &&
               p.y - halfHeight < host::kReferenceScreen.y + kMarginPixels;
    }
    // A box volume as its centre and size on screen; null when out of sight.
    nlohmann::json Box(const host::Collider& volume) const {
        const host::Bounds bounds = volume.WorldBounds();
        const glm::vec3 centre = Point(bounds.Center());
        const float w = Pixels(bounds.Size().x), h = Pixels(bounds.Size().y);
        if (!InSight(centre, w * 0.5f, h * 0.5f))
            return nullptr;
        return {{"x", centre.x}, {"y", centre.y}, {"w", w}, {"h", h}};
    }
    // A sphere volume as its centre and radius on screen; null when out of sight.
    nlohmann::json Round(const host::Collider& volume) const {
        const host::Bounds bounds = volume.WorldBounds();
        const glm::vec3 centre = Point(bounds.Center());
        const float r = Pixels(bounds.Size().x * 0.5f);
        if (!InSight(centre, r, r))
            return nullptr;
        return {{"x", centre.x}, {"y", centre.y}, {"r", r}};
    }

  private:
    const host::Camera& camera_;
    glm::vec2 screen_;
    float toReference_;
    float planeZ_;
};

bool Live(const host::Collider* volume) {
    return volume && volume->IsEnabled() && volume->gameObject().ActiveInHierarchy();
}

const char* ItemKind(const std::string& tag) {
    if (tag == Game_Player::kTagOilLamp)
        return "OilLamp";
    if (tag == Game_Player::kTagTeddyBear)
        return "TeddyBear";
    if (tag == Game_Player::kTagFlower)
        return "Flower";
    if (tag == Game_Player::kTagStarJar)
        return "JarOfStars";
    return nullptr;
}

// A shadow is seen while it walks, stands or fades; it harms only while its volume is on.
nlohmann::json Shadow(const ScreenView& view, const Game_Enemy& enemy) {
    const host::Collider* volume = enemy.boxCollider;
    if (!volume)
        return nullptr;
    nlohmann::json seen = view.Box(*volume);
    if (seen.is_null())
        return nullptr;
    seen["harmful"] = Live(volume);
    seen["hard"] = enemy.myType == EnemyType::Hard;
    return seen;
}

// Spikes lie in sight all the time; `up` while they stand out of the floor and sting.
nlohmann::json Spikes(const ScreenView& view, const Game_Trap& trap) {
    const host::GameObject* spikes = trap.trap_Spike;
    if (!spikes || !spikes->ActiveInHierarchy())
        return nullptr;
    const auto* sting = spikes->GetComponentInChildren<Trap_SpikeTrap>(true);
    const host::Collider* volume = sting ? sting->trapCollider : nullptr;
    if (!volume)
        return nullptr;
    nlohmann::json seen = view.Box(*volume);
    if (!seen.is_null())
        seen["up"] = Live(volume);
    return seen;
}

nlohmann::json Mud(const ScreenView& view, const Game_Trap& trap) {
    if (!trap.IsArmed() || !trap.trap_Web || !trap.trap_Web->ActiveInHierarchy())
        return nullptr;
    const auto* volume = trap.trap_Web->GetComponentInChildren<host::SphereCollider>();
    return Live(volume) ? view.Round(*volume) : nlohmann::json(nullptr);
}

void Add(nlohmann::json& list, nlohmann::json seen) {
    if (!seen.is_null())
        list.push_back(std::move(seen));
}

// Adds to `sight` what one live component of the night shows.
void Look(const ScreenView& view, const host::Component& c, nlohmann::json& sight) {
    if (!c.IsActiveAndEnabled())
        return;
    if (const auto* enemy = dynamic_cast<const Game_Enemy*>(&c)) {
        Add(sight["shadows"], Shadow(view, *enemy));
    } else if (const auto* trap = dynamic_cast<const Game_Trap*>(&c)) {
        Add(sight["spikes"], Spikes(view, *trap));
        Add(sight["mud"], Mud(view, *trap));
    } else if (const auto* volume = dynamic_cast<const host::Collider*>(&c)) {
        const std::string& tag = volume->gameObject().tag;
        if (tag == RunTags::kStarCoin) {
            Add(sight["stars"], view.Round(*volume));
        } else if (const char* kind = ItemKind(tag)) {
            nlohmann::json item = view.Round(*volume);
            if (!item.is_null())
                item["kind"] = kind;
            Add(sight["items"], std::move(item));
        }
    }
}

}  // namespace

nlohmann::json RunSight::Describe(const Game_SceneController& night) {
    const Game_BGScroll* scroll = night.scroll;
    const host::Camera* camera = host::Camera::Main(night.engine());
    if (!camera || !scroll)
        return {{"sight", nullptr}};
    const bool bonus = scroll->levelState == LevelState::Bonus;
    const host::GameObject* flyer = scroll->player_Bonus;
    const auto* flyerVolume = flyer ? flyer->GetComponent<host::SphereCollider>() : nullptr;
    const host::Collider* childVolume = nullptr;
    if (bonus && flyerVolume && flyer->ActiveInHierarchy())
        childVolume = flyerVolume;
    else if (scroll->playerCollider && scroll->player && scroll->player->ActiveInHierarchy())
        childVolume = scroll->playerCollider;
    const float planeZ = childVolume ? childVolume->WorldBounds().Center().z : 0.0f;
    const ScreenView view(*camera, glm::vec2(night.engine().GetPlatform().ScreenSize()), planeZ);
    nlohmann::json sight = {{"shadows", nlohmann::json::array()},
                            {"spikes", nlohmann::json::array()},
                            {"mud", nlohmann::json::array()},
                            {"items", nlohmann::json::array()},
                            {"stars", nlohmann::json::array()},
                            {"ahead", nlohmann::json::array()},
                            {"view", view.Scroll()}};
    if (childVolume)
        sight["child"] = view.Round(*childVolume);
    // The way on: where the child's body will be at the points of the path it has yet to reach
    // (the path leads its feet). The path reports its start as point 0, so the point reported
    // last is the index of the next waypoint.
    const glm::vec3 body = childVolume && !bonus ? childVolume->WorldBounds().Center() -
                                                       scroll->player->transform.Position()
                                                 : glm::vec3(0.0f);
    const int next = std::max(0, scroll->LastPointReached());
    for (int i = next;
         i < next + kPathPointsAhead && i < static_cast<int>(scroll->waypoints.size()); ++i) {
        const glm::vec3 p = view.Point(scroll->waypoints[static_cast<std::size_t>(i)] + body);
        sight["ahead"].push_back({{"x", p.x}, {"y", p.y}});
    }
    // What lies in view lives in the rooms, and in the bonus level's lanes.
    std::vector<host::Component*> seen;
    for (const host::GameObject* room : night.allRooms) {
        if (room)
            room->GetComponentsInChildren(seen);
    }
    const auto* items = night.GetComponent<Game_ItemManager>();
    if (bonus && items && items->pooler) {
        for (const auto& star : items->pooler->bonus_PooledObjects) {
            if (const host::GameObject* object = star.Get())
                object->GetComponentsInChildren(seen);
        }
    }
    for (const host::Component* c : seen)
        Look(view, *c, sight);
    return {{"sight", std::move(sight)}};
}
