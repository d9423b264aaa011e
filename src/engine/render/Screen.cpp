/*
 * Keeps one process-wide set of screen values in file-level variables behind static accessors, so
 * a change is seen by the next reader.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

namespace {
int screenWidth = Screen::DEFAULT_WIDTH;
int screenHeight = Screen::DEFAULT_HEIGHT;
float screenDpi = Screen::DEFAULT_DPI;
bool hasSafeArea = false;
PixelRect safe;
} // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}
float Screen::dpi() {
    return screenDpi;
}

void Screen::SetSize(int pixelWidth, int pixelHeight) {
    screenWidth = std::max(1, pixelWidth);
    screenHeight = std::max(1, pixelHeight);
}

void Screen::SetDpi(float dotsPerInch) {
    // NaN, infinity, zero and negative values fall back to 96.
    screenDpi = std::isfinite(dotsPerInch) && dotsPerInch > 0 ? dotsPerInch : DEFAULT_DPI;
}

PixelRect Screen::safeArea() {
    // Without a set area the rectangle follows the current size; a set area stays as given through
    // later resizes until Reset.
    return hasSafeArea ? safe : PixelRect{0, 0, screenWidth, screenHeight};
}

void Screen::SetSafeArea(PixelRect area) {
    safe = area;
    hasSafeArea = true;
}

void Screen::Reset() {
    hasSafeArea = false;
    screenWidth = DEFAULT_WIDTH;
    screenHeight = DEFAULT_HEIGHT;
    screenDpi = DEFAULT_DPI;
}

} // namespace spanfall
