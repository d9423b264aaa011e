#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace spanfall {

enum class DayItemType : int { IRON = 0, WOOD = 1, COIN = 2 };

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
    Vector3 zoomed{1.2f, 1.2f, 1.2f};
    bool isInited = false;

    /// Once: captures the background's colour and the dimmed one of the other days.
    void Init();
    /// "Day {0}".
    void SetDay(int day);
    /// Today's tile is framed, bright and larger; the others dimmed.
    void Active(bool value);
};

} // namespace spanfall
