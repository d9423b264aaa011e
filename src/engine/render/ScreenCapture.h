#pragma once

#include <string>

namespace spanfall {

/// Screen capture to PNG for code that knows the renderer (tools, the windowed loop).
/// Game code goes through the platform's ScreenCaptureService, which the renderer serves.
class ScreenCapture {
public:
    /// Writes the last drawn frame to `path`; false with a log line when no renderer runs
    /// or the file cannot be written.
    static bool Capture(const std::string& path);
};

} // namespace spanfall
