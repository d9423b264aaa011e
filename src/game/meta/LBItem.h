#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace spanfall {

/// One row of the league list: place, avatar circle with the name's first letter, name and stars.
class LBItem : public Component {
public:
    Handle<Text> indexTxt, nameFirstTxt, nameTxt, scoreTxt;
    Handle<Image> firstNBg;
    Handle<SceneObject> playerBg, starBg;

    /// A rival's row: the player's highlight off.
    void Init(int index, const std::string& name, int score, Color color);
    void UpdateIndex(int index);
    void UpdateNAndC(const std::string& name, Color color);
    void UpdateStar(int score);
    void SetPlayerInfo();
};

} // namespace spanfall
