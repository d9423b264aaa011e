#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "game/core/BeamType.h"

#include <memory>

namespace spanfall {

class Image;
class Material;
class Text;

/// One look in a row of the shop: bought once with coins (or given by the daily reward when
/// it is a reward item), then chosen by a click. Its frame shows while it is the chosen one.
class ShopItem : public Component {
public:
    /// The price label, hidden once the item is owned; may be unset.
    Handle<Text> costTxt;
    /// Shows the look; may be unset.
    Handle<Image> icon;
    /// The frame of the chosen item; may be unset.
    Handle<SceneObject> stroke;
    /// Not sold for coins: it comes from the daily reward.
    bool isRewardItem = false;
    int index = 0;
    int cost = 0;
    std::shared_ptr<Material> material1;
    bool isBought = false;
    BeamType beamType = BeamType::WOOD;

    void Init(int itemIndex, BeamType type, int price, std::shared_ptr<Material> material,
              const Sprite& iconSprite, bool bought);
    void OnClick();
    /// Frames it and gives its look to the beams of its kind and to the shop's preview.
    void Select();
    void UnSelect();
    void Bought();
    /// False when owned or a reward item; otherwise whether the balance covers the price.
    bool IsCanBuy() const;
};

} // namespace spanfall
