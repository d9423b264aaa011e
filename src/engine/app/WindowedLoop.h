#pragma once

#include "engine/app/GameWindow.h"

namespace spanfall {

class Engine;

/// The windowed main loop: an SDL2 window with an OpenGL 3.3 core context (high-DPI aware,
/// resizable, F11 toggles fullscreen), the OpenGL renderer and the input system installed
/// in the engine, then frames at the engine's target frame rate (vsync, with a sleep when
/// the swap does not wait) fed with the measured frame time until the window closes.
/// Focus changes reach the components through Engine::SetFocus; closing the window is a
/// focus loss too, so what saves on leaving the game saves on closing it.
///
/// Returns the process exit status: 0 after a clean end, 1 when no window can be opened
/// (no display: one log line suggests --headless) or the screenshot cannot be written.
int RunWindowed(Engine& engine, const WindowOptions& options);

} // namespace spanfall
