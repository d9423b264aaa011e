/*
 * Folds window events into one hidden flag and reports only real changes of it.
 */
#include "engine/app/WindowVisibility.h"

#include <SDL.h>

namespace spanfall {

bool WindowVisibility::Update(uint8_t windowEvent) {
    bool was = isHidden;
    switch (windowEvent) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        isHidden = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        isHidden = false;
        break;
    default:
        break;
    }
    // Minimized followed by hidden returns true once, so callers do not react twice.
    return isHidden != was;
}

} // namespace spanfall
