#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>

namespace spanfall {

/// The budget bar's marks for the star thresholds: a tick where the third star is lost
/// (star_2_cost), one where the second is (star_1_cost), and in each stretch of the bar the
/// stars a structure costing that much earns ("3星", "2星", "1星"; a stretch too narrow for
/// its word shows only the tick). It follows DrawControl's budget, so an extended budget
/// moves the marks; a bonus level, which has no stars to lose, shows none.
class StarMarks : public Component {
public:
    /// The bar's left and right ends in the parent's units, from its centre.
    float barLeft = -370, barRight = 370;
    /// The tick at star_2_cost, then the one at star_1_cost.
    std::array<Handle<RectTransform>, 2> ticks;
    /// The 3-, 2- and 1-star stretches' words.
    std::array<Handle<Text>, 3> zoneTxts;

    void LateUpdate() override;
    /// Places the marks for a budget of `total` with those thresholds.
    void Place(int total, int star1Cost, int star2Cost, bool bonusLevel);
};

} // namespace spanfall
