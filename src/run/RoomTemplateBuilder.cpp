#include "run/RoomTemplateBuilder.h"

#include <algorithm>
#include <memory>

#include "host/Collider.h"
#include "host/Engine.h"
#include "host/anim/Animator.h"
#include "host/render/Light.h"
#include "host/render/SpriteRenderer.h"
#include "run/Game_Enemy.h"
#include "run/Game_Items.h"
#include "run/Game_Room.h"
#include "run/Game_StarCoin.h"
#include "run/Game_Trap.h"
#include "run/Trap_SpikeTrap.h"

namespace {
using Pictures = RoomTemplateBuilder::Pictures;
constexpr const char* kSpikeUpPicture = "spike_up";
// Floor hazards, about as large as the ground where the child's feet are when its body touches
// their volumes: the spike picture's plate fills its lower half, the raised points the upper.
constexpr glm::vec2 kSpikeSize{1.9f, 1.7f};
constexpr glm::vec2 kMudSize{2.8f, 2.6f};
constexpr float kSpikeGlowRadius = 1.1f;
constexpr float kSpikeGlowIntensity = 0.55f;
constexpr glm::vec3 kSpikeGlowColor{1.0f, 0.45f, 0.25f};
constexpr float kWindowLength = 2.6f;

// Sorting orders, back to front.
enum Layer : int {
    Backdrop = RoomTemplateBuilder::kBackdropOrder,
    Walls = -20,
    Doors = -10,
    Grass = -5,
    Traps = -2,
    Items = 0,
    Coins = 1,
    Enemies = 2
};

// Layout points are flat, so the caller picks the depth: coins at -0.2 end up nearer the camera
// than slots at 0.
glm::vec3 At(glm::vec2 p, float depth) {
    return {p.x, p.y, depth};
}

// The position is local to the parent, so layout coordinates hold wherever the root is placed. The
// active flag is set before the caller adds components, which means a hidden slot is already
// inactive when they arrive.
host::GameObject& Child(host::GameObject& parent, const std::string& name, glm::vec3 at,
                        bool active = true) {
    host::GameObject& child = parent.engine().CreateObject(name, &parent);
    child.transform.localPosition = at;
    child.SetActive(active);
    return child;
}

// Returns the renderer so that the caller can wire it into an animator or a game component.
host::SpriteRenderer& Picture(host::GameObject& object, const std::string& sprite, glm::vec2 size,
                              int order) {
    auto& renderer = object.AddComponent<host::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    renderer.sortingOrder = order;
    return renderer;
}

// A contact volume one level below its object, tagged with what it is.
template <typename Volume>
Volume& VolumeUnder(host::GameObject& object, const std::string& tag,
                    glm::vec3 at = glm::vec3(0.0f)) {
    host::GameObject& holder = Child(object, "Volume", at);
    holder.tag = tag;
    return holder.AddComponent<Volume>();
}

void AddSphere(host::GameObject& object, const std::string& tag, float radius) {
    VolumeUnder<host::SphereCollider>(object, tag).radius = radius;
}

const char* ItemPicture(ItemType kind) {
    switch (kind) {
        case ItemType::OilLamp:
            return Pictures::kLamp;
        case ItemType::TeddyBear:
            return Pictures::kTeddy;
        case ItemType::Flower:
            return Pictures::kFlower;
        case ItemType::JarOfStars:
            return Pictures::kJar;
    }
    // Reached only by a value outside the listed kinds. Without a default case, a compiler can
    // warn when a new kind is added and not handled above.
    return Pictures::kJar;
}

const char* ItemName(ItemType kind) {
    switch (kind) {
        case ItemType::OilLamp:
            return "OilLamp";
        case ItemType::TeddyBear:
            return "TeddyBear";
        case ItemType::Flower:
            return "Flower";
        case ItemType::JarOfStars:
            return "JarOfStars";
    }
    return "Item";
}

// The tags the child's contact handler tells the item kinds apart by.
const char* ItemTag(ItemType kind) {
    switch (kind) {
        case ItemType::OilLamp:
            return "Items - OilLamp";
        case ItemType::TeddyBear:
            return "Items - TeddyBear";
        case ItemType::Flower:
            return "Items - Flower";
        case ItemType::JarOfStars:
            // This tag does not follow the spelling in ItemName, so tags cannot be derived from
            // the item names.
            return "Items - StarJar";
    }
    return "Untagged";
}

// Every room's spikes share one animation: down, and up while "Release" is set.
host::AnimationSetRef SpikeAnimation() {
    // Built on the first call and kept for the life of the program; later spikes receive the same
    // reference.
    static const host::AnimationSetRef shared =
        Trap_SpikeTrap::Animation(Pictures::kSpike, kSpikeUpPicture);
    return shared;
}

// Builds one room under its root; one instance per copy, so nothing is shared between copies.
class Assembly {
  public:
    Assembly(host::GameObject& root, const RoomTemplate& layout,
             const std::vector<host::AnimationSetRef>& skins, float contactAboveFeet)
        : root_(root),
          layout_(layout),
          room_(root.AddComponent<Game_Room>()),
          contactAboveFeet_(contactAboveFeet) {
        room_.skin_Animator = skins;
    }

