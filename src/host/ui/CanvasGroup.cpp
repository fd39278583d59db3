/*
 * Combines the settings of the canvas groups on an object and its ancestors. Alphas multiply,
 * while the two flags hold only if each group visited agrees.
 */
#include "host/ui/CanvasGroup.h"

#include "host/GameObject.h"

namespace host {
namespace {

// Calls `visit` for every enabled group from `object` upwards until one ignores its parents.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled())
                continue;
            // The group is visited before its ignoreParentGroups is tested, so its own setting
            // still counts.
            if (!visit(*g) || g->ignoreParentGroups)
                return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&alpha](const CanvasGroup& g) {
        // Groups of 0.5 and 0.5 give 0.25; with no enabled group the result stays 1.
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&on](const CanvasGroup& g) {
        on = on && g.interactable;
        // Returning false ends the climb, as one refusal settles the answer.
        return on;
    });
    return on;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&on](const CanvasGroup& g) {
        on = on && g.blocksRaycasts;
        return on;
    });
    return on;
}

void CanvasGroup::SetVisible(bool visible) {
    alpha = visible ? 1.0f : 0.0f;
    interactable = visible;
    blocksRaycasts = visible;
}

}  // namespace host
