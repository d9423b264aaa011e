/*
 * Covers what a routine does at its edges: logging an exception that escapes it, and noting in its
 * promise what it waits for, which the scheduler reads later.
 */
#include "engine/time/Routine.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

#include <exception>

namespace spanfall {

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        // Rethrows the current exception to learn its type. Nothing leaves this function, so the
        // coroutine reaches its final suspend and counts as done.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a routine ended with an error: ") + e.what());
    } catch (...) {
        Log::Error("a routine ended with an unknown error");
    }
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    const Clock& clock = Runtime::Current().clock;
    p.kind = kind;
    // The scheduler compares this with the current frame to hold the wait until a later one.
    p.waitFrame = clock.frameCount;
    p.condition = std::move(condition);
    if (kind == WaitKind::ScaledSeconds)
        p.until = clock.time + seconds;
    else if (kind == WaitKind::RealSeconds)
        p.until = clock.unscaledTime + seconds;
}
} // namespace detail

} // namespace spanfall
