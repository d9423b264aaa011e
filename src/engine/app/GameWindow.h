#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace spanfall {

struct WindowOptions {
    /// The window's size in screen coordinates (portrait by default).
    int width = 540;
    int height = 960;
    std::string title = "Spanfall";
    /// A PNG shown as the window's icon; empty keeps the desktop's default.
    std::string iconPath;
    bool fullscreen = false;
    bool vsync = true;
    /// Run this many seconds of game time, then return: the engine's unscaled clock (the
    /// sum of the clamped frame times it was given), so a paused game still ends. 0 runs
    /// until the window closes or the game calls Engine::Quit.
    double seconds = 0;
    /// When set, the last frame is written here as PNG before returning.
    std::string screenshotPath;
    /// A longer frame (a stall, a dragged window) counts as this long, so the fixed steps
    /// catch up without a burst.
    double maxFrameSeconds = 0.1;
};

/// An SDL2 window (resizable, high-DPI aware) with an OpenGL 3.3 core context that is
/// current on the main thread and published through GpuContext while the window lives.
/// Closing it releases the GPU users first (GpuContext::Release), then the context.
class GameWindow {
public:
    /// Null with `outError` set to one line (suggesting --headless) when there is no
    /// display or the context cannot be made.
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& outError);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* handle() const { return window; }
    /// The swap waits for the display.
    bool vsync() const { return swapWaits; }
    void Swap();
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return isFullscreen; }

private:
    GameWindow() = default;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoUp = false;
    bool swapWaits = false;
    bool isFullscreen = false;
};

} // namespace spanfall
