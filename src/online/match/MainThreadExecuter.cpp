/*
 * Carries work from other threads into the frame update. executeInUpdate() appends to a static
 * queue under a lock, and Update() swaps the queue out and runs the actions in the order they
 * came. As the queue is static, actions queued before Init() wait for the first update.
 */
#include "online/match/MainThreadExecuter.h"

#include <stdexcept>
#include <utility>

#include "host/Engine.h"
#include "host/GameObject.h"

host::Ref<MainThreadExecuter> MainThreadExecuter::instance;

std::vector<MainThreadExecuter::Action> MainThreadExecuter::actionQueuesUpdateFunc;
std::mutex MainThreadExecuter::actionQueuesUpdateFuncLock;
// True while the queue is empty; lets an idle frame skip the lock.
std::atomic<bool> MainThreadExecuter::noActionQueueToExecuteUpdateFunc{true};

std::vector<MainThreadExecuter::Action> MainThreadExecuter::actionQueuesLateUpdateFunc;
std::mutex MainThreadExecuter::actionQueuesLateUpdateFuncLock;
std::atomic<bool> MainThreadExecuter::noActionQueueToExecuteLateUpdateFunc{true};
std::vector<MainThreadExecuter::Action> MainThreadExecuter::actionQueuesFixedUpdateFunc;
std::mutex MainThreadExecuter::actionQueuesFixedUpdateFuncLock;
std::atomic<bool> MainThreadExecuter::noActionQueueToExecuteFixedUpdateFunc{true};

void MainThreadExecuter::Init(host::Engine& engine, bool visible) {
    if (instance || engine.QuitRequested()) {
        return;
    }
    // The host has no hidden or never-saved objects, so `visible` changes nothing here.
    (void)visible;
    auto& object = engine.CreateObject("MainThreadExecuter");
    engine.DontDestroyOnLoad(object);
    instance = &object.AddComponent<MainThreadExecuter>();
}

void MainThreadExecuter::executeInUpdate(Action action) {
    // Refused here, where the caller can see it, instead of throwing later inside Update().
    if (!action) {
        throw std::invalid_argument("action");
    }
    std::lock_guard lock(actionQueuesUpdateFuncLock);
    actionQueuesUpdateFunc.push_back(std::move(action));
    // Changed under the lock, so queued work is never left marked as empty.
    noActionQueueToExecuteUpdateFunc = false;
}

void MainThreadExecuter::Awake() {
    engine().DontDestroyOnLoad(gameObject());
}

void MainThreadExecuter::Update() {
    if (noActionQueueToExecuteUpdateFunc) {
        return;
    }
    // Must be empty before the swap, or old actions would return to the shared queue.
    actionCopiedQueueUpdateFunc.clear();
    {
        std::lock_guard lock(actionQueuesUpdateFuncLock);
        actionCopiedQueueUpdateFunc.swap(actionQueuesUpdateFunc);
        noActionQueueToExecuteUpdateFunc = true;
    }
    // Run outside the lock, so an action may queue more work; that runs next frame.
    for (auto& action : actionCopiedQueueUpdateFunc) {
        action();
    }
    // What the actions captured should not outlive the frame.
    actionCopiedQueueUpdateFunc.clear();
}
