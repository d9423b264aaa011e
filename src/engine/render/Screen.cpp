#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

namespace {
int screenWidth = Screen::DEFAULT_WIDTH;
int screenHeight = Screen::DEFAULT_HEIGHT;
float screenDpi = Screen::DEFAULT_DPI;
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
    screenDpi = std::isfinite(dotsPerInch) && dotsPerInch > 0 ? dotsPerInch : DEFAULT_DPI;
}

void Screen::Reset() {
    screenWidth = DEFAULT_WIDTH;
    screenHeight = DEFAULT_HEIGHT;
    screenDpi = DEFAULT_DPI;
}

} // namespace spanfall
