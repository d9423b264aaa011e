#pragma once

#include "engine/app/GameWindow.h"

#include <functional>
#include <memory>
#include <string>

namespace spanfall {

class Engine;
class SdlInput;

/// A window whose frames the caller runs one at a time, each with the fixed frame time of
/// headless runs and held to real time: a scripted session watched as it plays, or a
/// recorded one, steps exactly as the same session headless. With `playerInput` the
/// window's mouse, fingers, keys and focus reach the game; without, only closing the window
/// does (a script plays alone).
class WindowedFrames {
public:
    /// Null, with `outError` set to one line, when no window or renderer can be made.
    static std::unique_ptr<WindowedFrames> Open(Engine& engine, const WindowOptions& options,
                                                bool playerInput, std::string& outError);
    ~WindowedFrames();
    WindowedFrames(const WindowedFrames&) = delete;
    WindowedFrames& operator=(const WindowedFrames&) = delete;

    /// Takes the window's events, runs one frame, shows it and waits until its time has
    /// come; false, without a frame, once the window is closed.
    bool Frame();
    bool closed() const { return isClosed; }

    /// Told of each focus change handed to the game, before the frame it comes with.
    std::function<void(bool hasFocus)> onFocus;

private:
    WindowedFrames(Engine& engine, std::unique_ptr<GameWindow> window, bool playerInput);

    Engine& engine;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<SdlInput> input;
    bool playerInput;
    bool isClosed = false;
    uint64_t deadline = 0;
};

} // namespace spanfall
