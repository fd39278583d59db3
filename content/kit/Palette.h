#pragma once
#include <glm/glm.hpp>

// The colours of the interface's texts, shared by every scene: ink on the night's dark panels,
// the gold of titles and counts (the gold the menu's pictures are drawn with), a pale blue for
// what is said in passing and the moonlight of the lit scenes.
inline constexpr glm::vec4 kInk{0.93f, 0.91f, 0.82f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.84f, 0.36f, 1.0f};
inline constexpr glm::vec4 kPale{0.7f, 0.75f, 0.9f, 1.0f};
inline constexpr glm::vec4 kMoonlight{0.91f, 0.93f, 1.0f, 1.0f};
