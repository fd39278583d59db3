#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "run/RunTypes.h"

// The layout of one hand-built room as its file describes it, in room units with the origin at
// the room's centre (x right, y up): every slot a room can fill and the path through it.
struct RoomTemplate {
    // An enemy slot: where the patrol begins, its far end, and the facing at the start.
    struct Patrol {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        bool flipped = false;
    };
    struct TrapSlot {
        glm::vec2 at{0.0f};
        TrapType type = TrapType::Spike;  // drawn at random except in the tutorial run
    };
    struct ItemSpot {
        glm::vec2 at{0.0f};
        std::vector<ItemType> kinds;
    };

    std::string name;
    glm::vec2 size{0.0f};
    std::string backdrop;
    int backdropTiles = 1;  // copies of the backdrop stacked to fill the room's height
    glm::vec2 playerStart{0.0f};
    std::vector<glm::vec2> waypoints;
    glm::vec2 startDoor{0.0f};
    glm::vec2 endDoor{0.0f};
    std::vector<Patrol> easyEnemies;
    std::vector<Patrol> hardEnemies;
    std::vector<TrapSlot> traps;
    std::vector<ItemSpot> items;
    std::vector<glm::vec2> grass;
    std::vector<glm::vec2> coins;
    std::vector<glm::vec2> tutorialMarkers;
};
