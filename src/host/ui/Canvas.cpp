/*
 * Converts between canvas units and screen pixels, and keeps the canvas registered with the event
 * system while it is enabled.
 */
#include "host/ui/Canvas.h"

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Platform.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/UiEventSystem.h"

namespace host {

glm::vec2 Canvas::ScreenSize() const {
    return glm::vec2(engine().GetPlatform().ScreenSize());
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const float factor = scaler ? scaler->FactorFor(ScreenSize()) : 1.0f;
    // Other methods divide by this, so a zero or negative factor falls back to 1.
    return factor > 0.0f ? factor : 1.0f;
}

glm::vec2 Canvas::Size() const {
    return ScreenSize() / ScaleFactor();
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
    const float factor = ScaleFactor();
    // With factor 2 on a screen 1080 high, (100, 50) becomes (200, 980).
    return {canvasPoint.x * factor, ScreenSize().y - canvasPoint.y * factor};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const {
    const float factor = ScaleFactor();
    return {screenPoint.x / factor, (ScreenSize().y - screenPoint.y) / factor};
}

// An engine torn down without disabling its objects must not leave this canvas registered.
Canvas::~Canvas() {
    if (registeredWith_)
        UiEventSystem::RemoveCanvas(*this, *registeredWith_);
}

void Canvas::OnEnable() {
    registeredWith_ = &engine();
    UiEventSystem::AddCanvas(*this, *registeredWith_);
}

void Canvas::OnDisable() {
    if (registeredWith_)
        UiEventSystem::RemoveCanvas(*this, *registeredWith_);
    // Tells the destructor that there is nothing left to unregister.
    registeredWith_ = nullptr;
}

}  // namespace host
