#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/AccessibilityOptions.h"
#include "host/ComponentRegistry.h"
#include "host/Event.h"
#include "host/Input.h"
#include "host/Prefab.h"
#include "host/Random.h"
#include "host/RoutineRunner.h"
#include "host/SceneManager.h"
#include "host/Scheduler.h"
#include "host/Time.h"
#include "host/TriggerSystem.h"
#include "host/fwd.h"

namespace host {

// Points of the frame at which engine systems outside the core (tweens, drawing, the store)
// do their work; see Engine::Tick for where each falls.
enum class FrameStage { Poll, Tweens, Draw, EndOfFrame };

// The engine: it owns the scenes and every per-frame service, and runs one frame in a fixed
// order (Tick). The platform and the clock are passed in so that tests and scripts swap them.
class Engine {
  public:
    Engine(Platform& platform, Clock& clock, std::uint64_t seed = 5489u);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame; a long real frame is clamped by the caller, not here.
    void Tick(double unscaledDeltaSeconds);

    Time time;
    AccessibilityOptions accessibility;
    Platform& GetPlatform() { return platform_; }
    Clock& GetClock() { return clock_; }
    Random& GetRandom() { return random_; }
    Input& GetInput() { return input_; }
    SceneManager& Scenes() { return scenes_; }
    ComponentRegistry& Registry() { return registry_; }
    Scheduler& Invokes() { return scheduler_; }
    RoutineRunner& Routines() { return routines_; }
    TriggerSystem& Triggers() { return triggers_; }

    // Registers work done at a fixed point of every frame.
    void AddStageHook(FrameStage stage, std::function<void()> hook);
    // Work polled once per frame while the platform is polled (network clients, for example).
    void AddFrameHook(std::function<void()> hook) {
        AddStageHook(FrameStage::Poll, std::move(hook));
    }

    // New objects go into the scene being built, else the active scene; awake at once unless a
    // scene or prefab is being built, in which case they wake when it is complete.
    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
    GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    // Takes effect at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Tears the object down now (OnDisable, OnDestroy) and frees it; for scene unloads.
    void DestroyImmediate(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);

    // Active objects only, across every scene.
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;

    // Raised before an object is freed, so systems drop what they hold for it (tweens, sprites).
    Event<GameObject&> objectDestroying;
    // What the platform reported for this frame, raised as it is taken in (frame step 1):
    // everything the player did, so that a session can be recorded and replayed.
    Event<const PlatformEvents&> polled;
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    Event<> quitting;

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Quit handling: OnApplicationQuit, the quitting event, then every scene torn down.
    void Shutdown();

    // Called by objects and components as they change; not for game code.
    void OnActivationChanged(GameObject& object, bool nowActive);
    void ForgetComponent(Component& component);

  private:
    void BeginFrame(double unscaledDeltaSeconds);
    void PollPlatform();
    void RunStage(FrameStage stage);
    void FlushDestroys();
    void TearDown(GameObject& object);
    void TearDownComponent(Component& component);
    void CallOnDestroy(GameObject& object);
    template <typename Match>
    void Collect(const Match& match, std::vector<GameObject*>& out, bool firstOnly) const;

    Platform& platform_;
    Clock& clock_;
    Random random_;
    Input input_;
    ComponentRegistry registry_;
    Scheduler scheduler_{time};
    RoutineRunner routines_{time};
    TriggerSystem triggers_;
    SceneManager scenes_{*this};
    std::vector<std::pair<FrameStage, std::function<void()>>> hooks_;
    std::vector<Ref<GameObject>> pendingObjectDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool silent_ = false;  // tearing down in the destructor: no game code runs any more
};

}  // namespace host
