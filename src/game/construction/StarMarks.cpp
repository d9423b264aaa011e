/*
 * Lays out the star marks afresh from DrawControl's current costs on each LateUpdate, so nothing
 * has to announce a changed budget.
 */
#include "game/construction/StarMarks.h"

#include "engine/math/Mathf.h"
#include "game/construction/DrawControl.h"

namespace spanfall {

namespace {
/// The narrowest stretch that holds its word, in the bar's units.
constexpr float WORD_WIDTH = 80;
} // namespace

void StarMarks::LateUpdate() {
    if (const DrawControl* draw = DrawControl::Instance())
        Place(draw->totalCost, draw->star_1_cost, draw->star_2_cost, draw->isBonusLvl);
}

void StarMarks::Place(int total, int star1Cost, int star2Cost, bool bonusLevel) {
    bool shown = !bonusLevel && total > 0;
    auto at = [&](int cost) {
        // With a total of 1000 and the default ends, a cost of 600 gives 0.6 and lands at -370 +
        // 740 * 0.6 = 74. A cost above the total stays at the right end, and a total of 0 is never
        // divided by.
        float t = shown ? Mathf::Clamp01(static_cast<float>(cost) / static_cast<float>(total)) : 0;
        return barLeft + (barRight - barLeft) * t;
    };
    // Runs left to right as long as star2Cost does not exceed star1Cost. Tick i sits on edge i +
    // 1; word i is centred between edges i and i + 1.
    const std::array<float, 4> edges{barLeft, at(star2Cost), at(star1Cost), barRight};
    for (size_t i = 0; i < ticks.size(); ++i)
        if (RectTransform* tick = ticks[i].Get()) {
            tick->gameObject().SetActive(shown);
            tick->anchoredPosition = {edges[i + 1], 0};
        }
    for (size_t i = 0; i < zoneTxts.size(); ++i)
        if (Text* word = zoneTxts[i].Get()) {
            word->gameObject().SetActive(shown && edges[i + 1] - edges[i] >= WORD_WIDTH);
            RectTransform::Of(word->gameObject()).anchoredPosition = {(edges[i] + edges[i + 1]) / 2, 0};
        }
}

} // namespace spanfall