    void Build() {
        root_.tag = RunTags::kRoom;
        Backdrop();
        Walls();
        auto& volume = root_.AddComponent<host::BoxCollider>();
        volume.size = {layout_.size.x, layout_.size.y, RoomTemplateBuilder::kVolumeDepth};
        Child(root_, "PlayerStart", At(layout_.playerStart, RoomTemplateBuilder::kSlotDepth));
        Waypoints();
        room_.startDoor = &Door("StartDoor", layout_.startDoor, Pictures::kStartDoor);
        room_.endDoor = &Door("EndDoor", layout_.endDoor, Pictures::kEndDoor);
        Enemies("EnemyEasy_", layout_.easyEnemies, EnemyType::Easy, room_.enemy_Easy);
        Enemies("EnemyHard_", layout_.hardEnemies, EnemyType::Hard, room_.enemy_Hard);
        Traps();
        Items();
        Grass();
        Coins();
        TutorialMarkers();
    }

  private:
    // The frame comes first and spans the room, so the stack reads the room's full height from
    // it; it has no picture of its own and costs nothing to draw. The backdrop's copies, each
    // at its picture's own proportions, fill the room from the bottom up.
    void Backdrop() {
        const glm::vec3 centre(0.0f, 0.0f, RoomTemplateBuilder::kBackdropDepth);
        Picture(Child(root_, "Frame", centre), "", layout_.size, Layer::Backdrop);
        // At least one copy, so the division below cannot be by zero even for a layout that was
        // filled in by code and not by the parser.
        const int tiles = std::max(1, layout_.backdropTiles);
        const float tileHeight = layout_.size.y / static_cast<float>(tiles);
        for (int i = 0; i < tiles; ++i) {
            // Centre of copy i, counted from the bottom edge. A room 19.2 high with 2 copies has a
            // tileHeight of 9.6, which gives y = -9.6 + 4.8 = -4.8 and then -9.6 + 14.4 = 4.8.
            const float y = -layout_.size.y * 0.5f + tileHeight * (static_cast<float>(i) + 0.5f);
            host::GameObject& tile =
                Child(root_, "Backdrop_" + std::to_string(i), centre + glm::vec3(0.0f, y, 0.0f));
            Picture(tile, layout_.backdrop, {layout_.size.x, tileHeight}, Layer::Backdrop);
        }
    }

    // Outer walls along both sides, each with windows, and a wall across each end with a
    // doorway where the path leaves the room; a wall between two rooms is drawn by both.
    void Walls() {
        const glm::vec2 half = layout_.size * 0.5f;
        const float t = RoomTemplateBuilder::kWallThickness;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (half.x + t * 0.5f);
            Wall("Wall_Side", {x, 0.0f}, {t, layout_.size.y + t}, Pictures::kWallAlong);
            for (float y : {-half.y * 0.5f, half.y * 0.5f})
                Wall("Window", {x, y}, {t, kWindowLength}, Pictures::kWallWindow);
        }
        if (layout_.waypoints.empty())
            return;
        WallAcross(-half.y, layout_.waypoints.front().x);
        WallAcross(half.y, layout_.waypoints.back().x);
    }

    void WallAcross(float y, float doorway) {
        const float half = layout_.size.x * 0.5f;
        const float t = RoomTemplateBuilder::kWallThickness;
        const float left = doorway - RoomTemplateBuilder::kDoorwayWidth * 0.5f;
        const float right = doorway + RoomTemplateBuilder::kDoorwayWidth * 0.5f;
        if (left > -half)
            Wall("Wall_End", {(-half + left) * 0.5f, y}, {left + half, t}, Pictures::kWallAcross);
        if (right < half)
            Wall("Wall_End", {(half + right) * 0.5f, y}, {half - right, t}, Pictures::kWallAcross);
    }

    void Wall(const std::string& name, glm::vec2 at, glm::vec2 size, const char* picture) {
        Picture(Child(root_, name, At(at, RoomTemplateBuilder::kBackdropDepth)), picture, size,
                Layer::Walls);
    }

