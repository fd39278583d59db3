// ArtCharacters: the pictures' names, apart from their painting, so that a build that reads the
// pictures ready-made (the browser's) names them without the painter.
#include <string>

#include "content/art/ArtCharacters.h"

std::string ArtCharacters::FrameName(int skin, Facing facing, int frame, bool shadow) {
    return std::string(shadow ? "shadow_" : "child_") + std::to_string(skin) + "_" +
           FacingName(facing) + "_" + std::to_string(frame);
}

std::string ArtCharacters::StandName(int skin, bool shadow) {
    return std::string(shadow ? "shadow_" : "child_") + std::to_string(skin) + "_stand";
}

const char* ArtCharacters::FacingName(Facing facing) {
    switch (facing) {
        case Facing::Up:
            return "up";
        case Facing::Left:
            return "left";
        case Facing::Right:
            return "right";
        default:
            return "down";
    }
}
