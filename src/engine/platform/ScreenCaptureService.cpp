/*
 * Forwards capture requests to one process-wide callback, and refuses them with a warning while
 * that callback is empty.
 */
#include "engine/platform/ScreenCaptureService.h"

#include "engine/platform/Log.h"

namespace spanfall {

namespace {
ScreenCaptureService::Capturer& Installed() {
    // Built on first use, so Install also works during static initialisation.
    static ScreenCaptureService::Capturer capturer;
    return capturer;
}
} // namespace

void ScreenCaptureService::Install(Capturer capturer) {
    Installed() = std::move(capturer);
}

bool ScreenCaptureService::Capture(const std::string& path) {
    if (!Installed()) {
        Log::Warning("screen capture is not available here; " + path + " not written");
        return false;
    }
    return Installed()(path);
}

} // namespace spanfall
