/*
 * Paints an image by trying its sources in order: the texture, then a built-in icon, then a plain
 * rectangle. A horizontal fill first narrows the area and the texture coordinates together, so a
 * texture is cropped, not squeezed.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/ui/Painter.h"

namespace spanfall {

void Image::Paint(Painter& painter, const Rect& pixels, Color tint, float pixelsPerUnit) {
    Color c = Multiply(color, tint);
    if (c.a <= 0)
        return;
    Rect shown = pixels;
    Vector2 uvMin = sprite.uvMin, uvMax = sprite.uvMax;
    if (fillMethod == FillMethod::Horizontal) {
        float fill = Mathf::Clamp01(fillAmount);
        if (fill <= 0)
            return;
        shown.width = pixels.width * fill;
        float uvWidth = (uvMax.x - uvMin.x) * fill;
        // With a width of 200 and a fill of 0.25 from the right, the image starts 150 pixels in,
        // and a full texture shows u from 0.75 to 1.
        if (fillOrigin == FillOrigin::Right) {
            shown.x = pixels.xMax() - shown.width;
            uvMin.x = uvMax.x - uvWidth;
        } else {
            uvMax.x = uvMin.x + uvWidth;
        }
    }
    if (sprite.texture) {
        painter.TextureRect(shown, *sprite.texture, uvMin, uvMax, c);
        return;
    }
    if (!sprite.icon.empty()) {
        if (painter.Icon(sprite.icon, shown, c))
            return;
        // Warns once per image, since Paint runs again for later frames.
        if (!warnedUnknownIcon) {
            warnedUnknownIcon = true;
            Log::Warning("image " + name() + ": no built-in icon named " + sprite.icon +
                         "; drawn as a rectangle");
        }
    }
    painter.FillRect(shown, c, cornerRadius * pixelsPerUnit);
}

} // namespace spanfall
