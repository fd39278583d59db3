/*
 * Builds interface trees out of engine objects and components. A canvas object comes first, since
 * the other builders need a parent to hang their new object on; Element places it by position and
 * size, while Fill stretches it over the parent. Picture and SoftenFlash create no object but add
 * a component to one that exists. Labels, panels and buttons are put together from these pieces,
 * and most builders return the component a caller will want to adjust next.
 */
#include "content/kit/UiKit.h"

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/SoftFlash.h"

namespace UiKit {
namespace {
// Dark brown for button captions, unlike the palette's kInk, which is pale.
constexpr glm::vec4 kButtonInk{0.23f, 0.14f, 0.03f, 1.0f};
}

host::GameObject& Canvas(host::Engine& e, const std::string& name, int order) {
    host::GameObject& canvas = e.CreateObject(name);
    canvas.AddComponent<host::Canvas>().sortingOrder = order;
    canvas.AddComponent<host::CanvasScaler>();
    return canvas;
}

std::vector<host::Ref<host::CanvasScaler>> ScalersOf(const host::Scene& scene) {
    // Gathered as plain pointers over all roots, then turned into Refs on return; a scene without
    // roots gives an empty list.
    std::vector<host::CanvasScaler*> found;
    for (const auto& root : scene.Roots())
        root->GetComponentsInChildren(found, true);
    return {found.begin(), found.end()};
}

host::GameObject& Element(host::Engine& e, const std::string& name, host::GameObject& parent,
                          float x, float y, float w, float h) {
    host::GameObject& o = e.CreateObject(name, &parent);
    auto& rect = o.AddComponent<host::RectTransform>();
    // Anchor and pivot both sit at the top left, and y is negated so that callers count downwards:
    // x 40, y 100 becomes (40, -100), the element's top left corner 100 below the parent's top.
    rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
    rect.pivot = {0.0f, 1.0f};
    rect.anchoredPosition = {x, -y};
    rect.sizeDelta = {w, h};
    return o;
}

host::GameObject& Fill(host::Engine& e, const std::string& name, host::GameObject& parent) {
    host::GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<host::RectTransform>().Stretch();
    return o;
}

host::Image& Picture(host::GameObject& o, const std::string& sprite, glm::vec4 color) {
    auto& image = o.AddComponent<host::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

void SoftenFlash(host::GameObject& layer) {
    layer.AddComponent<host::SoftFlash>();
}

host::Text& Label(host::Engine& e, host::GameObject& parent, const std::string& name,
                  const std::string& text, float size, host::Text::Anchor align, glm::vec4 color) {
    host::GameObject& o = Fill(e, name, parent);
    auto& label = o.AddComponent<host::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = align;
    label.color = color;
    // The text covers its whole parent, so it must stay out of raycasts to leave presses to what
    // lies beneath, such as a button's picture.
    label.raycastTarget = false;
    return label;
}

host::CanvasGroup& HiddenPanel(host::Engine& e, const std::string& name, host::GameObject& parent,
                               glm::vec4 shade) {
    host::GameObject& o = Fill(e, name, parent);
    Picture(o, "", shade);
    auto& group = o.AddComponent<host::CanvasGroup>();
    // Showing the panel takes all three settings: raising alpha alone would leave it visible but
    // deaf to input.
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    return group;
}

host::Button& TextButton(host::Engine& e, host::GameObject& parent, const std::string& name,
                         const std::string& text, float x, float y, float w, float h,
                         std::function<void()> onClick, float fontSize) {
    host::GameObject& o = Element(e, name, parent, x, y, w, h);
    Picture(o, "ui_button").type = host::Image::Type::Sliced;
    Label(e, o, "Label", text, fontSize, host::Text::Anchor::MiddleCenter, kButtonInk);
    auto& button = o.AddComponent<host::Button>();
    // Calling an empty std::function throws, so none is added; the caller can still add listeners
    // through the returned button.
    if (onClick)
        button.onClick.AddListener(std::move(onClick));
    return button;
}

host::Button& IconButton(host::Engine& e, host::GameObject& parent, const std::string& name,
                         const std::string& sprite, float x, float y, float w, float h,
                         std::function<void()> onClick) {
    host::GameObject& o = Element(e, name, parent, x, y, w, h);
    Picture(o, sprite).preserveAspect = true;
    auto& button = o.AddComponent<host::Button>();
    if (onClick)
        button.onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace UiKit
