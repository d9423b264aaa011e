/*
 * Draws one upgrade offer and passes a click on to IncrementalSystem. Init or InitMaxed sets what
 * is shown, Active sets whether it can be pressed, and OnClickBtn sends the stored index, level
 * and price back, where they are checked against the current offer.
 */
#include "game/economy/IncrementalBtn.h"

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/A.h"
#include "game/economy/CoinControl.h"
#include "game/economy/IncrementalSystem.h"

#include <cstdio>

namespace spanfall {

std::string IncrementalBtn::LevelText(bool coinItem, int level) {
    if (!coinItem)
        return "lvl." + std::to_string(level);
    char text[32];
    // Level 1 is the base: level 4 gives (4 - 1) / 10 + 1 = "1.3X".
    std::snprintf(text, sizeof text, "%.1fX", static_cast<double>(level - 1) / 10.0 + 1.0);
    return text;
}

void IncrementalBtn::Init(int itemIndex, int level, int price) {
    index = itemIndex;
    lvl = level;
    cost = price;
    maxed = false;
    if (Text* text = lvlTxt.Get())
        text->SetText(LevelText(isCoin, lvl));
    if (Text* text = coinTxt.Get())
        text->SetText(std::to_string(cost));
    Active(CoinControl::Instance()->IsCanBuy(cost));
}

void IncrementalBtn::InitMaxed(int itemIndex) {
    index = itemIndex;
    // lvl and cost keep their earlier values here, so this flag is what stops OnClickBtn from
    // sending an outdated offer.
    maxed = true;
    if (Text* text = lvlTxt.Get())
        text->SetText("MAX");
    if (Text* text = coinTxt.Get())
        text->SetText("");
    Active(false);
}

void IncrementalBtn::Active(bool value) {
    if (Button* b = button.Get())
        b->interactable = value;
    if (Image* i = image.Get())
        i->color = value ? normalColor : disabledColor;
    if (upIcon)
        upIcon->SetActive(value);
}

void IncrementalBtn::OnClickBtn() {
    if (maxed)
        return;
    // The result is not used: the click animation and vibration follow a refused purchase too.
    IncrementalSystem::Instance()->IncItemUpdated(index, lvl, cost);
    if (Animator* animator = clickAnimator.Get())
        animator->Play("play");
    A::Vibrate(A::Vib::Light);
}

} // namespace spanfall