    // Where a floor hazard's picture goes, relative to its slot: around the place of the child's
    // feet when it touches the volume, and in from the walls so that it lies on this floor.
    glm::vec3 FloorOffset(glm::vec2 slot, glm::vec2 size, float centreAboveFeet) const {
        const glm::vec2 half = layout_.size * 0.5f;
        const glm::vec2 room{half.x, half.y - RoomTemplateBuilder::kWallThickness * 0.5f};
        const glm::vec2 wanted = slot + glm::vec2(0.0f, centreAboveFeet - contactAboveFeet_);
        const glm::vec2 lowest = -room + size * 0.5f, highest = room - size * 0.5f;
        return glm::vec3(glm::clamp(wanted, lowest, highest) - slot, 0.0f);
    }

    void Waypoints() {
        for (std::size_t i = 0; i < layout_.waypoints.size(); ++i) {
            host::GameObject& point =
                Child(root_, "Waypoint_" + std::to_string(i),
                      At(layout_.waypoints[i], RoomTemplateBuilder::kSlotDepth));
            // The path keeps the order of the layout's list, and the room stores pointers to the
            // transforms, not positions.
            room_.waypoints.push_back(&point.transform);
        }
    }

    // Depth 0.1 sets a door behind the slots at 0 and in front of the backdrop at 0.5, in line
    // with its sorting order. It starts hidden.
    host::GameObject& Door(const std::string& name, glm::vec2 at, const char* picture) {
        host::GameObject& door =
            Child(root_, name, At(at, RoomTemplateBuilder::kSlotDepth + 0.1f), false);
        Picture(door, picture, {2.0f, 2.4f}, Layer::Doors);
        return door;
    }

    // Serves both difficulties: the caller passes the name prefix, the type and the room's list to
    // fill. The first easy patrol gives "EnemyEasy_0" and "EnemyEasy_0_End"; only the enemy is
    // hidden and listed, while the end point is reached through the enemy's own pointer.
    void Enemies(const std::string& prefix, const std::vector<RoomTemplate::Patrol>& patrols,
                 EnemyType type, std::vector<host::GameObject*>& slots) {
        for (std::size_t i = 0; i < patrols.size(); ++i) {
            const std::string name = prefix + std::to_string(i);
            // The far end stays put while the enemy walks, so it is a sibling, not a child.
            host::GameObject& end =
                Child(root_, name + "_End", At(patrols[i].to, RoomTemplateBuilder::kSlotDepth));
            host::GameObject& enemy =
                Child(root_, name, At(patrols[i].from, RoomTemplateBuilder::kSlotDepth), false);
            auto& shadow = enemy.AddComponent<Game_Enemy>();
            shadow.myType = type;
            shadow.endpoint = &end;
            shadow.flipped = patrols[i].flipped;
            shadow.sprite = &Picture(enemy, Pictures::kEnemy, {1.2f, 1.6f}, Layer::Enemies);
            // The animator draws into the sprite made just above, so the sprite must exist first.
            // No controller is set here, unlike for the spikes; the skin sets sit on the room.
            shadow.animator = &enemy.AddComponent<host::Animator>();
            shadow.animator->target = shadow.sprite;
            VolumeUnder<host::BoxCollider>(enemy, "Enemy").size = {0.9f, 1.3f, 2.0f};
            slots.push_back(&enemy);
        }
    }

    // Each hazard's object is moved to where its picture goes and its volume moved back, so the
    // volume stays on the slot.
    void Traps() {
        for (std::size_t i = 0; i < layout_.traps.size(); ++i) {
            const glm::vec2 at = layout_.traps[i].at;
            host::GameObject& slot =
                Child(root_, "Trap_" + std::to_string(i), At(at, RoomTemplateBuilder::kSlotDepth));
            auto& trap = slot.AddComponent<Game_Trap>();
            trap.currentTrap = layout_.traps[i].type;
            trap.trap_Spike = &Spikes(slot, FloorOffset(at, kSpikeSize, kSpikeSize.y * 0.25f));
            trap.trap_Web = &Mud(slot, FloorOffset(at, kMudSize, 0.0f));
            room_.traps.push_back(&slot);
        }
    }

