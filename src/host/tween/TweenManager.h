#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "host/GameObject.h"
#include "host/Random.h"
#include "host/Transform.h"
#include "host/tween/PathTween.h"
#include "host/tween/Sequence.h"
#include "host/tween/ShakeCore.h"
#include "host/tween/ShakeTween.h"
#include "host/tween/ValueTween.h"

namespace host {

// Creates and updates every tween of one engine. Reach the engine's own through
// host::Tweens(engine) (TweenRunner.h):
//
//     fade = host::Tweens(engine()).Alpha(getColour, setColour).To(0).Over(1.5f)
//                .Owner(gameObject()).OnComplete([this] { gameObject().SetActive(false); });
//     host::Tweens(engine()).Move(transform()).To(endpoint).AtSpeed(3)
//         .Ease(host::Easing::Linear).Loops(-1, host::LoopType::Yoyo).OnStep([this] { Flip(); });
// New tweens first move at the next Update (also those created from a callback during an Update),
// so a zero-length change lands then. Tweens on a transform are owned by its object and die with
// it.
class TweenManager {
  public:
    explicit TweenManager(Random& random, const bool* lessMotion = nullptr)
        : random_(random), lessMotion_(lessMotion) {}
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    ValueTween<float> Float(std::function<float()> getter, std::function<void(float)> setter);
    ValueTween<glm::vec2> Vector2(std::function<glm::vec2()> getter,
                                  std::function<void(glm::vec2)> setter);
    ValueTween<glm::vec3> Vector3(std::function<glm::vec3()> getter,
                                  std::function<void(glm::vec3)> setter);
    // The alpha of a colour (RGBA); the colour's other channels are kept as the getter reads them.
    ValueTween<float> Alpha(std::function<glm::vec4()> getter,
                            std::function<void(glm::vec4)> setter);

    // World position, local position and local scale of a transform.
    ValueTween<glm::vec3> Move(Transform& transform);
    ValueTween<glm::vec3> MoveLocal(Transform& transform);
    ValueTween<glm::vec3> Scale(Transform& transform);

    // Through world-space `points` from where the object stands when the path starts; linear,
    // constant speed.
    PathTween Path(Transform& transform, std::vector<glm::vec3> points);
    // Shakes are decorative: they stand still for a player who asked for less motion.
    ShakeTween ShakePosition(Transform& transform, float seconds, ShakeSettings settings);
    Sequence CreateSequence();

    // Game-time tweens first, then real-time ones; finished tweens are dropped afterwards.
    void Update(float gameDeltaSeconds, float realDeltaSeconds);

    // Every tween owned by `owner` (sequence children included); returns how many.
    int Kill(const GameObject& owner, bool complete = false);
    // Kills silently what `object` or any of its descendants owns; for the engine's
    // objectDestroying event.
    void OnObjectDestroying(const GameObject& object);
    void KillAll(bool complete = false);
    // Tweens that are still active (top level: a sequence counts once).
    int ActiveCount() const;

  private:
    template <typename Core>
    std::shared_ptr<Core> Add(std::shared_ptr<Core> core) {
        core->holdDecorative = lessMotion_;
        added_.push_back(core);
        return core;
    }
    void ForEachTween(const std::function<void(TweenCore&)>& visit);
    void DropFinished();

    Random& random_;
    const bool* lessMotion_;
    std::vector<std::shared_ptr<TweenCore>> running_;
    std::vector<std::shared_ptr<TweenCore>> added_;
    bool updating_ = false;
};

}  // namespace host
