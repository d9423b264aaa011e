#include "engine/app/WindowedLoop.h"

#include "engine/app/Engine.h"
#include "engine/app/WindowSetup.h"
#include "engine/app/WindowVisibility.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Log.h"
#include "engine/render/ScreenCapture.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <memory>

namespace spanfall {

namespace {

// What the frame loop keeps between frames. In the browser it lives as long as the page.
struct LoopState {
    LoopState(Engine& e, const WindowOptions& o, std::unique_ptr<GameWindow> w)
        : engine(e), options(o), window(std::move(w)) {}
    Engine& engine;
    WindowOptions options;
    std::unique_ptr<GameWindow> window;
    SdlInput input;
    WindowVisibility visibility;
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 deadline = last;
    bool first = true;
};

// Pumps the events, then runs one frame unless the window is hidden. False once the loop
// should end (the window closed, the seconds asked for ran out, the game quit).
bool PumpAndFrame(LoopState& s) {
    Runtime& rt = s.engine.runtime();
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Closing the window is leaving the game: components save as they do when the
            // game goes to the background.
            s.input.CancelAll();
            s.engine.SetFocus(false);
            running = false;
            break;
        case SDL_WINDOWEVENT:
            if (s.visibility.Update(e.window.event)) {
                if (AudioSystem* audio = rt.FindSystem<AudioSystem>())
                    audio->device().SetPaused(s.visibility.hidden());
                Log::Info(s.visibility.hidden() ? "window hidden: the game holds"
                                                : "window shown: the game goes on");
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                WindowSetup::UpdateGeometry(s.window->handle(), s.input);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                s.engine.SetFocus(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                s.input.CancelAll();
                s.engine.SetFocus(false);
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                s.window->SetFullscreen(!s.window->fullscreen());
                WindowSetup::UpdateGeometry(s.window->handle(), s.input);
            }
            break;
        default:
            break;
        }
        s.input.Handle(e);
    }
    s.input.EndPolling();
    // The requests of the last frame's text fields.
    s.input.SyncTextInput();
    if (!running)
        return false;
    if (s.visibility.hidden()) {
        // No frame: the time spent hidden never reaches the clock.
        s.last = SDL_GetPerformanceCounter();
        s.deadline = s.last;
        return true;
    }

    int fps = rt.clock.targetFrameRate > 0 ? rt.clock.targetFrameRate : 60;
    const double target = 1.0 / fps;
    double dt = s.first ? target : static_cast<double>(frameStart - s.last) / s.frequency;
    s.first = false;
    s.last = frameStart;
    dt = std::clamp(dt, 0.0, s.options.maxFrameSeconds);
    bool lastFrame = s.options.seconds > 0 && rt.clock.unscaledTime + dt >= s.options.seconds - 1e-9;
    s.engine.Frame(dt);
    s.window->Swap();
    return !lastFrame && !s.engine.quitRequested();
}

#if defined(__EMSCRIPTEN__)
void BrowserFrame(void* state) {
    if (!PumpAndFrame(*static_cast<LoopState*>(state)))
        emscripten_cancel_main_loop();
}

// A hidden page runs no frames, so the game hears of it here, at once, rather than from a
// queued window event in a frame that would come only when the page shows again: what it
// saves on leaving is saved before the page may be closed.
EM_BOOL BrowserVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* state) {
    LoopState& s = *static_cast<LoopState*>(state);
    if (event->hidden) {
        s.input.CancelAll();
        s.engine.SetFocus(false);
    } else {
        s.engine.SetFocus(true);
    }
    return EM_FALSE;
}

const char* BrowserUnload(int, const void*, void* state) {
    LoopState& s = *static_cast<LoopState*>(state);
    s.input.CancelAll();
    s.engine.SetFocus(false);
    return nullptr;
}
#endif

} // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
    std::string error;
    std::unique_ptr<GameWindow> w = GameWindow::Open(options, error);
    if (!w) {
        Log::Error(error);
        return 1;
    }
    // On the heap: in the browser the loop outlives this call's stack frame.
    auto state = std::make_unique<LoopState>(engine, options, std::move(w));
    WindowSetup::UpdateGeometry(state->window->handle(), state->input);
    engine.runtime().headless = false;
    if (!WindowSetup::InstallRenderer(engine.runtime()))
        return 1;

#if defined(__EMSCRIPTEN__)
    // The browser calls each frame from its own loop (at the display's rate), so the page
    // never blocks; this call does not return, and the state lives as long as the page.
    LoopState* page = state.release();
    emscripten_set_visibilitychange_callback(page, EM_FALSE, BrowserVisibility);
    emscripten_set_beforeunload_callback(page, BrowserUnload);
    emscripten_set_main_loop_arg(BrowserFrame, page, 0, 1);
    return 0;
#else
    while (true) {
        // Hidden, the loop sleeps until something happens instead of drawing unseen frames.
        if (state->visibility.hidden())
            SDL_WaitEventTimeout(nullptr, 250);
        if (!PumpAndFrame(*state))
            break;
        if (!state->visibility.hidden()) {
            int fps =
                engine.runtime().clock.targetFrameRate > 0 ? engine.runtime().clock.targetFrameRate : 60;
            state->deadline =
                WindowSetup::Pace(state->window->handle(), state->window->vsync(), fps, state->deadline);
        }
    }

    WindowSetup::ReleaseRenderer();
    int status = 0;
    if (!options.screenshotPath.empty()) {
        if (ScreenCapture::Capture(options.screenshotPath))
            Log::Info("screenshot written to " + options.screenshotPath);
        else
            status = 1;
    }
    return status;
#endif
}

} // namespace spanfall
