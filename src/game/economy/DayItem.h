#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BeamType.h"

namespace spanfall {

enum class DayItemType : int { IRON = 0, WOOD = 1, COIN = 2 };

/// The shop's kind of a material gift: WOOD gives WOOD, any other value IRON.
inline BeamType ShopKindOf(DayItemType type) {
    return type == DayItemType::WOOD ? BeamType::WOOD : BeamType::IRON;
}

/// One day's tile of the daily gifts: coins, or a wood or iron material of the shop.
class DayItem : public Component {
public:
    Handle<Image> icon, bgImage;
    Handle<Text> dayTxt, valueTxt;
    DayItemType dayItemType = DayItemType::COIN;
    Handle<SceneObject> strokeObj;
    /// Coins for COIN; the shop item index for WOOD and IRON.
    int value = 0;
    Color disabledWhite{0.55f, 0.55f, 0.6f, 1};
    Color bgStartColor, bgDisabledColor;
    /// The icon's own colour, captured once: a built-in icon draws in its tint.
    Color iconStartColor;
    Vector3 zoomed{1.2f, 1.2f, 1.2f};
    bool isInited = false;

    /// Once: captures the background's colour and the dimmed one of the other days.
    void Init();
    /// "Day {0}".
    void SetDay(int day);
    /// Today's tile is framed, bright and larger; the others dimmed.
    void Active(bool value);
    /// Shows this gift on the material-received panel: its picture, and its caption
    /// followed by " skin".
    void AcheivementInit(Image* aIcon, Text* woodOrIronTxt) const;
};

} // namespace spanfall
