/*
 * Writes a capture without a GPU by filling an image of the screen's size with one background
 * colour taken from the last collected frame.
 */
#include "engine/render/NullRenderer.h"

#include "engine/math/Mathf.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace spanfall {

bool NullRenderer::Capture(const std::string& path) {
    int w = Screen::width(), h = Screen::height();
    const RenderFrame& f = lastFrame();
    Color c = f.drawSky ? f.skyHorizon : f.clearColor;
    // Before any frame has been collected, lastFrame holds nothing useful, so the settings supply
    // the colour.
    if (stats().frames == 0)
        c = settings.skyHorizon;
    // Clamps first so the value fits a byte, then rounds: 0.5 becomes 127.5 and is stored as 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = byte(c.r);
        pixels[i + 1] = byte(c.g);
        pixels[i + 2] = byte(c.b);
    }
    return PngWriter::Write(path, w, h, 3, pixels, false);
}

} // namespace spanfall
