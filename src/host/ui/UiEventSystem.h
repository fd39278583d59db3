#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "host/fwd.h"

namespace host {

class Button;
class Canvas;
class Graphic;

// Pointer hits on the interface. Each engine's live canvases share one dispatcher that listens
// to the engine's pointer events: a press or release goes to the topmost element under it whose
// canvas groups all block raycasts, and from there to the nearest button or input field above
// that element. Drawing uses the same order, so what is seen on top is what is hit.
class UiEventSystem {
  public:
    static void AddCanvas(Canvas& canvas, Engine& engine);
    static void RemoveCanvas(Canvas& canvas, Engine& engine);

    // The engine's live canvases, bottom first (sorting order, then the order they went live).
    static std::vector<Canvas*> Canvases(const Engine& engine);
    // The live graphics of one canvas in drawing order (a parent before its children); nested
    // canvases are left to themselves.
    static void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out);
    // The topmost graphic that takes a hit at this screen pixel, or null.
    static Graphic* Raycast(const Engine& engine, glm::vec2 screenPoint);
    // The button the keys' focus stands on (FocusNavigator), or null while it is hidden.
    static Button* FocusedButton(const Engine& engine);
    // A pointer at the centre of `object` lands on it or on something inside it.
    static bool Hittable(const GameObject& object);

  private:
    struct Dispatcher;
    static std::vector<std::shared_ptr<Dispatcher>>& Dispatchers();
    static std::shared_ptr<Dispatcher> Find(const Engine& engine);
};

}  // namespace host
