/*
 * Runs a windowed session one caller-driven frame at a time. Opening makes the window first, then
 * the renderer that needs its context, and only then the object. Each frame drains the events,
 * steps the engine by a fixed time, swaps, and waits for a deadline carried from frame to frame.
 */
#include "engine/app/WindowedFrames.h"

#include "engine/app/Engine.h"
#include "engine/app/WindowSetup.h"
#include "engine/input/SdlInput.h"

#include <SDL.h>

namespace spanfall {

std::unique_ptr<WindowedFrames> WindowedFrames::Open(Engine& engine, const WindowOptions& options,
                                                     bool playerInput, std::string& outError) {
    std::unique_ptr<GameWindow> window = GameWindow::Open(options, outError);
    if (!window)
        return nullptr;
    engine.runtime().headless = false;
    // On failure the local `window` closes as this returns.
    if (!WindowSetup::InstallRenderer(engine.runtime())) {
        outError = "the OpenGL renderer cannot start";
        return nullptr;
    }
    return std::unique_ptr<WindowedFrames>(new WindowedFrames(engine, std::move(window), playerInput));
}

WindowedFrames::WindowedFrames(Engine& runEngine, std::unique_ptr<GameWindow> gameWindow, bool withPlayer)
    : engine(runEngine), window(std::move(gameWindow)), input(std::make_unique<SdlInput>()),
      playerInput(withPlayer) {
    WindowSetup::UpdateGeometry(window->handle(), *input);
    // The first frame is paced from here, so the time spent opening does not count as lateness.
    deadline = SDL_GetPerformanceCounter();
}

WindowedFrames::~WindowedFrames() {
    // Runs before the members are destroyed, so the UI lets go of the renderer while the window
    // still exists.
    WindowSetup::ReleaseRenderer();
}

bool WindowedFrames::Frame() {
    if (isClosed)
        return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            isClosed = true;
            if (playerInput) {
                input->CancelAll();
                engine.SetFocus(false);
            }
            // Keeps draining: the events queued behind the quit are still taken before the frame
            // is refused.
            continue;
        }
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            WindowSetup::UpdateGeometry(window->handle(), *input);
        if (!playerInput)
            continue;
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                                          e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
            bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // Held input is cancelled before the focus loss is announced, so it is already
            // released when the engine hears of it.
            if (!gained)
                input->CancelAll();
            if (onFocus)
                onFocus(gained);
            engine.SetFocus(gained);
        }
        input->Handle(e);
    }
    if (playerInput) {
        // Runs once the queue is empty, even on the closing call.
        input->EndPolling();
        // The requests of the last frame's text fields.
        input->SyncTextInput();
    }
    if (isClosed)
        return false;
    // The step ignores the time really elapsed; a slow machine plays slower instead of taking
    // different steps.
    engine.Frame(engine.settings().headlessFrameSeconds);
    window->Swap();
    int fps = engine.runtime().clock.targetFrameRate > 0 ? engine.runtime().clock.targetFrameRate : 60;
    deadline = WindowSetup::Pace(window->handle(), window->vsync(), fps, deadline);
    return true;
}

} // namespace spanfall
