/*
 * Builds the tweens that show, hide, fade and move panels and images, and the scaling sequences
 * that open and close dialogs. The single changes return their tween so that a caller can adjust
 * it further, while the dialog functions report their end through a callback. The tweens hold
 * plain references or pointers to what they change, so each is given its game object as owner: the
 * tween manager drops the tweens of destroyed objects.
 */
#include "host/ui/PanelAnimations.h"

#include <array>
#include <utility>

#include "host/Engine.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace host::PanelAnimations {
namespace {
constexpr float kDialogStepSeconds = 0.2f;
// Small but not zero, so that the dialog shows as a thin line while its width changes.
constexpr float kFlatHeight = 0.01f;

// One scale axis of the dialog's own transform (x = 0, y = 1).
host::ValueTween<float> ScaleAxis(host::Engine& engine, host::CanvasGroup& dialog, int axis,
                                  float to, float seconds) {
    host::Transform& t = dialog.transform();
    return host::Tweens(engine)
        .Float([&t, axis] { return t.localScale[axis]; },
               [&t, axis](float v) { t.localScale[axis] = v; })
        .To(to)
        .Over(seconds)
        .RealTime()
        .Decorative()
        .Owner(dialog.gameObject());
}

// Each step is an axis with its target scale and seconds; the steps run one after another, and an
// empty callback is left out.
void Steps(host::Engine& engine, host::CanvasGroup& dialog,
           const std::array<std::pair<int, std::pair<float, float>>, 3>& steps,
           std::function<void()> done) {
    auto& tweens = host::Tweens(engine);
    host::Sequence sequence = tweens.CreateSequence().RealTime().Owner(dialog.gameObject());
    for (const auto& [axis, target] : steps) {
        sequence.Append(ScaleAxis(engine, dialog, axis, target.first, target.second));
    }
    if (done)
        sequence.OnComplete(std::move(done));
}
}  // namespace

host::ValueTween<float> Fade(host::Engine& engine, host::CanvasGroup& panel, float alpha,
                             float seconds, bool realTime) {
    // With no From, the fade starts at the alpha the panel has when the tween starts, so one begun
    // halfway through another goes on from there.
    return host::Tweens(engine)
        .Float([&panel] { return panel.alpha; }, [&panel](float v) { panel.alpha = v; })
        .To(alpha)
        .Over(seconds)
        .RealTime(realTime)
        .Owner(panel.gameObject());
}

host::ValueTween<float> Show(host::Engine& engine, host::CanvasGroup& panel) {
    // The switches change at once, but the alpha only at the next tween update. The zero length is
    // a default that a caller can replace with Over on the returned tween.
    SetInteractive(panel, true, true);
    return Fade(engine, panel, 1.0f, 0.0f, true);
}

host::ValueTween<float> Hide(host::Engine& engine, host::CanvasGroup& panel) {
    // With blocksRaycasts off too, the hidden panel no longer catches presses meant for what lies
    // below it.
    SetInteractive(panel, false, false);
    return Fade(engine, panel, 0.0f, 0.0f, true);
}

void SetInteractive(host::CanvasGroup& panel, bool interactive, bool catchTouches) {
    panel.interactable = interactive;
    panel.blocksRaycasts = catchTouches;
}

// The dialog is a panel of its own: it is seen at full opacity while it scales, and takes
// presses once it stands open.
void OpenDialog(host::Engine& engine, host::CanvasGroup& dialog, std::function<void()> done) {
    dialog.alpha = 1.0f;
    host::CanvasGroup* opened = &dialog;
    // The height drops to 0.01 at once, then the width grows to 1 and after it the height, 0.2
    // seconds each, so the dialog stands open after about 0.4 seconds.
    Steps(engine, dialog,
          {{{1, {kFlatHeight, 0.0f}},
            {0, {1.0f, kDialogStepSeconds}},
            {1, {1.0f, kDialogStepSeconds}}}},
          [opened, done = std::move(done)] {
              // Set before the caller's callback, which therefore finds the dialog already taking
              // presses.
              SetInteractive(*opened, true, true);
              if (done)
                  done();
          });
}

void CloseDialog(host::Engine& engine, host::CanvasGroup& dialog, std::function<void()> done) {
    host::CanvasGroup* closed = &dialog;
    // The opening in reverse: flatten, narrow to nothing, then drop the height to 0. The
    // interactable and blocksRaycasts switches are not touched here; SetInteractive changes them.
    Steps(engine, dialog,
          {{{1, {kFlatHeight, kDialogStepSeconds}},
            {0, {0.0f, kDialogStepSeconds}},
            {1, {0.0f, 0.0f}}}},
          [closed, done = std::move(done)] {
              closed->alpha = 0.0f;
              if (done)
                  done();
          });
}

host::ValueTween<float> FadeImage(host::Engine& engine, host::Image& image, float alpha,
                                  float seconds) {
    host::Image* i = &image;
    return host::Tweens(engine)
        .Alpha([i] { return i->color; }, [i](glm::vec4 c) { i->color = c; })
        .To(alpha)
        .Over(seconds)
        .Owner(image.gameObject());
}

host::ValueTween<glm::vec2> MoveImage(host::Engine& engine, host::Image& image, glm::vec2 to,
                                      float seconds) {
    // Used without a check inside the tween, so the image's object must have a RectTransform.
    host::RectTransform* rect = image.GetComponent<host::RectTransform>();
    return host::Tweens(engine)
        .Vector2([rect] { return rect->anchoredPosition; },
                 [rect](glm::vec2 p) { rect->anchoredPosition = p; })
        .To(to)
        .Over(seconds)
        .Decorative()
        .Owner(image.gameObject());
}

}  // namespace host::PanelAnimations
