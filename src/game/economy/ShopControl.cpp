/*
 * Keeps which beam looks are owned and chosen, and sells new ones. Awake registers the
 * first-launch gift of item 0, then Start fills both rows from the store and selects the stored
 * choices. Ownership lives both in PrefsStore and in each ShopItem's isBought, so a purchase or
 * gift has to update the two together. Choosing goes through OnMaterialSelected, which moves the
 * selection from the last item to the new one and saves it. The row vectors are parallel: one
 * index means the same item in each.
 */
#include "game/economy/ShopControl.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/core/FirstLoadEvent.h"
#include "game/economy/CoinControl.h"
#include "game/economy/ShopItem.h"
#include "game/presentation/VisualControl.h"
#include "game/services/AdManager.h"

namespace spanfall {

namespace {
// This number becomes part of the saved ownership keys, so changing the enum's values would detach
// players from what they own.
int KindNumber(BeamType type) {
    return static_cast<int>(type);
}

std::string OwnedKey(BeamType type, int index) {
    return std::to_string(KindNumber(type)) + "_" + std::to_string(index);
}

// A kind other than IRON maps to "WOOD", so code that writes a choice has to rule out other kinds
// first.
const char* ChoiceKey(BeamType type) {
    return type == BeamType::IRON ? "IRON" : "WOOD";
}

bool Sold(BeamType type) {
    return type == BeamType::WOOD || type == BeamType::IRON;
}
} // namespace

void ShopControl::Awake() {
    // The callback may outlive this object, so it goes through a handle.
    Handle<ShopControl> self(this);
    FirstLoadEvent::Instance()->FirstLoad([self] {
        if (ShopControl* shop = self.Get())
            shop->FirstLoad();
    });
}

void ShopControl::Start() {
    Init();
}

// Writes the store and not the items: Init copies ownership into them, so this has to happen
// before Init to show in the rows.
void ShopControl::FirstLoad() {
    SaveItemBought(BeamType::WOOD, 0);
    SaveItemBought(BeamType::IRON, 0);
}

void ShopControl::Init() {
    InitRow(BeamType::WOOD);
    InitRow(BeamType::IRON);
    SelectStored(BeamType::WOOD);
    SelectStored(BeamType::IRON);
}

void ShopControl::InitRow(BeamType type) {
    bool wood = type == BeamType::WOOD;
    auto& items = wood ? woodItems : ironItems;
    auto& materials = wood ? woodMaterials : ironMaterials;
    auto& costs = wood ? costOfWoods : costOfIrons;
    auto& icons = wood ? woodIcons : ironIcons;
    // The loop below and CheckItemAvailable use one index for these vectors, which is in range
    // only when the lengths agree.
    if (materials.size() != items.size() || costs.size() != items.size() || icons.size() != items.size()) {
        Log::Error(std::string("ShopControl: the ") + ChoiceKey(type) +
                   " row's items, looks, prices and icons differ in number; the row is left out");
        // With the row empty, ItemAt returns null for it, so later choices and purchases in this
        // row are refused instead of reading past a shorter vector.
        items.clear();
        return;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        int index = static_cast<int>(i);
        if (ShopItem* item = items[i].Get())
            item->Init(index, type, costs[i], materials[i], icons[i], IsItemBought(type, index));
    }
}

void ShopControl::SelectStored(BeamType type) {
    int stored = GetLastIndex(ChoiceKey(type));
    ShopItem* item = ItemAt(type, stored);
    // A stored choice can point outside the row or at an item not owned. The first item then takes
    // its place for this session, but the store is not rewritten.
    if (!item || !item->isBought) {
        // Index 0 is also the default when nothing was stored, so falling back from it is not
        // worth a warning.
        if (stored != 0)
            Log::Warning(std::string("ShopControl: the stored ") + ChoiceKey(type) + " choice " +
                         std::to_string(stored) + " is not an owned item; choosing the first");
        stored = 0;
        item = ItemAt(type, 0);
    }
    (type == BeamType::IRON ? lastIronItem : lastWoodItem) = item;
    // Still null when the row was left out or its first entry is unset; then nothing is selected.
    if (item)
        item->Select();
}

std::vector<Handle<ShopItem>>* ShopControl::Row(BeamType type) {
    if (type == BeamType::WOOD)
        return &woodItems;
    if (type == BeamType::IRON)
        return &ironItems;
    return nullptr;
}

ShopItem* ShopControl::ItemAt(BeamType type, int index) {
    auto* row = Row(type);
    if (!row || index < 0 || index >= static_cast<int>(row->size()))
        return nullptr;
    return (*row)[static_cast<size_t>(index)].Get();
}

void ShopControl::SaveItemBought(BeamType type, int index) {
    PrefsStore::SetInt(OwnedKey(type, index), 1);
}

bool ShopControl::IsItemBought(BeamType type, int index) {
    return PrefsStore::GetInt(OwnedKey(type, index), 0) == 1;
}

void ShopControl::OnMaterialSelected(BeamType itemType, int index) {
    if (!Sold(itemType))
        return;
    // ItemAt alone would not be enough: the look must also be owned, or a click on an unsold item
    // would put it on.
    ShopItem* item = ItemAt(itemType, index);
    if (!item || !item->isBought) {
        Log::Warning(std::string("ShopControl: ") + ChoiceKey(itemType) + " item " + std::to_string(index) +
                     " is not an owned item of the row; the choice stays");
        return;
    }
    Handle<ShopItem>& last = itemType == BeamType::IRON ? lastIronItem : lastWoodItem;
    // The old item is released before the new one is selected. In this order, choosing the current
    // item again leaves it selected; the other way round it would end up unselected.
    if (ShopItem* previous = last.Get())
        previous->UnSelect();
    last = item;
    item->Select();
    SaveIndex(ChoiceKey(itemType), index);
}

void ShopControl::OnMaterialBoughtFromDR(BeamType itemType, int index) {
    ShopItem* item = ItemAt(itemType, index);
    if (!item) {
        Log::Warning(std::string("ShopControl: the daily reward gave ") + ChoiceKey(itemType) + " item " +
                     std::to_string(index) + ", which the row does not have");
        return;
    }
    // Updates the shown item and then the store. The gift is not chosen here; that takes a
    // separate OnMaterialSelected.
    item->Bought();
    SaveItemBought(itemType, index);
}

void ShopControl::OnMaterialBought(BeamType itemType, int index) {
    SaveItemBought(itemType, index);
}

bool ShopControl::BuyItem(BeamType itemType, int index) {
    ShopItem* item = ItemAt(itemType, index);
    // Checked before any coins move, so a second press on an owned item cannot charge twice.
    if (!item || item->isBought || item->isRewardItem) {
        Log::Warning(std::string("ShopControl: ") + ChoiceKey(itemType) + " item " + std::to_string(index) +
                     " is not for sale");
        return false;
    }
    // Ownership and choice are written inside the purchase callback so that they belong to the
    // same step as the payment. The callback captures plain values and calls static methods, so it
    // needs neither this shop nor the item.
    bool bought = CoinControl::Instance()->Purchase(item->cost, [itemType, index] {
        SaveItemBought(itemType, index);
        SaveIndex(ChoiceKey(itemType), index);
    });
    if (!bought) {
        VisualControl::Instance()->ShowErrorVisual("金币不足!", true);
        return false;
    }
    // Bought has to come before OnMaterialSelected, which turns away an item whose isBought is not
    // set. The choice is then saved a second time with the same index.
    item->Bought();
    OnMaterialSelected(itemType, index);
    return true;
}

void ShopControl::ChangeMaterial(BeamType beamType, const std::shared_ptr<Material>& material) {
    Image* preview = (beamType == BeamType::IRON ? ironBeam : woodenBeam).Get();
    if (!preview || !material || !Sold(beamType))
        return;
    // This replaces the whole sprite, so the uvMax below has to be set afterwards.
    preview->sprite = Sprite::FromTexture(material->mainTexture);
    preview->color = material->color;
    // A beam's length runs along the texture's u: the preview is a long beam lying flat.
    preview->sprite.uvMax = {2, 0.25f};
}

void ShopControl::CheckItemAvailable() {
    // Wood is searched before iron and the first match ends the search, so one call raises at most
    // one alert. Index 0 is skipped because the first item is owned from the start.
    for (auto [row, icons] : {std::pair{&woodItems, &woodIcons}, std::pair{&ironItems, &ironIcons}})
        for (size_t i = 1; i < row->size(); ++i)
            if (ShopItem* item = (*row)[i].Get(); item && item->IsCanBuy()) {
                ShowAlert((*icons)[i]);
                return;
            }
}

void ShopControl::ShowAlert(const Sprite& sprite) {
    if (Image* image = unlockedAlertIcon.Get())
        image->sprite = sprite;
    if (unlockedAlertObj)
        unlockedAlertObj->SetActive(true);
}

void ShopControl::OnGetFreeCoinBtn() {
    Handle<ShopControl> self(this);
    AdManager::Instance()->ShowRewarded(
        [self] {
            // The video can finish after the shop is gone; the handle is then empty and no coins
            // are added.
            if (ShopControl* shop = self.Get())
                shop->RVComplete();
        },
        "freeCoins");
}

void ShopControl::RVComplete() {
    CoinControl* coins = CoinControl::Instance();
    coins->AddCoin(FREE_COINS, true);
    // Adding and saving are separate calls, and the reward is saved at once.
    coins->SaveCoin();
}

void ShopControl::SaveIndex(const std::string& name, int index) {
    PrefsStore::SetInt(name, index);
}

int ShopControl::GetLastIndex(const std::string& name) {
    return PrefsStore::GetInt(name, 0);
}

} // namespace spanfall
