#pragma once

namespace spanfall {

/// A rectangle in pixels from the bottom left of the screen.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// The size of what is drawn, in pixels (the window's drawable size, or the null frame of
/// headless runs: 540 x 960 portrait unless a test sets another).
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    static constexpr float DEFAULT_DPI = 96;

    static int width();
    static int height();
    static float dpi();
    /// Set by the window on creation and resize, and by tests; sizes below 1 become 1.
    static void SetSize(int pixelWidth, int pixelHeight);
    static void SetDpi(float dotsPerInch);
    /// The part of the screen that nothing of the device covers (a notch, rounded corners):
    /// the whole screen unless a platform or a test set a smaller one.
    static PixelRect safeArea();
    static void SetSafeArea(PixelRect area);
    static void Reset();
};

} // namespace spanfall
