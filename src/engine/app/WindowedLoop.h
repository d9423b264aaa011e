#pragma once

#include <string>

namespace spanfall {

class Engine;

struct WindowOptions {
    /// The window's size in screen coordinates (portrait by default).
    int width = 540;
    int height = 960;
    std::string title = "Spanfall";
    bool fullscreen = false;
    bool vsync = true;
    /// Run this many seconds of game time, then return; 0 runs until the window closes or
    /// the game calls Engine::Quit.
    double seconds = 0;
    /// When set, the last frame is written here as PNG before returning.
    std::string screenshotPath;
    /// A longer frame (a stall, a dragged window) counts as this long, so the fixed steps
    /// catch up without a burst.
    double maxFrameSeconds = 0.1;
};

/// The windowed main loop: an SDL2 window with an OpenGL 3.3 core context (high-DPI aware,
/// resizable, F11 toggles fullscreen), the OpenGL renderer and the input system installed
/// in the engine, then frames at the engine's target frame rate (vsync, with a sleep when
/// the swap does not wait) fed with the measured frame time until the window closes.
/// Focus changes reach the components through Engine::SetFocus.
///
/// Returns the process exit status: 0 after a clean end, 1 when no window can be opened
/// (no display: one log line suggests --headless) or the screenshot cannot be written.
int RunWindowed(Engine& engine, const WindowOptions& options);

} // namespace spanfall
