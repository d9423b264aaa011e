#pragma once

struct SDL_Window;

namespace spanfall {

/// The window's size in pixels as the display server has it. SDL reports the size it asked
/// for: without a window manager that grants fullscreen, it reports the whole screen while
/// the window keeps its size. False when the platform cannot say (then SDL's size holds).
bool NativeWindowSize(SDL_Window* window, int& outWidth, int& outHeight);

} // namespace spanfall
