#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/Event.h"
#include "host/Scene.h"
#include "host/fwd.h"

namespace host {

enum class LoadSceneMode { Single, Additive };

// Builds the objects of one scene and wires their references.
using SceneBuilder = std::function<void(Engine&, Scene&)>;

// Scenes by name: loads complete at the start of the next frame, unloads at its end. A single
// load replaces every scene but the persistent one; an additive load stacks one on top. The
// active scene's change is announced with the previous and the next scene, whose names stay
// readable even when the previous one is already gone.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

    // False (and an error in the log) for a name nobody registered.
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    bool UnloadScene(const std::string& name);
    bool SetActiveScene(Scene& scene);

    Scene* GetActiveScene() const { return active_; }
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;
    Scene& PersistentScene() { return *persistent_; }
    // Where new objects go: the scene being built, else the active one, else the persistent one.
    Scene& TargetScene();
    bool HasPendingLoads() const { return !pendingLoads_.empty(); }

    Event<const SceneInfo&, const SceneInfo&> activeSceneChanged;
    Event<const SceneInfo&> sceneLoaded;
    Event<const SceneInfo&> sceneUnloaded;

    // Frame steps 2 and 12.
    void FinishPendingLoads();
    void FinishPendingUnloads();
    // Tears every scene down, the persistent one last.
    void UnloadEverything();

  private:
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
    };
    void Load(const PendingLoad& load);
    void Unload(Scene& scene);
    void ChangeActive(Scene* next);

    Engine& engine_;
    int lastHandle_ = 0;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> loaded_;  // in load order
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::string> pendingUnloads_;
};

}  // namespace host
