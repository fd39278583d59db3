/*
 * Routes an engine's pointer, navigation and confirm events to its interface. The first canvas
 * added creates and subscribes a dispatcher, later ones join it, and removing the last one
 * unsubscribes and drops it. A press raycasts to a graphic, climbs to the nearest button and input
 * field and remembers both; the release raycasts again and completes only what was pressed.
 * Raycasts walk canvases and graphics backwards through drawing order.
 */
#include "host/ui/UiEventSystem.h"

#include <algorithm>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/FocusNavigator.h"
#include "host/ui/Graphic.h"
#include "host/ui/InputCommands.h"
#include "host/ui/InputField.h"
#include "host/ui/RectTransform.h"

namespace host {
namespace {

// An inactive object ends the walk for its whole subtree, and so does a nested canvas; the root's
// own canvas must be let through or nothing would be collected.
void Collect(const GameObject& object, const Canvas& root, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    const Canvas* own = object.GetComponent<Canvas>();
    if (own && own != &root)
        return;
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->IsActiveAndEnabled())
            out.push_back(g);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Collect(object.GetChild(i), root, out);
}

// The nearest live component of type T on the hit object or above it.
template <typename T>
T* HandlerAbove(Graphic* hit) {
    for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->Parent()) {
        // A disabled handler does not stop the climb, so an enabled one further up can still
        // answer.
        if (T* handler = o->GetComponent<T>(); handler && handler->IsActiveAndEnabled())
            return handler;
    }
    return nullptr;
}

}  // namespace

// One engine's subscriptions, canvases and press state. The remembered button and fields are read
// again through Get and tested for null before use, because a press and its release are separate
// events.
struct UiEventSystem::Dispatcher {
    explicit Dispatcher(Engine& e) : engine(&e), focus(e) {}

    Engine* engine = nullptr;
    std::vector<Canvas*> canvases;
    Event<const PointerEvent&>::Id pressId = 0;
    Event<const PointerEvent&>::Id releaseId = 0;
    Event<NavigationMove>::Id moveId = 0;
    Event<bool>::Id confirmId = 0;
    FocusNavigator focus;
    Ref<Button> pressedButton;
    Ref<InputField> pressedField;
    Ref<InputField> focusedField;

    void OnPress(const PointerEvent& e) {
        if (!e.aimed)
            return;
        focus.PointerUsed();
        Graphic* hit = Raycast(*engine, e.position);
        Button* button = HandlerAbove<Button>(hit);
        InputField* field = HandlerAbove<InputField>(hit);
        // A press anywhere off the focused field, empty space included, ends its editing. The
        // reference is cleared first, so code run by the deactivation no longer finds it here.
        if (InputField* focused = focusedField.Get(); focused && focused != field) {
            focusedField = nullptr;
            focused->DeactivateInputField();
        }
        pressedButton = button;
        pressedField = field;
        if (button)
            button->PointerDown();
    }

    // A field that has the keyboard, whether a press or the game's own code gave it.
    bool Typing() {
        InputField* field = focusedField.Get();
        return (field && field->IsFocused()) || InputCommands::FocusedField(*engine) != nullptr;
    }

    void OnRelease(const PointerEvent& e) {
        if (!e.aimed)
            return;
        Graphic* hit = Raycast(*engine, e.position);
        Button* pressed = pressedButton.Get();
        InputField* field = pressedField.Get();
        // Cleared before any handler runs, so a press is completed at most once.
        pressedButton = nullptr;
        pressedField = nullptr;
        // The button hears of the release even when the pointer slid off it; the flag is true only
        // if it ended on the same button.
        if (pressed)
            pressed->PointerUp(HandlerAbove<Button>(hit) == pressed);
        if (field && HandlerAbove<InputField>(hit) == field) {
            field->ActivateInputField();
            if (field->IsFocused())
                focusedField = field;
        }
    }
};

