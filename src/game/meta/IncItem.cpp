/*
 * Fills one row in a single call; the score is clamped for display, so -3 shows as 0.
 */
#include "game/meta/IncItem.h"

#include "engine/ui/WidgetHandles.h"

#include <algorithm>

namespace spanfall {

void IncItem::Init(int number, const Sprite& iSpr, const std::string& nameStr, int score) {
    SetText(numberTxt, "#" + std::to_string(number));
    if (Image* flag = icon.Get())
        flag->sprite = iSpr;
    SetText(nameTxt, nameStr);
    SetText(scoreTxt, std::to_string(std::max(0, score)));
}

} // namespace spanfall
