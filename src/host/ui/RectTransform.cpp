/*
 * Resolves anchors, pivots and scales into rectangles in canvas units and screen pixels.
 * ParentFrame finds the enclosing rectangle and its mapping to the canvas; ToCanvas and LocalRect
 * build on it, so a query recurses up the ancestors until it reaches a canvas. Nothing is cached
 * here, so changes to the fields take effect at the next query.
 */
#include "host/ui/RectTransform.h"

#include <cmath>

#include "host/GameObject.h"
#include "host/ui/Canvas.h"

namespace host {

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
    pivot = {0.5f, 0.5f};
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchor;
    anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

Canvas* RectTransform::GetCanvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

RectTransform::Frame RectTransform::ParentFrame() const {
    // Ancestors with neither component are skipped. The canvas is tested first, because an object
    // holding both is the root of the layout and its own anchors don't count.
    for (GameObject* o = gameObject().Parent(); o; o = o->Parent()) {
        if (const Canvas* canvas = o->GetComponent<Canvas>())
            return {UiAffine{}, UiRect{{0.0f, 0.0f}, canvas->Size()}};
        if (const RectTransform* parent = o->GetComponent<RectTransform>())
            return {parent->ToCanvas(), parent->LocalRect()};
    }
    return {UiAffine{}, UiRect{}};
}

glm::vec2 RectTransform::PivotInParent(const Frame& parent) const {
    const glm::vec2 low = parent.rect.min + anchorMin * parent.rect.size;
    const glm::vec2 high = parent.rect.min + anchorMax * parent.rect.size;
    // The pivot is placed between the anchors, then offset. Anchors 0 and 1 in a parent 400 wide,
    // with pivot 0.5 and offset 10, give 210.
    return low + (high - low) * pivot + anchoredPosition;
}

// Scale from the Transform; a half turn about y mirrors x and one about x mirrors y.
glm::vec2 RectTransform::ScaleAndMirror() const {
    const glm::quat r = transform().localRotation;
    const glm::vec3 xAxis = r * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 yAxis = r * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec2 scale{transform().localScale.x, transform().localScale.y};
    // The sign tells whether the turned axes, seen from the front, are flipped. A turn about z
    // gives 1, so it is no mirror; a half turn about y gives x axis (-1, 0) and y axis (0, 1),
    // hence -1 and a mirrored x.
    const float det = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (det >= 0.0f)
        return scale;
    return std::abs(xAxis.x) >= std::abs(yAxis.y) && xAxis.x < 0.0f ? scale * glm::vec2(-1, 1)
                                                                    : scale * glm::vec2(1, -1);
}

UiRect RectTransform::LocalRect() const {
    if (const Canvas* canvas = GetComponent<Canvas>())
        return {{0.0f, 0.0f}, canvas->Size()};
    const Frame parent = ParentFrame();
    const glm::vec2 span = (anchorMax - anchorMin) * parent.rect.size;
    const glm::vec2 size = span + sizeDelta;
    // The origin is the pivot: a 400 span with sizeDelta -20 and pivot 0.5 gives size 380 starting
    // at -190.
    return {-size * pivot, size};
}

UiAffine RectTransform::ToCanvas() const {
    if (GetComponent<Canvas>())
        return {};
    const Frame parent = ParentFrame();
    return parent.toCanvas.Then(UiAffine{ScaleAndMirror(), PivotInParent(parent)});
}

RectTransform::ScreenArea RectTransform::ScreenRect() const {
    ScreenArea area;
    const Canvas* canvas = GetCanvas();
    if (!canvas)
        return area;
    const UiAffine toCanvas = ToCanvas();
    const UiRect local = LocalRect();
    const glm::vec2 a = canvas->CanvasToScreen(toCanvas.Apply(local.min));
    const glm::vec2 b = canvas->CanvasToScreen(toCanvas.Apply(local.Max()));
    // Mirroring and the screen's downward y can swap the corners, so they are put in order again
    // to keep the size positive.
    area.rect.min = glm::min(a, b);
    area.rect.size = glm::abs(b - a);
    area.mirrorX = toCanvas.scale.x < 0.0f;
    area.mirrorY = toCanvas.scale.y < 0.0f;
    const glm::vec3 xAxis = transform().localRotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 yAxis = transform().localRotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // Only an unmirrored element gets a rotation. The sign flips because canvas angles run
    // counterclockwise: a 30° turn to the left gives -30. The rectangle itself stays unturned, and
    // hit tests use it that way.
    if (xAxis.x * yAxis.y - xAxis.y * yAxis.x >= 0.0f)
        area.rotation = -glm::degrees(std::atan2(xAxis.y, xAxis.x));
    return area;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    return ScreenRect().rect.Contains(screenPoint);
}

void RectTransform::SetScreenPosition(glm::vec2 screenPoint) {
    const Canvas* canvas = GetCanvas();
    if (!canvas || GetComponent<Canvas>())
        return;
    const Frame parent = ParentFrame();
    const glm::vec2 target = parent.toCanvas.Invert(canvas->ScreenToCanvas(screenPoint));
    // Adding the difference leaves the anchors alone: with the pivot at 210, offset 10 and target
    // 300, the offset becomes 100.
    anchoredPosition += target - PivotInParent(parent);
}

}  // namespace host
