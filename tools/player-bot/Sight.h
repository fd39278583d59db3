#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// A point or a size in world units (x right, y up), as the player makes out the rooms scrolling
// by on screen.
struct Spot {
    double x = 0;
    double y = 0;
};

// Something on screen with its extent: a box (`w`, `h`) or a round one (`w` = `h` = diameter).
struct SeenThing {
    Spot at;
    double w = 0;
    double h = 0;
    bool flag = false;  // shadows: harmful; spikes: up
    bool hard = false;  // shadows that stop and go
    std::string kind;   // items
};

// What the console's `sight` says a player sees in one frame, turned from screen pixels into
// world units with the view's scroll, so that things that stand still keep their place while
// the camera follows the child.
struct Sight {
    std::optional<SeenThing> child;
    std::vector<Spot> ahead;  // the path points still to come
    std::vector<SeenThing> shadows;
    std::vector<SeenThing> spikes;
    std::vector<SeenThing> mud;
    std::vector<SeenThing> items;
    std::vector<SeenThing> stars;
    double pixelsPerUnit = 100;

    // An empty sight when the dump has none (a scene other than the night).
    static Sight From(const nlohmann::json& sight);
};
