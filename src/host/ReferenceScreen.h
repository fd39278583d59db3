#pragma once
#include <glm/glm.hpp>

namespace host {

// The portrait screen the game is laid out for, in reference pixels: the interface, the
// pictures and the console's coordinates are made for it and scaled to the real screen.
inline constexpr glm::vec2 kReferenceScreen{1080.0f, 1920.0f};

}  // namespace host
