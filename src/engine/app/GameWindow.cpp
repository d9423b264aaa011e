/*
 * Opens an SDL window with an OpenGL context, on the desktop or in a browser page, and closes it
 * again. Opening goes in stages, from the display check through the video subsystem and window to
 * the context, and each stage needs the one before. A stage that fails fills the error text and
 * returns null, and the destructor then undoes just the stages that were reached. The finished
 * window hands its context to GpuContext, which is released before the context is deleted.
 */
#include "engine/app/GameWindow.h"

#include "engine/platform/Log.h"
#include "engine/render/GpuContext.h"

#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>

namespace spanfall {

namespace {

const char* NO_DISPLAY_HINT = "; run with --headless to play without a window";

bool HasDisplay() {
#if defined(__EMSCRIPTEN__)
    // The page's canvas.
    return true;
#else
    // A variable that is set but empty counts as not set. SDL_VIDEODRIVER is accepted too, as it
    // can select a driver that needs no display server.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#endif
}

#if !defined(__EMSCRIPTEN__)
// A missing or unreadable icon leaves the desktop's default one: worth a line, not a failure.
void SetIcon(SDL_Window* window, const std::string& path) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is what the 32 bits and the row
    // length of width * 4 below rely on.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Warning("window icon " + path + ": " + stbi_failure_reason());
        return;
    }
    // The surface borrows these pixels without copying them, so they are freed only after the
    // surface is gone.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(pixels);
}
#endif

} // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& outError) {
    if (!HasDisplay()) {
        outError = std::string("no display available (DISPLAY is not set)") + NO_DISPLAY_HINT;
        return nullptr;
    }
    // Owned from the start, so every early return below runs the destructor on the partly built
    // window.
    std::unique_ptr<GameWindow> w(new GameWindow());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        outError = std::string("cannot open the display: ") + SDL_GetError() + NO_DISPLAY_HINT;
        return nullptr;
    }
    // Set only after the subsystem came up, so that a failed start is not matched by a quit in the
    // destructor.
    w->videoUp = true;
    // The first click on an unfocused window is a touch too; the mouse never fakes finger
    // events (SdlInput maps it itself), while fingers' fake mouse events are ignored there.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#if defined(__EMSCRIPTEN__)
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // SDL reads the GL attributes when it creates the window and the context, so they all have to
    // be set before those calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = options.width, height = options.height;
#if defined(__EMSCRIPTEN__)
    // The page's whole view (a resizable window follows it from then on); the canvas holds
    // its size times the device pixel ratio.
    width = EM_ASM_INT({ return window.innerWidth; });
    height = EM_ASM_INT({ return window.innerHeight; });
#endif
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->isFullscreen = options.fullscreen;
    // Sizes of zero or less are raised to one pixel.
    w->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(1, width), std::max(1, height), flags);
    if (!w->window) {
        outError = std::string("cannot open a window: ") + SDL_GetError() + NO_DISPLAY_HINT;
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window, 180, 320);
#if !defined(__EMSCRIPTEN__)
    // A page shows its own icon.
    if (!options.iconPath.empty())
        SetIcon(w->window, options.iconPath);
#endif
    w->context = SDL_GL_CreateContext(w->window);
    if (!w->context) {
        outError =
            std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError() + NO_DISPLAY_HINT;
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window, w->context);
    // True only if vsync was asked for and the driver accepted the interval; a refusal is not an
    // error and the window still opens.
    w->swapWaits = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync)
        SDL_GL_SetSwapInterval(0);
    GpuContext::Set(w->window, w->context);
    return w;
}

// Teardown runs in reverse order of opening: GpuContext lets go while the context still exists,
// then the context, its window and the video subsystem follow. Each check skips a stage that Open
// never reached.
GameWindow::~GameWindow() {
    if (context) {
        GpuContext::Release();
        SDL_GL_DeleteContext(context);
    }
    if (window)
        SDL_DestroyWindow(window);
    if (videoUp)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::Swap() {
    SDL_GL_SwapWindow(window);
}

void GameWindow::SetFullscreen(bool fullscreen) {
    // The flag changes only when SDL reports success, so after a refused switch it still tells the
    // mode the window is in. Zero flags mean windowed.
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        isFullscreen = fullscreen;
}

} // namespace spanfall
