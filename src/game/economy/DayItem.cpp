/*
 * Draws one day's tile in one of two looks. The tile's own colours are captured once, and both
 * looks are then derived from that copy, so switching back and forth never darkens the tile step
 * by step.
 */
#include "game/economy/DayItem.h"

#include <string>

namespace spanfall {

void DayItem::Init() {
    if (isInited)
        return;
    isInited = true;
    if (Image* bg = bgImage.Get())
        bgStartColor = bg->color;
    if (Image* i = icon.Get())
        iconStartColor = i->color;
    // The background is dimmed by subtraction: with the default 0.55 red, a red of 0.9 becomes 0.9
    // - 0.45 = 0.45. Alpha is set to 1.
    bgDisabledColor = {bgStartColor.r - (1 - disabledWhite.r), bgStartColor.g - (1 - disabledWhite.g),
                       bgStartColor.b - (1 - disabledWhite.b), 1};
}

void DayItem::SetDay(int day) {
    if (Text* t = dayTxt.Get())
        t->SetText("Day " + std::to_string(day));
}

void DayItem::AcheivementInit(Image* aIcon, Text* woodOrIronTxt) const {
    if (aIcon && icon)
        aIcon->sprite = icon->sprite;
    if (woodOrIronTxt)
        woodOrIronTxt->SetText((valueTxt ? valueTxt->text() : std::string()) + " skin");
}

void DayItem::Active(bool value) {
    // Must come before any tinting, or the capture would store an already dimmed colour.
    Init();
    if (SceneObject* stroke = strokeObj.Get())
        stroke->SetActive(value);
    Color tint = value ? Color::White() : disabledWhite;
    if (Image* i = icon.Get())
        i->color = {iconStartColor.r * tint.r, iconStartColor.g * tint.g, iconStartColor.b * tint.b,
                    iconStartColor.a};
    if (Text* t = valueTxt.Get())
        t->color = tint;
    if (Text* t = dayTxt.Get())
        t->color = tint;
    if (Image* bg = bgImage.Get())
        bg->color = value ? bgStartColor : bgDisabledColor;
    transform().SetLocalScale(value ? zoomed : Vector3::One());
}

} // namespace spanfall