std::vector<std::shared_ptr<UiEventSystem::Dispatcher>>& UiEventSystem::Dispatchers() {
    static std::vector<std::shared_ptr<Dispatcher>> dispatchers;
    return dispatchers;
}

std::shared_ptr<UiEventSystem::Dispatcher> UiEventSystem::Find(const Engine& engine) {
    for (const auto& d : Dispatchers()) {
        if (d->engine == &engine)
            return d;
    }
    return nullptr;
}

void UiEventSystem::AddCanvas(Canvas& canvas, Engine& engine) {
    std::shared_ptr<Dispatcher> d = Find(engine);
    if (!d) {
        d = std::make_shared<Dispatcher>(engine);
        // The handlers hold the dispatcher weakly, so a subscription does not keep it alive; the
        // lock does keep it alive while a handler runs, even if that handler removes the last
        // canvas.
        std::weak_ptr<Dispatcher> weak = d;
        Input& input = engine.GetInput();
        d->pressId = input.pointerPressed.Subscribe([weak](const PointerEvent& e) {
            if (auto live = weak.lock())
                live->OnPress(e);
        });
        d->releaseId = input.pointerReleased.Subscribe([weak](const PointerEvent& e) {
            if (auto live = weak.lock())
                live->OnRelease(e);
        });
        d->moveId = input.navigated.Subscribe([weak](NavigationMove move) {
            if (auto live = weak.lock())
                live->focus.Move(move);
        });
        d->confirmId = input.confirmed.Subscribe([weak](bool down) {
            if (auto live = weak.lock())
                live->focus.Confirm(down, live->Typing());
        });
        Dispatchers().push_back(d);
    }
    d->canvases.push_back(&canvas);
}

void UiEventSystem::RemoveCanvas(Canvas& canvas, Engine& engine) {
    std::shared_ptr<Dispatcher> d = Find(engine);
    if (!d)
        return;
    std::erase(d->canvases, &canvas);
    if (!d->canvases.empty())
        return;
    // The subscriptions belong to the engine's input, so the last canvas must be removed while the
    // engine still exists.
    Input& input = engine.GetInput();
    input.pointerPressed.Unsubscribe(d->pressId);
    input.pointerReleased.Unsubscribe(d->releaseId);
    input.navigated.Unsubscribe(d->moveId);
    input.confirmed.Unsubscribe(d->confirmId);
    std::erase(Dispatchers(), d);
}

std::vector<Canvas*> UiEventSystem::Canvases(const Engine& engine) {
    std::shared_ptr<Dispatcher> d = Find(engine);
    if (!d)
        return {};
    std::vector<Canvas*> sorted = d->canvases;
    // Stable, so canvases of equal order keep the order they were added: A, B and C with orders 1,
    // 0 and 1 come out as B, A, C.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return sorted;
}

void UiEventSystem::CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) {
    Collect(canvas.gameObject(), canvas, out);
}

Graphic* UiEventSystem::Raycast(const Engine& engine, glm::vec2 screenPoint) {
    const std::vector<Canvas*> canvases = Canvases(engine);
    std::vector<Graphic*> graphics;
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        graphics.clear();
        CollectGraphics(**c, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if ((*g)->Raycast(screenPoint))
                return *g;
        }
    }
    return nullptr;
}

Button* UiEventSystem::FocusedButton(const Engine& engine) {
    std::shared_ptr<Dispatcher> d = Find(engine);
    return d ? d->focus.Focused() : nullptr;
}

bool UiEventSystem::Hittable(const GameObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (!rect || !object.ActiveInHierarchy())
        return false;
    const Graphic* hit = Raycast(object.engine(), rect->ScreenCenter());
    // A hit on a child counts, as a button's label may lie over its centre; a hit on a parent or
    // an unrelated cover does not.
    for (const GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->Parent()) {
        if (o == &object)
            return true;
    }
    return false;
}

}  // namespace host
