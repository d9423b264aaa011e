#include "engine/app/WindowedLoop.h"

#include "engine/app/Engine.h"
#include "engine/app/PhysicsPoses.h"
#include "engine/app/WindowVisibility.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>

namespace spanfall {

namespace {

void UpdateGeometry(SDL_Window* window, SdlInput& input) {
    int pixelWidth = 0, pixelHeight = 0, pointWidth = 0, pointHeight = 0;
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window, &pointWidth, &pointHeight);
    Screen::SetSize(pixelWidth, pixelHeight);
    float scaleX = pointWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pointWidth) : 1;
    float scaleY = pointHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(pointHeight) : 1;
    input.SetWindowGeometry(pixelWidth, pixelHeight, scaleX, scaleY);
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0))
        dpi = Screen::DEFAULT_DPI * scaleX;
    Screen::SetDpi(dpi);
}

// Holds frames to `fps`: vsync on a display of about that rate already does; otherwise
// (no vsync, a faster display) sleep until the next frame's deadline. Deadlines follow
// each other exactly, so the rate does not drift below the target; after a stall they
// restart from now instead of rushing to catch up. Returns the next deadline.
Uint64 Pace(SDL_Window* window, bool vsync, int fps, Uint64 deadline) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    bool displayPaces = vsync && display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                        mode.refresh_rate > 0 && mode.refresh_rate <= fps + fps / 10;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 step = frequency / static_cast<Uint64>(fps);
    Uint64 now = SDL_GetPerformanceCounter();
    deadline += step;
    if (displayPaces || now >= deadline) {
        if (now > deadline + step)
            deadline = now;
        return deadline;
    }
    double remainingMs = static_cast<double>(deadline - now) * 1000.0 / static_cast<double>(frequency);
    if (remainingMs > 1.5)
        SDL_Delay(static_cast<Uint32>(remainingMs - 1.0));
    // The last fraction of a millisecond: SDL_Delay is too coarse for it.
    while (SDL_GetPerformanceCounter() < deadline) {
    }
    return deadline;
}

} // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
    std::string error;
    std::unique_ptr<GameWindow> w = GameWindow::Open(options, error);
    if (!w) {
        Log::Error(error);
        return 1;
    }

    SdlInput input;
    UpdateGeometry(w->handle(), input);
    Runtime& rt = engine.runtime();
    rt.headless = false;
    if (!rt.FindSystem<InputSystem>())
        rt.System<InputSystem>();
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create();
    if (!renderer) {
        Log::Error("the OpenGL renderer cannot start; run with --headless to play without a window");
        return 1;
    }
    // Texture sprites of the UI draw the renderer's GPU copies of their textures.
    GlRenderer* gl = renderer.get();
    UISystem::Current().SetTextureResolver(
        [gl](const Texture& texture) -> uint64_t { return gl->TextureName(texture); });
    ConnectPhysicsPoses(RenderSystem::Install(std::move(renderer)));

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 deadline = last;
    bool first = true;
    bool running = true;
    WindowVisibility visibility;
    while (running) {
        // Hidden, the loop sleeps until something happens instead of drawing unseen frames.
        if (visibility.hidden())
            SDL_WaitEventTimeout(nullptr, 250);
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                // Closing the window is leaving the game: components save as they do when the
                // game goes to the background.
                input.CancelAll();
                engine.SetFocus(false);
                running = false;
                break;
            case SDL_WINDOWEVENT:
                if (visibility.Update(e.window.event)) {
                    if (AudioSystem* audio = rt.FindSystem<AudioSystem>())
                        audio->device().SetPaused(visibility.hidden());
                    Log::Info(visibility.hidden() ? "window hidden: the game holds"
                                                  : "window shown: the game goes on");
                }
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    UpdateGeometry(w->handle(), input);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    engine.SetFocus(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input.CancelAll();
                    engine.SetFocus(false);
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    w->SetFullscreen(!w->fullscreen());
                    UpdateGeometry(w->handle(), input);
                }
                break;
            default:
                break;
            }
            input.Handle(e);
        }
        input.EndPolling();
        if (!running)
            break;
        if (visibility.hidden()) {
            // No frame: the time spent hidden never reaches the clock.
            last = SDL_GetPerformanceCounter();
            deadline = last;
            continue;
        }

        int fps = rt.clock.targetFrameRate > 0 ? rt.clock.targetFrameRate : 60;
        const double target = 1.0 / fps;
        double dt = first ? target : static_cast<double>(frameStart - last) / frequency;
        first = false;
        last = frameStart;
        dt = std::clamp(dt, 0.0, options.maxFrameSeconds);
        bool lastFrame = options.seconds > 0 && rt.clock.unscaledTime + dt >= options.seconds - 1e-9;
        engine.Frame(dt);
        w->Swap();
        if (lastFrame || engine.quitRequested())
            running = false;
        if (running)
            deadline = Pace(w->handle(), w->vsync(), fps, deadline);
    }

    UISystem::Current().SetTextureResolver(nullptr);
    int status = 0;
    if (!options.screenshotPath.empty()) {
        if (ScreenCapture::Capture(options.screenshotPath))
            Log::Info("screenshot written to " + options.screenshotPath);
        else
            status = 1;
    }
    return status;
}

} // namespace spanfall
