/*
 * Each late update caps the red, green and blue the game set on the graphic and moves the drawn
 * colour towards that by a limited step. The result goes out through shownColor only, so the set
 * colour stays untouched. Turning the setting off drops both the override and the remembered
 * colour.
 */
#include "host/ui/SoftFlash.h"

#include <algorithm>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Platform.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"

namespace host {

namespace {

float StepTowards(float from, float to, float maxStep) {
    return from + std::clamp(to - from, -maxStep, maxStep);
}

}  // namespace

glm::vec3 SoftFlash::Ceiling() const {
    if (!capByCoverage)
        return glm::vec3(calmColor);
    const RectTransform* rect = graphic_->Rect();
    const glm::vec2 screen = glm::max(glm::vec2(engine().GetPlatform().ScreenSize()), glm::vec2(1));
    if (!rect)
        return glm::vec3(calmColor);
    const UiRect r = rect->ScreenRect().rect;
    const glm::vec2 low = glm::clamp(r.min, glm::vec2(0), screen);
    const glm::vec2 high = glm::clamp(r.Max(), glm::vec2(0), screen);
    const glm::vec2 covered = glm::max(high - low, glm::vec2(0));
    const float coverage = std::clamp(covered.x * covered.y / (screen.x * screen.y), 0.0f, 1.0f);
    // Half the screen covered gives a ceiling halfway between white and calmColor: red 1.0 and
    // 0.10 meet at 0.55.
    return glm::mix(glm::vec3(1.0f), glm::vec3(calmColor), coverage);
}

void SoftFlash::Awake() {
    graphic_ = GetComponent<Graphic>();
}

void SoftFlash::LateUpdate() {
    if (!graphic_)
        return;
    if (!engine().accessibility.fewerFlashes) {
        shown_.reset();
        graphic_->shownColor.reset();
        return;
    }
    const glm::vec4 set = graphic_->SetColor();
    const glm::vec4 wanted{glm::min(glm::vec3(set), Ceiling()), set.a};
    if (!shown_) {
        // The first softened frame has nothing to step from, so it takes the capped colour whole.
        shown_ = wanted;
    } else {
        // A frame of 1/60 s allows a step of 0.05 per channel, alpha included.
        const float maxStep = engine().time.unscaledDeltaTime / kWholeChangeSeconds;
        for (int channel = 0; channel < 4; ++channel)
            (*shown_)[channel] = StepTowards((*shown_)[channel], wanted[channel], maxStep);
    }
    graphic_->shownColor = shown_;
}

}  // namespace host
