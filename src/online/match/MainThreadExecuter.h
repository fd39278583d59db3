#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "host/Component.h"
#include "host/Object.h"
#include "host/fwd.h"

// The hand-over point from other threads to the main thread: work queued from anywhere runs
// in the next frame's Update, in the order it was queued.
class MainThreadExecuter : public host::Component {
  public:
    using Action = std::function<void()>;

    static host::Ref<MainThreadExecuter> instance;

    // Work for the frame phase; guarded by its lock.
    static std::vector<Action> actionQueuesUpdateFunc;
    static std::mutex actionQueuesUpdateFuncLock;
    // True when the list is known to be empty; read without the lock, written under it.
    static std::atomic<bool> noActionQueueToExecuteUpdateFunc;

    // The same shape for the late-frame and fixed-step phases; nothing queues there yet.
    static std::vector<Action> actionQueuesLateUpdateFunc;
    static std::mutex actionQueuesLateUpdateFuncLock;
    static std::atomic<bool> noActionQueueToExecuteLateUpdateFunc;
    static std::vector<Action> actionQueuesFixedUpdateFunc;
    static std::mutex actionQueuesFixedUpdateFuncLock;
    static std::atomic<bool> noActionQueueToExecuteFixedUpdateFunc;

    // Creates the one executer object while the application runs; `visible` keeps it listed.
    static void Init(host::Engine& engine, bool visible);
    // Any thread. Throws std::invalid_argument naming "action" when it is empty.
    static void executeInUpdate(Action action);

    void Awake() override;
    void Update() override;

  private:
    std::vector<Action> actionCopiedQueueUpdateFunc;
};
