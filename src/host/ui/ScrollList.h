#pragma once
#include "host/Component.h"

namespace host {

// A list inside a fixed place: it stacks the active children of its element from the top edge
// down, one every `spacing` canvas units, and shows as many of them as fit its height, starting
// at `firstShown`. Children outside that window are hidden through a canvas group of their own
// (added when missing), so they neither draw nor take touches. The layout is applied late in
// every frame, after the frame's updates added or removed children.
class ScrollList : public Component {
  public:
    float spacing = 100.0f;
    int firstShown = 0;

    // Active children, in child order.
    int ItemCount() const;
    // How many children fit the element's height (at least one).
    int WindowSize() const;
    // Moves the window by whole children, kept inside the list.
    void ScrollBy(int items);
    // The least move of the window that shows child `index` (counted among the active ones).
    void ScrollTo(int index);
    bool CanScrollBack() const { return firstShown > 0; }
    bool CanScrollOn() const { return firstShown + WindowSize() < ItemCount(); }

    void LateUpdate() override { Layout(); }
    void Layout();

  private:
    int LastFirst() const;
};

}  // namespace host
