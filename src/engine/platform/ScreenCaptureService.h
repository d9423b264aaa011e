#pragma once

#include <functional>
#include <string>

namespace spanfall {

/// Captures the screen into a PNG file. The renderer installs the real capture; without
/// one a capture is refused with a log line.
class ScreenCaptureService {
public:
    /// Writes the last drawn frame to `path`; true when the file was written.
    using Capturer = std::function<bool(const std::string& path)>;

    static void Install(Capturer capturer);
    static bool Capture(const std::string& path);
};

} // namespace spanfall
