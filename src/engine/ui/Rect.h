#pragma once

#include "engine/math/Vector.h"

#include <algorithm>

namespace spanfall {

/// An axis-aligned rectangle with y up: (x, y) is the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    /// The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b) {
        float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
        float right = std::min(a.xMax(), b.xMax()), top = std::min(a.yMax(), b.yMax());
        return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    }
    bool operator==(const Rect&) const = default;
};

} // namespace spanfall
