#pragma once
#include "host/Component.h"

namespace host {

// Opacity, interactivity and hit-testing for a whole branch of the interface: each applies to
// the object and everything below it, combined with the groups above (alphas multiply, the two
// switches must all be on).
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the combination here: groups above this one are not consulted.
    bool ignoreParentGroups = false;

    // Opacity, interactivity and hit-testing of `object` after every enabled group above it.
    static float AlphaOf(const GameObject& object);
    static bool InteractableOf(const GameObject& object);
    static bool BlocksRaycastsOf(const GameObject& object);

    // Sets the three together, as panels that fade in and out do.
    void SetVisible(bool visible);
};

}  // namespace host
