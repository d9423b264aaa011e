#pragma once

#include "game/levels/LevelFile.h"

#include <cstddef>
#include <vector>

namespace spanfall {

/// Two levels a player sees as one puzzle: `first` and `second` index the list checked.
struct LayoutTwin {
    size_t first = 0;
    size_t second = 0;
    /// True when one is the other seen in a mirror (left and right swapped).
    bool mirrored = false;
};

/// Whether levels share a layout: the same build points (where they are, anchor or free,
/// drawable or not, relative to one another: a layout moved as a whole is the same layout)
/// and the same pre-built beams between them, whatever the order the files list them in,
/// either as they are or mirrored left to right. Titles, hints, masses and budgets do not
/// make a layout: a player who solved one has solved the other.
class LevelLayouts {
public:
    /// How far apart two points may be and still be one point, in metres.
    static constexpr float SAME_POINT_METRES = 0.05f;

    static bool Same(const LevelFile& a, const LevelFile& b, bool mirrored);
    /// Every pair of `levels` that shares a layout, in list order.
    static std::vector<LayoutTwin> Twins(const std::vector<LevelFile>& levels);
};

} // namespace spanfall
