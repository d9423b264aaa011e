#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <string>

namespace spanfall {

class Animator;
class Button;
class Image;
class Text;

/// One upgrade's buy button: the level a click buys and its price, pressable only when the
/// balance covers the price. An upgrade at its last level shows "MAX" and cannot be pressed.
class IncrementalBtn : public Component {
public:
    int index = 0;
    /// The level offered and the price; may be unset.
    Handle<Text> lvlTxt, coinTxt;
    Color normalColor{0.27f, 0.76f, 0.38f, 1};
    Color disabledColor{0.36f, 0.39f, 0.46f, 1};
    Handle<Animator> clickAnimator;
    /// The arrow shown while affordable; may be unset.
    Handle<SceneObject> upIcon;
    Handle<Button> button;
    /// The button's image, coloured by whether it can be pressed; may be unset.
    Handle<Image> image;
    /// The coin multiplier's button.
    bool isCoin = false;
    /// The level a click buys, and its price.
    int lvl = 1;
    int cost = 0;

    /// Offers level `level` for `price`.
    void Init(int itemIndex, int level, int price);
    /// Nothing more to buy: "MAX", no price, not pressable.
    void InitMaxed(int itemIndex);
    void Active(bool value);
    void OnClickBtn();

    /// What the button shows for `level`: "lvl.{level}", or for the coin multiplier the
    /// multiplier that level gives, "1.0X", "1.1X", ...
    static std::string LevelText(bool coinItem, int level);

private:
    bool maxed = false;
};

} // namespace spanfall
