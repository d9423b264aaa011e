#pragma once

#include <cstdint>

struct SDL_Window;

namespace spanfall {

class Runtime;
class SdlInput;

/// What every loop over a GameWindow shares: the window's size reaching Screen and the
/// mouse mapping, the OpenGL renderer and input installed in the runtime, and the pacing
/// that holds frames to the target rate.
struct WindowSetup {
    /// Screen size and DPI from the window's drawable, and the input's pixel mapping.
    static void UpdateGeometry(SDL_Window* window, SdlInput& input);
    /// The input system (when missing) and the OpenGL renderer, connected to the physics
    /// poses and the UI's textures; false, with a log line, when OpenGL cannot start.
    static bool InstallRenderer(Runtime& runtime);
    /// Removes what InstallRenderer gave the UI; call before the window closes.
    static void ReleaseRenderer();
    /// Holds frames to `fps`: vsync on a display of about that rate already does; otherwise
    /// sleeps until the next frame's deadline. Deadlines follow each other exactly, so the
    /// rate does not drift below the target; after a stall they restart from now instead
    /// of rushing to catch up. Returns the next deadline (SDL performance counter ticks).
    static uint64_t Pace(SDL_Window* window, bool vsync, int fps, uint64_t deadline);
};

} // namespace spanfall
