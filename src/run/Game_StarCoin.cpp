/*
 * Moves and fades a coin with tweens owned by its object, while LateUpdate corrects where a
 * separate picture is drawn during a float. FloatOff records the starting depth and raises
 * floating_, which LateUpdate reads; Land clears both the flag and the picture's offset. Lane runs
 * keep their own handle in starTween so they can be stopped apart from fades and floats.
 */
#include "run/Game_StarCoin.h"

#include "host/Engine.h"
#include "host/render/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "host/tween/TweenRunner.h"

void Game_StarCoin::Awake() {
    if (!sprite)
        sprite = gameObject().GetComponentInChildren<host::SpriteRenderer>(true);
}

void Game_StarCoin::LateUpdate() {
    // With the picture on the coin's own object, moving it would move the coin itself.
    if (!floating_ || !sprite || &sprite->gameObject() == &gameObject())
        return;
    const host::Camera* camera = host::Camera::Main(engine());
    if (!camera)
        return;
    const glm::vec3 eye = camera->transform().Position();
    const glm::vec3 at = transform().Position();
    const float from = floatFromZ_ - eye.z;
    if (from <= 0.0f)
        return;
    // The share of the starting depth still left between camera and coin. From a depth of 10, a
    // float of 4.5 leaves 0.55, so a sideways offset of 2 is drawn at 1.1 and looks unmoved.
    const float towards = (at.z - eye.z) / from;
    sprite->transform().SetPosition(
        {eye.x + (at.x - eye.x) * towards, eye.y + (at.y - eye.y) * towards, at.z});
}

void Game_StarCoin::GotCoin() {
    Fade(0.0f, 1.0f);
    FloatOff(1.2f).OnComplete([this] { Hide(); });
}

// Leaves the hiding to the lane tween started by PooledCoins.
void Game_StarCoin::GotCoinBonus() {
    Fade(0.0f, 1.0f);
    FloatOff(1.2f);
}

void Game_StarCoin::GotJarOfStarCoins(glm::vec3 position) {
    transform().SetPosition(position);
    Land();
    // The zero-second fade makes the star opaque first; fading out starts on its completion, so
    // the two do not compete for the colour.
    Fade(1.0f, 0.0f).OnComplete([this] {
        Fade(0.0f, 0.6f);
        FloatOff(0.8f).OnComplete([this] { Hide(); });
    });
}

void Game_StarCoin::PooledCoins(glm::vec3 position) {
    transform().SetPosition(position);
    Land();
    Fade(1.0f, 0.0f);
    // A pooled star may still be running, and two lane tweens would both write its y.
    starTween.Kill();
    host::Transform& t = transform();
    starTween =
        host::Tweens(engine())
            .Float([&t] { return t.localPosition.y; }, [&t](float y) { t.localPosition.y = y; })
            .To(kLaneEndY)
            .AtSpeed(kLaneSpeed)
            .Ease(host::Easing::Linear)
            .Owner(gameObject())
            .OnComplete([this] {
                Hide();
                starTween.Kill();
            });
}

void Game_StarCoin::StopStarTween() {
    starTween.Kill();
}

void Game_StarCoin::ResetCoin() {
    if (sprite)
        sprite->color.a = 1.0f;
    glm::vec3 at = transform().Position();
    at.z = kRestZ;
    transform().SetPosition(at);
    Land();
}

host::ValueTween<float> Game_StarCoin::Fade(float alpha, float seconds) {
    host::SpriteRenderer* picture = sprite;
    // An idle tween is returned so callers can still chain OnComplete.
    if (!picture)
        return host::Tweens(engine()).Float([] { return 0.0f; }, [](float) {}).Owner(gameObject());
    return host::Tweens(engine())
        .Alpha([picture] { return picture->color; }, [picture](glm::vec4 c) { picture->color = c; })
        .To(alpha)
        .Over(seconds)
        .Owner(gameObject());
}

// Towards the camera: the local z goes to the coin's world depth less the float distance, which
// is the same thing for a coin whose parents sit at depth 0.
host::ValueTween<float> Game_StarCoin::FloatOff(float seconds) {
    host::Transform& t = transform();
    // Clears the offset of an earlier float before the new starting depth is taken.
    Land();
    floating_ = true;
    floatFromZ_ = t.Position().z;
    return host::Tweens(engine())
        .Float([&t] { return t.localPosition.z; }, [&t](float z) { t.localPosition.z = z; })
        .To(t.Position().z - kFloatDistance)
        .Over(seconds)
        .Owner(gameObject());
}

// The picture back on the coin, where a coin at rest is drawn.
void Game_StarCoin::Land() {
    floating_ = false;
    if (sprite && &sprite->gameObject() != &gameObject())
        sprite->transform().localPosition = glm::vec3(0.0f);
}

void Game_StarCoin::Hide() {
    gameObject().SetActive(false);
}
