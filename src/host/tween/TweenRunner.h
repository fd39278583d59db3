#pragma once
#include "host/Engine.h"
#include "host/tween/TweenManager.h"

namespace host {

// Attaches one TweenManager to an engine on first use: it updates in the engine's Tweens stage
// (game time, then real time), drops the tweens of destroyed objects, and goes with the engine.
class TweenRunner {
  public:
    static TweenManager& For(Engine& engine);
};

// The engine's tween manager: `host::Tweens(engine).Float(get, set).To(1).Over(0.5f)`.
inline TweenManager& Tweens(Engine& engine) {
    return TweenRunner::For(engine);
}

}  // namespace host
