/*
 * Runs the game frame by frame and fixes the order in which input, component hooks, routines,
 * tweens, drawing and destruction happen. Tick sets the times first, since later steps read them,
 * and flushes destroys near the end, so objects destroyed during a frame stay in place until then.
 * Destroy only queues; FlushDestroys and the teardown methods do the work while the objects are
 * still whole. Other subsystems join in through stage hooks and events.
 */
#include "host/Engine.h"

#include <spdlog/spdlog.h>

#include "host/Clock.h"
#include "host/Collider.h"
#include "host/Component.h"
#include "host/GameObject.h"
#include "host/Platform.h"

namespace host {

Engine::Engine(Platform& platform, Clock& clock, std::uint64_t seed)
    : platform_(platform), clock_(clock), random_(seed) {}

Engine::~Engine() {
    // Quit handling ran in Shutdown (or never, when a test simply ends): from here on the
    // objects are freed without calling into game code, whose own state may already be gone.
    hooks_.clear();
    routines_.StopEverything();
    // Makes DestroyImmediate skip OnDisable, OnDestroy and objectDestroying, so it has to be set
    // before the scenes are unloaded.
    silent_ = true;
    shutDown_ = true;
    scenes_.UnloadEverything();
}

// One frame, in the order every gameplay rule relies on.
void Engine::Tick(double unscaledDeltaSeconds) {
    BeginFrame(unscaledDeltaSeconds);
    PollPlatform();                 // 1. pointer, back key, focus, pause, quit, text
    scenes_.FinishPendingLoads();   // 2. loads requested last frame; Awake / OnEnable
    registry_.RunStarts();          // 3. Start of what became active
    input_.DeliverPointerEvents();  // 4. pointer press and release to subscribers
    registry_.RunUpdates();         // 5. Update, in creation order
    scheduler_.RunDue();            // 6. due delayed calls, then waiting routines
    routines_.ResumeWaiting();
    RunStage(FrameStage::Tweens);  // 7. tweens, game time then real time
    registry_.RunLateUpdates();    // 8. LateUpdate
    triggers_.DetectContacts();    // 9. contact begin and end
    platform_.Draw(*this);         // 10. world, then canvases
    RunStage(FrameStage::Draw);
    routines_.ResumeEndOfFrame();  // 11. routines waiting for the end of the frame
    FlushDestroys();               // 12. deferred destroys and unloads; commit the store
    scenes_.FinishPendingUnloads();
    RunStage(FrameStage::EndOfFrame);
    // Left to the end because it moves components to new slots, which would upset a registry pass
    // still under way.
    registry_.Compact();
}

void Engine::BeginFrame(double unscaledDeltaSeconds) {
    time.frameCount += 1;
    time.unscaledDeltaTime = static_cast<float>(unscaledDeltaSeconds);
    // A 0.02 second frame at a time scale of 0.5 adds 0.01 to game time and 0.02 to unscaled time;
    // a scale of 0 halts game time alone.
    time.deltaTime = time.unscaledDeltaTime * time.timeScale;
    time.unscaledTime += unscaledDeltaSeconds;
    time.time += time.deltaTime;
    clock_.Advance(unscaledDeltaSeconds);
}

void Engine::PollPlatform() {
    const PlatformEvents events = platform_.Poll();
    polled.Raise(events);
    input_.BeginFrame(events);
    if (events.focus) {
        const bool hasFocus = *events.focus;
        registry_.ForEachLive([&](Component& c) { c.OnApplicationFocus(hasFocus); });
        focusChanged.Raise(hasFocus);
    }
    if (events.pause) {
        const bool paused = *events.pause;
        registry_.ForEachLive([&](Component& c) { c.OnApplicationPause(paused); });
        pauseChanged.Raise(paused);
    }
    if (events.quit)
        quitRequested_ = true;
    RunStage(FrameStage::Poll);
}

void Engine::AddStageHook(FrameStage stage, std::function<void()> hook) {
    hooks_.emplace_back(stage, std::move(hook));
}

void Engine::RunStage(FrameStage stage) {
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].first == stage)
            hooks_[i].second();
    }
}

GameObject& Engine::CreateObject(const std::string& name, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : scenes_.TargetScene();
    auto owned = std::make_unique<GameObject>(*this, scene, name);
    GameObject& object = *owned;
    if (parent) {
        // Moving the unique_ptr changes the owner, not the object's address, so the reference
        // taken above stays valid.
        parent->children_.push_back(std::move(owned));
        object.parent_ = parent;
    } else {
        scene.AddRoot(std::move(owned));
    }
    return object;
}

GameObject& Engine::Instantiate(const Prefab& prefab, GameObject* parent) {
    // Components the builder adds stay asleep until the depth is back at 0. If build instantiates
    // another prefab, the depth goes to 2 and back to 1, and the outer EndConstruction wakes both
    // trees.
    registry_.BeginConstruction();
    GameObject& root = CreateObject(prefab.name, parent);
    if (prefab.build)
        prefab.build(root);
    registry_.EndConstruction();
    return root;
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyRequested_)
        return;
    object.destroyRequested_ = true;
    pendingObjectDestroys_.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyRequested_)
        return;
    component.destroyRequested_ = true;
    pendingComponentDestroys_.emplace_back(&component);
}

