#pragma once

#include <string>
#include <vector>

namespace spanfall {

/// Starts programs from an argument vector (never through a shell, so no argument is ever
/// read as a command) and waits for them.
struct ChildProcess {
    /// Runs `argv[0]`, found on PATH, with the rest as its arguments; its output is dropped.
    /// The exit status, or -1 when it could not start or did not exit normally.
    static int Run(const std::vector<std::string>& argv);
    /// The full path of `program` on PATH, or empty.
    static std::string Find(const std::string& program);
};

} // namespace spanfall
