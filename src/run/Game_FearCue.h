#pragma once
#include <glm/glm.hpp>

#include "host/Component.h"
#include "host/tween/ValueTween.h"

namespace host {
class Image;
class SpriteRenderer;
class Transform;
}  // namespace host

class Game_BGScroll;
class Game_Enemy_InnerFear;

// The fear told where the player looks: a dim aura around the child that tints from moonlight
// to the fear's violet and draws in as the fear climbs, with a heartbeat that quickens near the
// top. The player's fear-cue choice makes it the strong form of the same cue: a brighter aura,
// a ring that fills with the fear, and the heartbeat felt as well as heard. It only draws and
// sounds the fear, whose value and timing stay the fear meter's; the moon's eclipse and the
// child's fading go on beside it. Less motion holds the aura's size and its beat still.
class Game_FearCue : public host::Component {
  public:
    // Below this the child is calm enough for no heartbeat.
    static constexpr float kBeatFromFear = 30.0f;
    static constexpr float kSlowestBeatSeconds = 1.0f;
    static constexpr float kFastestBeatSeconds = 0.4f;
    // The aura's width in world units, loose at the first fear and tight at the peak.
    static constexpr float kLooseDiameter = 4.4f;
    static constexpr float kTightDiameter = 2.6f;
    static constexpr float kPeakAlpha = 0.6f;
    static constexpr float kStrongPeakAlpha = 0.95f;
    static constexpr int kBeatVibrationMs = 20;

    // How the cue reads at one fear value (0 to 100).
    struct Look {
        float strength = 0;  // 0 calm to 1 at the peak
        float alpha = 0;
        float diameter = kLooseDiameter;
        glm::vec4 color{1.0f};
        float beatSeconds = 0;  // 0: no heartbeat
    };

    Game_Enemy_InnerFear* fear = nullptr;
    Game_BGScroll* scroll = nullptr;
    host::Transform* childAnchor = nullptr;  // the middle of the child's picture
    host::SpriteRenderer* aura = nullptr;
    host::Image* img_FearCue = nullptr;  // the ring of the strong form
    glm::vec4 calmColor{1.0f};
    glm::vec4 fearColor{1.0f};

    Look LookAt(float fearValue, bool strong) const;
    // Heartbeats since the night began, heard or not.
    int Beats() const { return beats_; }

    // After the fear has moved this frame.
    void LateUpdate() override;

  private:
    bool Shown() const;
    void Draw(const Look& look, bool strong);
    void Beat(bool strong);
    void Hide();

    host::ValueTween<float> pulseTween_;
    float pulse_ = 0;  // 0 to 1 just after a beat
    float sinceBeatSeconds_ = 0;
    bool beating_ = false;
    int beats_ = 0;
};