    host::GameObject& Spikes(host::GameObject& slot, glm::vec3 offset) {
        host::GameObject& spike = Child(slot, "Spike", offset, false);
        auto& picture = Picture(spike, Pictures::kSpike, kSpikeSize, Layer::Traps);
        // Down until the spike cycle raises them.
        auto& volume = VolumeUnder<host::BoxCollider>(spike, "Traps - Spike", -offset);
        volume.size = {1.2f, 0.6f, 2.0f};
        volume.SetEnabled(false);
        auto& animation = spike.AddComponent<host::Animator>();
        animation.controller = SpikeAnimation();
        animation.target = &picture;
        spike.AddComponent<Trap_SpikeTrap>().trapCollider = &volume;
        auto& glow = spike.AddComponent<host::Light>();
        glow.radius = kSpikeGlowRadius;
        glow.intensity = kSpikeGlowIntensity;
        glow.color = kSpikeGlowColor;
        return spike;
    }

    host::GameObject& Mud(host::GameObject& slot, glm::vec3 offset) {
        host::GameObject& mud = Child(slot, "Mud", offset, false);
        Picture(mud, Pictures::kMud, kMudSize, Layer::Traps);
        VolumeUnder<host::SphereCollider>(mud, "Traps - Mud", -offset).radius = 0.7f;
        return mud;
    }

    void Items() {
        for (std::size_t i = 0; i < layout_.items.size(); ++i) {
            host::GameObject& spot =
                Child(root_, "ItemSpot_" + std::to_string(i),
                      At(layout_.items[i].at, RoomTemplateBuilder::kSlotDepth));
            // Each spot gets one hidden child per offered kind, listed in allItems in the layout's
            // order. The spot itself stays active and is what the room lists.
            auto& offer = spot.AddComponent<Game_Items>();
            for (ItemType kind : layout_.items[i].kinds) {
                host::GameObject& item = Child(spot, ItemName(kind), glm::vec3(0.0f), false);
                Picture(item, ItemPicture(kind), {0.9f, 0.9f}, Layer::Items);
                AddSphere(item, ItemTag(kind), 0.6f);
                offer.allItems.push_back(&item);
            }
            room_.items.push_back(&spot);
        }
    }

    void Grass() {
        for (std::size_t i = 0; i < layout_.grass.size(); ++i) {
            host::GameObject& tuft =
                Child(root_, "Grass_" + std::to_string(i),
                      At(layout_.grass[i], RoomTemplateBuilder::kSlotDepth + 0.05f), false);
            // Variants repeat in turn: tufts 0 to 4 use grass_0, grass_1, grass_2, grass_0 and
            // grass_1.
            const std::string picture =
                Pictures::kGrassPrefix + std::to_string(i % Pictures::kGrassVariants);
            Picture(tuft, picture, {0.8f, 0.6f}, Layer::Grass);
            room_.grass.push_back(&tuft);
        }
    }

    void Coins() {
        for (std::size_t i = 0; i < layout_.coins.size(); ++i) {
            host::GameObject& coin = Child(root_, "StarCoin_" + std::to_string(i),
                                           At(layout_.coins[i], RoomTemplateBuilder::kCoinDepth));
            auto& star = coin.AddComponent<Game_StarCoin>();
            AddSphere(coin, RunTags::kStarCoin, 0.35f);
            // On an object of its own, which the coin keeps in line with the camera as it floats.
            star.sprite = &Picture(Child(coin, "Picture", glm::vec3(0.0f)), Pictures::kStarCoin,
                                   {0.6f, 0.6f}, Layer::Coins);
        }
    }

    // A marker spans the room's width, so the child cannot walk past it.
    void TutorialMarkers() {
        for (std::size_t i = 0; i < layout_.tutorialMarkers.size(); ++i) {
            host::GameObject& marker =
                Child(root_, "TutorialMarker_" + std::to_string(i),
                      At(layout_.tutorialMarkers[i], RoomTemplateBuilder::kSlotDepth));
            marker.tag = "Tutorial";
            marker.AddComponent<host::BoxCollider>().size = {layout_.size.x, 0.6f,
                                                             RoomTemplateBuilder::kVolumeDepth};
        }
    }

    host::GameObject& root_;
    const RoomTemplate& layout_;
    Game_Room& room_;
    float contactAboveFeet_;
};
}  // namespace

host::Prefab RoomTemplateBuilder::Build(const RoomTemplate& room) const {
    auto layout = std::make_shared<const RoomTemplate>(room);
    auto skins = std::make_shared<const std::vector<host::AnimationSetRef>>(skinAnimationSets);
    const float contactAboveFeet = this->contactAboveFeet;
    return host::Prefab{room.name, [layout, skins, contactAboveFeet](host::GameObject& root) {
                            Assembly(root, *layout, *skins, contactAboveFeet).Build();
                        }};
}
