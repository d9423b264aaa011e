/*
 * Connects an SDL window to the engine's screen, input, renderer and UI, and times its frames.
 * Geometry flows from SDL, corrected by the display server's answer, into Screen and the input
 * mapping. The renderer installed here is also reached by the UI through a raw pointer, so
 * installing and releasing must be paired. Pacing keeps no state of its own: the caller passes
 * each returned deadline back in.
 */
#include "engine/app/WindowSetup.h"

#include "engine/app/NativeWindowSize.h"
#include "engine/app/PhysicsPoses.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>

namespace spanfall {

void WindowSetup::UpdateGeometry(SDL_Window* window, SdlInput& input) {
    int pixelWidth = 0, pixelHeight = 0, pointWidth = 0, pointHeight = 0;
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window, &pointWidth, &pointHeight);
    // Pixels per window point: a drawable 1080 wide in a 540-point window gives 2. A zero-sized
    // window gets 1 instead of a division by zero.
    float scaleX = pointWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pointWidth) : 1;
    float scaleY = pointHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(pointHeight) : 1;
    // Laid out for the window that is there, not the one SDL asked for.
    if (int w = 0, h = 0; NativeWindowSize(window, w, h) && (w != pixelWidth || h != pixelHeight)) {
        pixelWidth = w;
        pixelHeight = h;
        // The ratio belonged to the sizes just replaced, so it goes back to one pixel per point.
        scaleX = scaleY = 1;
    }
    Screen::SetSize(pixelWidth, pixelHeight);
    input.SetWindowGeometry(pixelWidth, pixelHeight, scaleX, scaleY);
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window);
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0))
        dpi = Screen::DEFAULT_DPI * scaleX;
    Screen::SetDpi(dpi);
}

bool WindowSetup::InstallRenderer(Runtime& rt) {
    if (!rt.FindSystem<InputSystem>())
        rt.System<InputSystem>();
    std::unique_ptr<GlRenderer> renderer = GlRenderer::Create();
    if (!renderer) {
        Log::Error("the OpenGL renderer cannot start; run with --headless to play without a window");
        return false;
    }
    // Texture sprites of the UI draw the renderer's GPU copies of their textures.
    GlRenderer* gl = renderer.get();
    // The lambda keeps a raw pointer, taken before ownership moves to RenderSystem below; it is
    // valid only while that renderer lives.
    UISystem::Current().SetTextureResolver(
        [gl](const Texture& texture) -> uint64_t { return gl->TextureName(texture); });
    ConnectPhysicsPoses(RenderSystem::Install(std::move(renderer)));
    return true;
}

void WindowSetup::ReleaseRenderer() {
    UISystem::Current().SetTextureResolver(nullptr);
}

uint64_t WindowSetup::Pace(SDL_Window* window, bool vsync, int fps, uint64_t deadline) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    // The integer margin lets 60 fps accept displays up to 66 Hz; a 75 Hz one needs the timer.
    // Slower displays qualify too, as the swap already holds frames back.
    bool displayPaces = vsync && display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                        mode.refresh_rate > 0 && mode.refresh_rate <= fps + fps / 10;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // Divides by `fps`, so callers must pass a positive rate.
    const Uint64 step = frequency / static_cast<Uint64>(fps);
    Uint64 now = SDL_GetPerformanceCounter();
    deadline += step;
    if (displayPaces || now >= deadline) {
        // Lateness of up to one step is kept and made up. With a step of 16 and a deadline of 116,
        // now = 120 returns 116, while now = 140 is past 132 and restarts from 140.
        if (now > deadline + step)
            deadline = now;
        return deadline;
    }
    double remainingMs = static_cast<double>(deadline - now) * 1000.0 / static_cast<double>(frequency);
    // Sleeps about a millisecond short, since SDL_Delay may overrun: 10.4 ms left sleeps 9 and
    // spins the rest.
    if (remainingMs > 1.5)
        SDL_Delay(static_cast<Uint32>(remainingMs - 1.0));
    // The last fraction of a millisecond: SDL_Delay is too coarse for it.
    while (SDL_GetPerformanceCounter() < deadline) {
    }
    return deadline;
}

} // namespace spanfall
