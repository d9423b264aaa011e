/*
 * Holds one shop tile's state and passes its clicks to the ShopControl singleton, naming the tile
 * by kind and index. Init supplies both, so it must run before a click can mean anything.
 * Ownership decides the route: an owned item is selected, an unowned one goes to purchase, and a
 * reward item waits until it is owned.
 */
#include "game/economy/ShopItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/PoolerManager.h"
#include "game/economy/CoinControl.h"
#include "game/economy/ShopControl.h"

namespace spanfall {

void ShopItem::Init(int itemIndex, BeamType type, int price, std::shared_ptr<Material> material,
                    const Sprite& iconSprite, bool bought) {
    index = itemIndex;
    beamType = type;
    cost = price;
    material1 = std::move(material);
    isBought = bought;
    if (Image* image = icon.Get())
        image->sprite = iconSprite;
    if (Text* text = costTxt.Get()) {
        // A reward item keeps the label text it was built with; only the label's visibility
        // follows ownership.
        if (!isRewardItem)
            text->SetText(std::to_string(cost));
        text->gameObject().SetActive(!isBought);
    }
}

void ShopItem::OnClick() {
    ShopControl* shop = ShopControl::Instance();
    if (isBought) {
        shop->OnMaterialSelected(beamType, index);
        return;
    }
    if (isRewardItem)
        return;
    shop->BuyItem(beamType, index);
}

void ShopItem::Select() {
    if (stroke)
        stroke->SetActive(true);
    PoolerManager::Instance()->SetBeamMaterial(beamType, material1);
    ShopControl::Instance()->ChangeMaterial(beamType, material1);
}

void ShopItem::UnSelect() {
    if (stroke)
        stroke->SetActive(false);
}

void ShopItem::Bought() {
    isBought = true;
    if (Text* text = costTxt.Get())
        text->gameObject().SetActive(false);
}

bool ShopItem::IsCanBuy() const {
    // The balance is asked last, so a reward item priced 0 is still refused.
    return !isBought && !isRewardItem && CoinControl::Instance()->IsCanBuy(cost);
}

} // namespace spanfall
