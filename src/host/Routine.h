#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace host {

class RoutineRunner;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Predicate, Child };
    Kind kind = Kind::None;
    std::int64_t sinceFrame = 0;  // never resumes in the frame it started waiting
    double until = 0;             // target game or real time
    std::function<bool()> predicate;
    std::uint64_t child = 0;
};

// Identifies a started routine, for stopping it; 0 is no routine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// A routine: a C++20 coroutine owned by a component and resumed by the engine. Write a function
// that returns `Routine` and `co_await`s NextFrame, WaitSeconds, WaitRealSeconds, EndOfFrame,
// WaitUntil or another Routine; start it with `Component::StartCoroutine`.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        RoutineRunner* runner = nullptr;
        std::uint64_t id = 0;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the runner.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child of the awaiting one, which resumes when it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

  private:
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this)};
}

namespace detail {
inline RoutineWait MakeWait(RoutineWait::Kind kind) {
    RoutineWait wait;
    wait.kind = kind;
    return wait;
}
// Records the wait on the suspending routine's promise; the runner fills in the timing.
bool SuspendOn(Routine::Handle routine, RoutineWait wait);
}  // namespace detail

// Resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        return detail::SuspendOn(h, detail::MakeWait(RoutineWait::Kind::NextFrame));
    }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of game time have passed (never in the same frame).
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        RoutineWait w = detail::MakeWait(RoutineWait::Kind::GameSeconds);
        w.until = seconds;
        return detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Resume once this many seconds of real time have passed; runs on while the time scale is 0.
struct WaitRealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        RoutineWait w = detail::MakeWait(RoutineWait::Kind::RealSeconds);
        w.until = seconds;
        return detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

// Resume after this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        return detail::SuspendOn(h, detail::MakeWait(RoutineWait::Kind::EndOfFrame));
    }
    void await_resume() const noexcept {}
};

// Resume in the first later frame in which the predicate holds. GCC 12 may destroy the captures
// of a lambda written inside the co_await expression twice; capture references or plain values
// there, or build the WaitUntil as a named local first when the lambda owns non-trivial state.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const {
        RoutineWait w = detail::MakeWait(RoutineWait::Kind::Predicate);
        w.predicate = predicate;
        return detail::SuspendOn(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

}  // namespace host
