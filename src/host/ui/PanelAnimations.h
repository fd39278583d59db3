#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "host/tween/ValueTween.h"

namespace host {
class CanvasGroup;
class Engine;
class Image;
class RectTransform;
}  // namespace host

// The interface's shared timed changes: panels fade with their opacity, interactivity and
// hit-testing set together; dialogs open and close in three scale steps.
namespace host::PanelAnimations {

// Fades the panel's opacity; a zero-length fade lands at the next update.
host::ValueTween<float> Fade(host::Engine& engine, host::CanvasGroup& panel, float alpha,
                             float seconds, bool realTime = false);
// Opacity 1, interactive and catching touches, reached through a zero-length fade.
host::ValueTween<float> Show(host::Engine& engine, host::CanvasGroup& panel);
// Opacity 0, not interactive, letting touches through; the opacity lands at the next update.
host::ValueTween<float> Hide(host::Engine& engine, host::CanvasGroup& panel);
void SetInteractive(host::CanvasGroup& panel, bool interactive, bool catchTouches);

// A picture's own opacity, and its place on its canvas, changed over `seconds` (the tweens
// belong to the picture's object).
host::ValueTween<float> FadeImage(host::Engine& engine, host::Image& image, float alpha,
                                  float seconds);
// The move only decorates: it holds still for a player who asked for less motion.
host::ValueTween<glm::vec2> MoveImage(host::Engine& engine, host::Image& image, glm::vec2 to,
                                      float seconds);

// Height to 0.01 at once, width to 1 over 0.2 s, height to 1 over 0.2 s, in real time; then
// the dialog takes presses and `done` runs.
void OpenDialog(host::Engine& engine, host::CanvasGroup& dialog, std::function<void()> done);
// Height to 0.01 over 0.2 s, width to 0 over 0.2 s, height to 0 at once, in real time.
void CloseDialog(host::Engine& engine, host::CanvasGroup& dialog, std::function<void()> done);

}  // namespace host::PanelAnimations
