/*
 * Steps a focus among on-screen buttons by key or pad, and turns a confirm key into a press and
 * release on the focused one. Move and Confirm go through Focused, which tests the stored focus
 * against what can be reached now and replaces it if needed, so even asking for the focus may
 * change it. While shown_ is false Focused returns null, and the next move or confirm only reveals
 * the focus. Positions are compared in screen pixels, where y grows downwards.
 */
#include "host/ui/FocusNavigator.h"

#include <algorithm>
#include <limits>
#include <set>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "host/ui/UiEventSystem.h"

namespace host {
namespace {

UiRect AreaOf(const Button& button) {
    const auto* rect = button.gameObject().GetComponent<RectTransform>();
    return rect ? rect->ScreenRect().rect : UiRect{};
}

glm::vec2 CentreOf(const Button& button) {
    return AreaOf(button).Center();
}

// How far apart two spans lie on one axis: 0 when they overlap.
float Gap(float minA, float maxA, float minB, float maxB) {
    // With each minimum no greater than its maximum, at most one difference is positive: spans 0
    // to 10 and 14 to 20 give max(0, 4, -20) = 4.
    return std::max({0.0f, minB - maxA, minA - maxB});
}

bool Reachable(const Button& button) {
    return button.navigable && button.IsInteractable() &&
           UiEventSystem::Hittable(button.gameObject());
}

// Buttons whose centres lie this close in height read as one row.
constexpr float kRowTolerancePixels = 8.0f;

bool ReadsBefore(const Button* a, const Button* b) {
    const glm::vec2 pa = CentreOf(*a), pb = CentreOf(*b);
    // Centres at heights 100 and 106 are ordered by x; at 100 and 109 the one at 100 comes first.
    if (std::abs(pa.y - pb.y) > kRowTolerancePixels)
        return pa.y < pb.y;
    return pa.x < pb.x;
}

}  // namespace

std::vector<Button*> FocusNavigator::Candidates(const Engine& engine) {
    std::vector<Button*> out;
    std::set<const Button*> seen;
    for (const Canvas* canvas : UiEventSystem::Canvases(engine)) {
        std::vector<Button*> found;
        canvas->gameObject().GetComponentsInChildren(found);
        for (Button* button : found) {
            // A button below nested canvases is found once from each of them. Listed twice, it
            // would follow itself in reading order and Next would stay on it.
            if (seen.insert(button).second && Reachable(*button))
                out.push_back(button);
        }
    }
    std::stable_sort(out.begin(), out.end(), ReadsBefore);
    return out;
}

Button* FocusNavigator::Nearest(const std::vector<Button*>& candidates, const Button& from,
                                NavigationMove move) {
    const UiRect origin = AreaOf(from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* candidate : candidates) {
        if (candidate == &from)
            continue;
        const UiRect area = AreaOf(*candidate);
        const glm::vec2 d = area.Center() - origin.Center();
        // Sideways, what counts is the gap between the two: a switch below the end of a wide
        // button lies straight below it, whatever its centre says.
        const float besideX = Gap(origin.min.x, origin.Max().x, area.min.x, area.Max().x);
        const float besideY = Gap(origin.min.y, origin.Max().y, area.min.y, area.Max().y);
        // Ahead is measured between centres and aside between edges, so a wide button has no
        // sideways offset from anything that overlaps its span.
        float ahead = 0.0f, aside = 0.0f;
        switch (move) {
            case NavigationMove::Up:
                ahead = -d.y, aside = besideX;
                break;
            case NavigationMove::Down:
                ahead = d.y, aside = besideX;
                break;
            case NavigationMove::Left:
                ahead = -d.x, aside = besideY;
                break;
            case NavigationMove::Right:
                ahead = d.x, aside = besideY;
                break;
            // Next and Previous have no direction; Move handles them by list position.
            default:
                return nullptr;
        }
        // Only what lies within 45 degrees of the asked way: right never means far below.
        if (ahead <= kRowTolerancePixels || aside > ahead)
            continue;
        // The nearest by straight distance: the main button below a corner icon wins over a
        // small one further down in line with it.
        const float score = ahead * ahead + aside * aside;
        // A candidate 100 ahead and 60 aside scores 13600 and beats one 120 straight ahead with
        // 14400. On a tie the earlier candidate stays.
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

Button* FocusNavigator::Focused() {
    if (!shown_)
        return nullptr;
    Button* current = focused_.Get();
    if (current && Reachable(*current))
        return current;
    // Reached only when the current button cannot be, so the earlier button does not pull the
    // focus out of a dialog that is still open.
    if (Button* back = returnTo_.Get(); back && Reachable(*back)) {
        focused_ = back;
        returnTo_ = nullptr;
        return back;
    }
    const std::vector<Button*> candidates = Candidates(*engine_);
    if (candidates.empty())
        return nullptr;  // the focused button waits, as while its panel fades
    // Only the first loss is remembered: when one dialog gives way to another, the focus still
    // returns to the button it had before both.
    if (current && !returnTo_)
        returnTo_ = current;
    const auto preferred = std::find_if(candidates.begin(), candidates.end(),
                                        [](const Button* b) { return b->focusFirst; });
    focused_ = preferred != candidates.end() ? *preferred : candidates.front();
    return focused_.Get();
}

void FocusNavigator::Move(NavigationMove move) {
    // Read before shown_ is set, so that a hidden focus gives null here and this move only reveals
    // it.
    Button* current = shown_ ? Focused() : nullptr;
    shown_ = true;
    if (!current) {
        // Called for its effect: now that shown_ is true it picks and stores a button.
        Focused();
        return;
    }
    const std::vector<Button*> candidates = Candidates(*engine_);
    Button* next = nullptr;
    if (move == NavigationMove::Next || move == NavigationMove::Previous) {
        auto at = std::find(candidates.begin(), candidates.end(), current);
        if (at == candidates.end() || candidates.empty())
            return;
        const auto count = static_cast<std::ptrdiff_t>(candidates.size());
        // Going back is a step of count - 1, which keeps the remainder from being negative: with 4
        // buttons, Previous from index 0 gives (0 + 3) % 4 = 3.
        const std::ptrdiff_t step = move == NavigationMove::Next ? 1 : count - 1;
        next = candidates[static_cast<std::size_t>((at - candidates.begin() + step) % count)];
    } else {
        next = Nearest(candidates, *current, move);
    }
    if (next)
        focused_ = next;
}

void FocusNavigator::Confirm(bool down, bool typing) {
    if (down) {
        // Cleared first, so that when this press only reveals the focus or belongs to a text
        // field, the release that follows finds no button to let go.
        pressed_ = nullptr;
        if (typing)
            return;
        if (!shown_) {
            shown_ = true;
            Focused();
            return;
        }
        if (Button* button = Focused()) {
            button->PointerDown();
            pressed_ = button;
        }
        return;
    }
    // Taken and cleared before PointerUp, whose click listeners may call back into this navigator
    // and must not find the press still pending.
    Button* pressed = pressed_.Get();
    pressed_ = nullptr;
    // The focus is worked out again at release: if it has moved or the button can no longer be
    // reached, the release counts as outside and does not click.
    if (pressed)
        pressed->PointerUp(pressed == Focused());
}

void FocusNavigator::PointerUsed() {
    shown_ = false;
    // A press still held is let go as outside, so it ends without a click. The stored focus is
    // kept, and the next move shows it there again if it can be reached.
    if (Button* pressed = pressed_.Get())
        pressed->PointerUp(false);
    pressed_ = nullptr;
}

}  // namespace host
