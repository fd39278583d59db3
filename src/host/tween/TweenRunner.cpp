#include "host/tween/TweenRunner.h"

#include <memory>
#include <utility>
#include <vector>

#include "host/Engine.h"

namespace host {

namespace {

// One manager per live engine. The engine's Tweens hook owns the manager, so it goes when the
// engine clears its hooks; an expired entry is replaced even if a new engine reuses the address.
std::vector<std::pair<const Engine*, std::weak_ptr<TweenManager>>>& Managers() {
    static std::vector<std::pair<const Engine*, std::weak_ptr<TweenManager>>> managers;
    return managers;
}

std::shared_ptr<TweenManager> Attach(Engine& engine) {
    auto manager =
        std::make_shared<TweenManager>(engine.GetRandom(), &engine.accessibility.lessMotion);
    std::weak_ptr<TweenManager> weak = manager;
    engine.objectDestroying.Subscribe([weak](GameObject& object) {
        if (auto live = weak.lock())
            live->OnObjectDestroying(object);
    });
    engine.AddStageHook(FrameStage::Tweens, [manager, &engine] {
        manager->Update(engine.time.deltaTime, engine.time.unscaledDeltaTime);
    });
    return manager;
}

}  // namespace

TweenManager& TweenRunner::For(Engine& engine) {
    auto& managers = Managers();
    std::erase_if(managers, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& [owner, manager] : managers) {
        if (owner == &engine)
            return *manager.lock();
    }
    std::shared_ptr<TweenManager> created = Attach(engine);
    managers.emplace_back(&engine, created);
    return *created;
}

}  // namespace host
