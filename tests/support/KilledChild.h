#pragma once

#include <functional>

namespace spanfall::test {

/// How a child killed in the middle of its work went.
struct KilledChild {
    /// Steps the child reported before it was killed.
    int reported = 0;
    /// True when SIGKILL ended it (false: it stopped by itself first).
    bool killed = false;
    /// Its exit status when it stopped by itself.
    int exitStatus = 0;
};

/// Forks a child that runs `work`, which must never return and writes one byte to the
/// descriptor it is given after each finished step; once `steps` have been reported (or the
/// child has died) the child is killed with SIGKILL at whatever it is doing, and reaped.
/// The child must not use what the parent holds open across the fork (a store connection).
KilledChild RunAndKill(const std::function<void(int reportFd)>& work, int steps);

} // namespace spanfall::test
