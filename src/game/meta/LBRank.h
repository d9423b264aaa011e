#pragma once

#include "engine/math/Vector.h"

#include <string>

namespace spanfall {

/// One line of the league: a rival or the player.
struct LBRank {
    std::string LBName;
    /// The rival's position on the score curve, (i + 1) / N for row i of N; 0 for the player.
    float starCollectIndex = 0;
    int realStar = 0;
    Color color;
    /// Stars per unit of 3 x the player's level number; 0 for the player.
    float levelNumberMulti = 0;
    /// Only the player's line is marked, so that it can be found after sorting.
    bool isPlayer = false;
};

} // namespace spanfall
