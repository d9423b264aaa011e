/*
 * Forwards a capture request to the running renderer and returns its result, or warns and returns
 * false without one.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"

namespace spanfall {

bool ScreenCapture::Capture(const std::string& path) {
    RenderSystem* renderer = RenderSystem::Current();
    if (!renderer) {
        Log::Warning("ScreenCapture: no renderer is running; " + path + " not written");
        return false;
    }
    return renderer->Capture(path);
}

} // namespace spanfall
