#pragma once
#include <glm/glm.hpp>

#include "host/Component.h"
#include "host/tween/ValueTween.h"

namespace host {
class SpriteRenderer;
}

// Animates one star coin: a collected coin floats towards the viewer while it fades, a bonus
// star runs down its lane, and a jar's star pops up over the child. Counting coins is the run
// controller's job, not this one's.
//
// The camera trails the child from one side, so a coin that only came nearer would also slide
// sideways on the screen, out of the room. A picture on a child object of the coin is therefore
// kept on the line from the camera through the point the float started from: it grows and
// fades where it was taken and scrolls with the floor, while the coin itself (and its volume)
// moves along z alone. A picture on the coin's own object is drawn where the coin is.
class Game_StarCoin : public host::Component {
  public:
    static constexpr float kFloatDistance = 4.5f;
    static constexpr float kLaneEndY = -25.0f;
    static constexpr float kLaneSpeed = 5.0f;
    static constexpr float kRestZ = -0.2f;

    host::SpriteRenderer* sprite = nullptr;
    host::ValueTween<float> starTween;

    void Awake() override;
    void LateUpdate() override;

    // Collected in the night: fades and floats off, then hides.
    void GotCoin();
    // Caught in the bonus level: fades and floats off but keeps running along its lane.
    void GotCoinBonus();
    // Popped from a jar at `position`: shows, fades and floats off, then hides.
    void GotJarOfStarCoins(glm::vec3 position);
    // Runs down its lane from `position` and hides itself at the lane's end.
    void PooledCoins(glm::vec3 position);
    // Freezes a running star where it is, still visible.
    void StopStarTween();
    void ResetCoin();

  private:
    host::ValueTween<float> Fade(float alpha, float seconds);
    host::ValueTween<float> FloatOff(float seconds);
    void Hide();
    void Land();

    bool floating_ = false;
    float floatFromZ_ = 0.0f;
};
