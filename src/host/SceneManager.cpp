/*
 * Loads and unloads scenes by name in two stages. LoadScene and UnloadScene only check the name
 * and queue the request; FinishPendingLoads and FinishPendingUnloads do the work later, so a scene
 * is not destroyed under the code that asked. A registered builder fills each scene, and events
 * tell listeners with a SceneInfo copy. The persistent scene stays out of the loaded list and so
 * outlives single loads.
 */
#include "host/SceneManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "host/Engine.h"
#include "host/GameObject.h"

namespace host {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", ++lastHandle_)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        spdlog::error("cannot load scene \"{}\": no scene of that name is registered", name);
        return false;
    }
    pendingLoads_.push_back({name, mode});
    return true;
}

bool SceneManager::UnloadScene(const std::string& name) {
    if (!GetSceneByName(name)) {
        spdlog::warn("cannot unload scene \"{}\": it is not loaded", name);
        return false;
    }
    pendingUnloads_.push_back(name);
    return true;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    const bool loaded = std::any_of(loaded_.begin(), loaded_.end(),
                                    [&](const auto& s) { return s.get() == &scene; });
    if (!loaded)
        return false;
    if (active_ != &scene)
        ChangeActive(&scene);
    return true;
}

// Several loaded scenes can share a name; the one loaded first is returned.
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : loaded_) {
        if (s->Name() == name)
            return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& s : loaded_)
        scenes.push_back(s.get());
    return scenes;
}

// The scene being built comes before the active one, so a scene loaded beside others is the target
// while its builder runs.
Scene& SceneManager::TargetScene() {
    if (building_)
        return *building_;
    if (active_)
        return *active_;
    return *persistent_;
}

void SceneManager::ChangeActive(Scene* next) {
    const SceneInfo previous = active_ ? active_->Info() : SceneInfo{};
    active_ = next;
    activeSceneChanged.Raise(previous, next ? next->Info() : SceneInfo{});
}

void SceneManager::FinishPendingLoads() {
    std::vector<PendingLoad> loads;
    // Swapped out first, so loads requested by builders or listeners wait for the next call
    // instead of changing the list being walked.
    loads.swap(pendingLoads_);
    for (const auto& load : loads)
        Load(load);
}

void SceneManager::Load(const PendingLoad& load) {
    // Copied now, because a single load destroys the active scene before the event is raised.
    const SceneInfo previous = active_ ? active_->Info() : SceneInfo{};
    if (load.mode == LoadSceneMode::Single) {
        // Cleared before unloading so that it does not point at a destroyed scene.
        active_ = nullptr;
        while (!loaded_.empty())
            Unload(*loaded_.back());
    }
    loaded_.push_back(std::make_unique<Scene>(load.name, ++lastHandle_));
    Scene& scene = *loaded_.back();
    if (load.mode == LoadSceneMode::Single)
        active_ = &scene;

    building_ = &scene;
    engine_.Registry().BeginConstruction();
    builders_.at(load.name)(engine_, scene);
    engine_.Registry().EndConstruction();  // Awake and OnEnable of what was built
    building_ = nullptr;

    if (load.mode == LoadSceneMode::Single)
        activeSceneChanged.Raise(previous, scene.Info());
    sceneLoaded.Raise(scene.Info());
}

void SceneManager::FinishPendingUnloads() {
    std::vector<std::string> names;
    names.swap(pendingUnloads_);
    for (const auto& name : names) {
        // Looked up again, since the scene may be gone by now, for example when it was queued
        // twice.
        Scene* scene = GetSceneByName(name);
        if (!scene)
            continue;
        const bool wasActive = scene == active_;
        const SceneInfo gone = scene->Info();
        Unload(*scene);
        // The most recently loaded remaining scene takes over.
        if (wasActive) {
            active_ = loaded_.empty() ? nullptr : loaded_.back().get();
            activeSceneChanged.Raise(gone, active_ ? active_->Info() : SceneInfo{});
        }
    }
}

void SceneManager::Unload(Scene& scene) {
    const SceneInfo info = scene.Info();
    // Newest root first; the loop relies on DestroyImmediate taking the root out of the list.
    while (!scene.roots_.empty())
        engine_.DestroyImmediate(*scene.roots_.back());
    std::erase_if(loaded_, [&](const auto& s) { return s.get() == &scene; });
    sceneUnloaded.Raise(info);
}

// Drops queued requests and raises no active scene change; the persistent scene is emptied but
// kept.
void SceneManager::UnloadEverything() {
    active_ = nullptr;
    pendingLoads_.clear();
    pendingUnloads_.clear();
    while (!loaded_.empty())
        Unload(*loaded_.back());
    while (!persistent_->roots_.empty())
        engine_.DestroyImmediate(*persistent_->roots_.back());
}

}  // namespace host
