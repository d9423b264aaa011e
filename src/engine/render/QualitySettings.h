#pragma once

namespace spanfall {

/// The rendering quality level, which the game may lower on a slow machine:
///   0 low:    no shadows, no multisampling
///   1 medium: shadows, no multisampling
///   2 high:   shadows and 4x multisampling (the default)
/// The renderer reads it every frame, so a change shows from the next frame on.
class QualitySettings {
public:
    static constexpr int LOW = 0;
    static constexpr int MEDIUM = 1;
    static constexpr int HIGH = 2;

    static int GetQualityLevel();
    /// A level outside [LOW, HIGH] is clamped into it with a log line.
    static void SetQualityLevel(int level);
    static bool shadows() { return GetQualityLevel() >= MEDIUM; }
    /// Samples per pixel of the drawn frame.
    static int antiAliasing() { return GetQualityLevel() >= HIGH ? 4 : 1; }
};

} // namespace spanfall
