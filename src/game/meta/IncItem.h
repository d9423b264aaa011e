#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace spanfall {

/// One competitor's row on the rank screen: place, flag, name and score.
class IncItem : public Component {
public:
    Handle<Text> numberTxt, nameTxt, scoreTxt;
    Handle<Image> icon;

    /// "#{0}" with `number`; a negative score shows as 0.
    void Init(int number, const Sprite& iSpr, const std::string& nameStr, int score);
};

} // namespace spanfall
