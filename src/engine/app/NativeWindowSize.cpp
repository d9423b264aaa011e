/*
 * Asks the X server directly for a window's size on X11 builds; in other builds it reports failure
 * and leaves the outputs alone.
 */
#include "engine/app/NativeWindowSize.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SPANFALL_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace spanfall {

bool NativeWindowSize(SDL_Window* window, int& outWidth, int& outHeight) {
#if defined(SPANFALL_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return false;
    outWidth = attributes.width;
    outHeight = attributes.height;
    // A zero side counts as unknown, even though the outputs are already written.
    return outWidth > 0 && outHeight > 0;
#else
    (void)window;
    (void)outWidth;
    (void)outHeight;
    return false;
#endif
}

} // namespace spanfall
