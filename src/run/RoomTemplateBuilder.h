#pragma once
#include <string>
#include <vector>

#include "host/Prefab.h"
#include "host/anim/AnimationSet.h"
#include "run/RoomTemplate.h"

// Turns a room layout into a template that builds the room's object tree: a frame spanning the
// room first (its height stacks the rooms), the backdrop, then waypoints, doors, enemy, trap and
// item slots, grass, star coins and tutorial markers, each with its pictures and contact volumes
// and wired into the room's Game_Room. Slots start hidden; the room shows them when it fills.
class RoomTemplateBuilder {
  public:
    // Picture names the rooms draw with (the art catalogue's names).
    struct Pictures {
        static constexpr const char* kStartDoor = "door_closed";
        static constexpr const char* kEndDoor = "door_open";
        static constexpr const char* kGrassPrefix = "grass_";  // variants 0 to 2
        static constexpr int kGrassVariants = 3;
        static constexpr const char* kStarCoin = "star_coin";
        static constexpr const char* kEnemy = "shadow_0_stand";
        static constexpr const char* kSpike = "spike_down";
        static constexpr const char* kMud = "mud";
        static constexpr const char* kLamp = "oil_lamp";
        static constexpr const char* kTeddy = "teddy_bear";
        static constexpr const char* kFlower = "flower";
        static constexpr const char* kJar = "jar_of_stars";
        static constexpr const char* kWallAlong = "wall_along";
        static constexpr const char* kWallAcross = "wall_across";
        static constexpr const char* kWallWindow = "wall_window";
    };
    // Depth of each layer: the camera looks along +z, so larger is further away. The floor lies
    // in the plane the child walks in, so that nothing standing on it slides against it as the
    // camera follows.
    static constexpr float kBackdropDepth = 0.0f;
    static constexpr float kSlotDepth = 0.0f;
    static constexpr float kCoinDepth = -0.2f;
    static constexpr float kVolumeDepth = 4.0f;
    // Sorting order of the floor; what lies behind the rooms (the sky, the weather) sorts below.
    static constexpr int kBackdropOrder = -100;
    // The walls stand outside the room's sides and straddle its ends, so a room's floor is its
    // whole width and its height less half a wall at each end.
    static constexpr float kWallThickness = 0.36f;
    static constexpr float kDoorwayWidth = 2.2f;

    // How far above the child's drawn feet its contact volume's centre sits (below them when
    // negative). Spikes and mud are drawn that much lower than their volumes: where the child's
    // feet are when it touches them.
    float contactAboveFeet = 0.0f;

    // The animation set of each skin id, handed to every room's enemies.
    std::vector<host::AnimationSetRef> skinAnimationSets;

    host::Prefab Build(const RoomTemplate& room) const;
};
