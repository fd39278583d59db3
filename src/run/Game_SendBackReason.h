#pragma once
#include <string>

#include "host/Component.h"
#include "run/RunTypes.h"

namespace host {
class Graphic;
class Text;
class Transform;
}  // namespace host

// Says in words why the tutorial has just sent the child back to the start: what hit it and
// how to get past next time. It stands over the child for a moment on real time, so a freeze
// or the skip dialog neither holds it up nor is held up by it; it changes no lesson and no
// timing of the night.
class Game_SendBackReason : public host::Component {
  public:
    static constexpr float kInSeconds = 0.25f;
    static constexpr float kHoldSeconds = 2.5f;
    static constexpr float kOutSeconds = 0.5f;

    host::Text* text_Reason = nullptr;
    host::Graphic* card = nullptr;  // what the words stand on; it carries them where they go
    host::Transform* childAnchor = nullptr;
    // Where the line stands across the screen, in reference pixels from the left.
    float centreX = 540.0f;

    static const char* TermFor(HitBy by);

    // In place of a reason still showing.
    void Show(HitBy by);
    // The term showing, empty when none.
    const std::string& Showing() const { return showing_; }

    void OnDisable() override;
    void LateUpdate() override;

  private:
    float AlphaAt(float seconds) const;
    void Place();
    void Hide();

    std::string showing_;
    float shownSeconds_ = 0;
};
