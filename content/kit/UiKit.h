#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "host/Object.h"
#include "host/ui/Text.h"

namespace host {
class Button;
class CanvasGroup;
class CanvasScaler;
class Engine;
class GameObject;
class Image;
class Scene;
}  // namespace host

// Small builders for the interface of the scenes, in reference pixels (1080 × 1920, y down from
// the top left), so scene code reads as a layout.
namespace UiKit {

// A screen-space canvas with a scaler on the reference layout, drawn in `order`.
host::GameObject& Canvas(host::Engine& e, const std::string& name, int order = 0);
// Every canvas scaler of the scene, inactive ones too: what its controller fits to the screen.
std::vector<host::Ref<host::CanvasScaler>> ScalersOf(const host::Scene& scene);
// An element placed by its top-left corner.
host::GameObject& Element(host::Engine& e, const std::string& name, host::GameObject& parent,
                          float x, float y, float w, float h);
// An element that fills its parent.
host::GameObject& Fill(host::Engine& e, const std::string& name, host::GameObject& parent);
host::Image& Picture(host::GameObject& o, const std::string& sprite,
                     glm::vec4 color = glm::vec4(1.0f));
host::Text& Label(host::Engine& e, host::GameObject& parent, const std::string& name,
                  const std::string& text, float size,
                  host::Text::Anchor align = host::Text::Anchor::MiddleCenter,
                  glm::vec4 color = glm::vec4(1.0f));
// Marks a full-screen white or black layer that the scene fades in and out as a flash, so it
// is softened for a player who asked for fewer flashes.
void SoftenFlash(host::GameObject& layer);
// A panel that fills its parent behind a group, hidden (opacity 0, not interactive, no touches).
host::CanvasGroup& HiddenPanel(host::Engine& e, const std::string& name, host::GameObject& parent,
                               glm::vec4 shade = {0.0f, 0.0f, 0.0f, 0.6f});
// A button with a sliced face and a label; clicking calls `onClick` (when given).
host::Button& TextButton(host::Engine& e, host::GameObject& parent, const std::string& name,
                         const std::string& text, float x, float y, float w, float h,
                         std::function<void()> onClick, float fontSize = 44.0f);
// A button that is a picture (an icon).
host::Button& IconButton(host::Engine& e, host::GameObject& parent, const std::string& name,
                         const std::string& sprite, float x, float y, float w, float h,
                         std::function<void()> onClick);

}  // namespace UiKit
