/*
 * Stacks the active children by slot number and shows those that fall in a window starting at
 * firstShown. Scrolling only changes that index; Layout turns it into positions and visibility.
 */
#include "host/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "host/GameObject.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/RectTransform.h"

namespace host {
namespace {

void ShowInWindow(GameObject& child, bool shown) {
    auto* group = child.GetComponent<CanvasGroup>();
    if (!group)
        group = &child.AddComponent<CanvasGroup>();
    // A group the child already has is overwritten at each layout, so its values can't be used for
    // other effects.
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

}  // namespace

int ScrollList::ItemCount() const {
    int count = 0;
    for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
        count += gameObject().GetChild(i).ActiveSelf() ? 1 : 0;
    return count;
}

int ScrollList::WindowSize() const {
    const auto* rect = GetComponent<RectTransform>();
    if (!rect || spacing <= 0.0f)
        return 1;
    const float height = rect->LocalRect().size.y;
    // The small addition keeps rounding from losing a row: a ratio of 2.99995 still counts as 3.
    return std::max(1, static_cast<int>(std::floor(height / spacing + 1e-4f)));
}

int ScrollList::LastFirst() const {
    return std::max(0, ItemCount() - WindowSize());
}

void ScrollList::ScrollBy(int items) {
    firstShown = std::clamp(firstShown + items, 0, LastFirst());
}

void ScrollList::ScrollTo(int index) {
    if (index < firstShown)
        firstShown = index;
    else if (index >= firstShown + WindowSize())
        firstShown = index - WindowSize() + 1;
    firstShown = std::clamp(firstShown, 0, LastFirst());
}

void ScrollList::Layout() {
    // Children may have gone since the last scroll, which can leave the start beyond the end.
    firstShown = std::clamp(firstShown, 0, LastFirst());
    const int window = WindowSize();
    int slot = 0;
    for (std::size_t i = 0; i < gameObject().ChildCount(); ++i) {
        GameObject& child = gameObject().GetChild(i);
        if (!child.ActiveSelf())
            continue;
        // Inactive children take no slot; rows above the window get negative places.
        const int place = slot++ - firstShown;
        if (auto* rect = child.GetComponent<RectTransform>()) {
            rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
            rect->pivot = {0.0f, 1.0f};
            rect->anchoredPosition.y = -static_cast<float>(place) * spacing;
        }
        ShowInWindow(child, place >= 0 && place < window);
    }
}

}  // namespace host
