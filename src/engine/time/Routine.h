#pragma once

#include "engine/time/Coroutine.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace spanfall {

using RoutineId = uint64_t;

/// What a suspended routine is waiting for. A wait never completes in the frame in which
/// it began, except WaitEndOfFrame, which completes after that frame's render.
enum class WaitKind { NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Condition };

/// A routine: a C++20 coroutine that a component starts with StartRoutine and that waits
/// on the game clock with `co_await`. Move-only; it owns its coroutine frame until started.
class Routine {
public:
    struct promise_type {
        WaitKind kind = WaitKind::NextFrame;
        double until = 0;
        uint64_t waitFrame = 0;
        std::function<bool()> condition;
        bool failed = false;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    /// Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    void Destroy() {
        if (handle)
            handle.destroy();
        handle = {};
    }
    Handle handle;
};

namespace detail {
/// Records the wait in the routine's promise; the scheduler resumes it when satisfied.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

/// Waits `seconds` of scaled game time (frozen while the time scale is 0).
inline detail::WaitAwaiter WaitSeconds(float seconds) {
    return {WaitKind::ScaledSeconds, seconds, {}};
}
/// Waits `seconds` of real time since start-up (runs on while the game is paused).
inline detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
/// Waits until the current frame has been rendered.
inline detail::WaitAwaiter WaitEndOfFrame() {
    return {WaitKind::EndOfFrame, 0, {}};
}
/// Waits for the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0, {}};
}
/// Waits until `condition` is true, checked once per frame from the next frame on.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Condition, 0, std::move(condition)};
}

} // namespace spanfall
