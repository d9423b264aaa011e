#pragma once

#include <string>

namespace spanfall {

class Engine;

/// Headless runs: the same engine with the null renderer and injected input, fixed frame
/// time, as fast as the CPU allows.
class HeadlessLoop {
public:
    /// Installs the null renderer and the input system (those not yet installed).
    static void Install(Engine& engine);
    /// Installs, runs `seconds` of frames, writes the last frame to `screenshotPath` when
    /// it is not empty; returns the exit status (1 when the screenshot fails).
    static int Run(Engine& engine, double seconds, const std::string& screenshotPath = "");
};

} // namespace spanfall