void Engine::FlushDestroys() {
    // OnDisable and OnDestroy may ask for more destroys, so this repeats until both queues stay
    // empty. Swapping each queue out first lets those requests go into a fresh vector.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(pendingComponentDestroys_);
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                TearDownComponent(*c);
                auto& list = c->gameObject().components_;
                std::erase_if(list, [&](const auto& owned) { return owned.get() == c; });
            }
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(pendingObjectDestroys_);
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get())
                DestroyImmediate(*o);
        }
    }
}

void Engine::TearDownComponent(Component& c) {
    registry_.Deactivate(c);
    if (c.awoken_)
        c.OnDestroy();
    ForgetComponent(c);
}

// Disables the whole tree before CallOnDestroy visits it: for a parent P with a child Q, the hooks
// run OnDisable on P, OnDisable on Q, OnDestroy on P, OnDestroy on Q.
void Engine::TearDown(GameObject& object) {
    for (auto& c : object.components_)
        registry_.Deactivate(*c);
    for (auto& child : object.children_)
        TearDown(*child);
}

void Engine::CallOnDestroy(GameObject& object) {
    for (auto& c : object.components_) {
        if (c->awoken_)
            c->OnDestroy();
    }
    for (auto& child : object.children_)
        CallOnDestroy(*child);
}

void Engine::DestroyImmediate(GameObject& object) {
    // Turns a Destroy call made on this object by its own hooks into nothing.
    object.destroyRequested_ = true;
    if (!silent_) {
        TearDown(object);
        CallOnDestroy(object);
        objectDestroying.Raise(object);
    }
    // Taken out of its parent's or scene's list first, so that list no longer holds the object
    // while its destructor runs.
    std::unique_ptr<GameObject> owned =
        object.parent_ ? object.parent_->DetachChild(object) : object.scene_->TakeRoot(object);
    owned.reset();  // the destructor forgets every component of the tree
}

void Engine::ForgetComponent(Component& c) {
    registry_.Forget(c);
    routines_.StopAll(&c);
    scheduler_.Cancel(&c);
    // The component must still be a complete Collider here; once its derived part is destroyed the
    // cast would give null and Remove would be skipped.
    if (auto* collider = dynamic_cast<Collider*>(&c))
        triggers_.Remove(*collider);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    Scene& persistent = scenes_.PersistentScene();
    if (&root->scene() == &persistent)
        return;
    std::unique_ptr<GameObject> owned = root->scene_->TakeRoot(*root);
    if (!owned)
        return;
    root->MoveToScene(persistent);
    persistent.AddRoot(std::move(owned));
}

void Engine::OnActivationChanged(GameObject& object, bool nowActive) {
    for (auto& c : object.components_) {
        if (nowActive) {
            registry_.Activate(*c);
        } else {
            registry_.Deactivate(*c);
            // Deactivating an object ends its components' routines, whereas SetEnabled(false)
            // reaches just the registry's Deactivate, which does not stop them. Neither path
            // cancels delayed calls.
            routines_.StopAll(c.get());
        }
    }
}

template <typename Match>
void Engine::Collect(const Match& match, std::vector<GameObject*>& out, bool firstOnly) const {
    std::function<bool(GameObject&)> visit = [&](GameObject& o) {
        // An object switched off hides its whole subtree from the search, even children whose own
        // flag is on. Returning true unwinds the recursion after the first match.
        if (!o.ActiveSelf())
            return false;
        if (match(o)) {
            out.push_back(&o);
            if (firstOnly)
                return true;
        }
        for (std::size_t i = 0; i < o.ChildCount(); ++i) {
            if (visit(o.GetChild(i)))
                return true;
        }
        return false;
    };
    auto& scenes = const_cast<SceneManager&>(scenes_);
    std::vector<Scene*> all = scenes.LoadedScenes();
    // Added last, so a match in a loaded scene is found before a persistent one.
    all.push_back(&scenes.PersistentScene());
    for (Scene* s : all) {
        for (const auto& root : s->Roots()) {
            if (visit(*root))
                return;
        }
    }
}

GameObject* Engine::Find(const std::string& name) const {
    std::vector<GameObject*> found;
    Collect([&](GameObject& o) { return o.name == name; }, found, true);
    return found.empty() ? nullptr : found.front();
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    Collect([&](GameObject& o) { return o.tag == tag; }, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    Collect([&](GameObject& o) { return o.tag == tag; }, found, false);
    return found;
}

void Engine::Shutdown() {
    if (shutDown_)
        return;
    // Set before the hooks so that a Shutdown call from one of them returns at once. Quit messages
    // go out before the scenes unload, while the objects still exist.
    shutDown_ = true;
    registry_.ForEachLive([](Component& c) { c.OnApplicationQuit(); });
    quitting.Raise();
    scenes_.UnloadEverything();
}

}  // namespace host
