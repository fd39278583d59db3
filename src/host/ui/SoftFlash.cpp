#include "host/ui/SoftFlash.h"

#include <algorithm>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ui/Graphic.h"

namespace host {

namespace {

float StepTowards(float from, float to, float maxStep) {
    return from + std::clamp(to - from, -maxStep, maxStep);
}

}  // namespace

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
    const glm::vec4 wanted{glm::min(glm::vec3(set), glm::vec3(calmColor)), set.a};
    if (!shown_) {
        shown_ = wanted;
    } else {
        const float maxStep = engine().time.unscaledDeltaTime / kWholeChangeSeconds;
        for (int channel = 0; channel < 4; ++channel)
            (*shown_)[channel] = StepTowards((*shown_)[channel], wanted[channel], maxStep);
    }
    graphic_->shownColor = shown_;
}

}  // namespace host
