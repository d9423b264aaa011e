#pragma once

#include "engine/scene/Singleton.h"
#include "engine/ui/Sprite.h"
#include "game/core/BeamType.h"

#include <memory>
#include <string>
#include <vector>

namespace spanfall {

class Image;
class Material;
class ShopItem;

/// The shop of looks for the two ordinary beam kinds: a row of wood items and a row of iron
/// items, each bought once and then chosen; the chosen look is worn by every beam of that
/// kind (through the beam pools) and by the row's preview. Ownership is stored under
/// "{kind}_{index}" (1 owned), the choice under "WOOD" and "IRON"; item 0 of each row is
/// owned from the first launch. It also gives 100 coins for a rewarded video and raises an
/// alert when an item has become affordable.
class ShopControl : public Singleton<ShopControl> {
public:
    static constexpr int FREE_COINS = 100;

    /// Each row: its items, their looks, prices and icons, all of one length (set by the
    /// scene before the first frame).
    std::vector<Handle<ShopItem>> woodItems, ironItems;
    std::vector<std::shared_ptr<Material>> woodMaterials, ironMaterials;
    std::vector<int> costOfWoods, costOfIrons;
    std::vector<Sprite> woodIcons, ironIcons;
    /// The previews of the two rows: images that wear the chosen look; may be unset.
    Handle<Image> woodenBeam, ironBeam;
    Handle<ShopItem> lastWoodItem, lastIronItem;
    /// The alert that an item has become affordable, and its icon; may be unset.
    Handle<SceneObject> unlockedAlertObj;
    Handle<Image> unlockedAlertIcon;

    /// Marks the first items owned on the first launch.
    void Awake() override;
    /// Reads ownership and the choice of both rows and applies the chosen looks.
    void Start() override;

    void FirstLoad();
    void Init();
    static void SaveItemBought(BeamType type, int index);
    static bool IsItemBought(BeamType type, int index);
    /// Chooses an owned item of a row (the daily reward's use button chooses its gift here).
    /// An index outside the row, or an item not owned, is logged and changes nothing.
    void OnMaterialSelected(BeamType itemType, int index);
    /// The daily reward gives the item.
    void OnMaterialBoughtFromDR(BeamType itemType, int index);
    void OnMaterialBought(BeamType itemType, int index);
    /// Buys an item for its price and chooses it, ownership and choice stored with the price
    /// in one purchase. Refused with the "金币不足!" toast, and nothing changed, when the
    /// balance is short or the price is negative; an owned or reward item is not sold (logged).
    bool BuyItem(BeamType itemType, int index);
    void ChangeMaterial(BeamType beamType, const std::shared_ptr<Material>& material);
    void CheckItemAvailable();
    void ShowAlert(const Sprite& sprite);
    void OnGetFreeCoinBtn();
    void RVComplete();
    static void SaveIndex(const std::string& name, int index);
    static int GetLastIndex(const std::string& name);

private:
    std::vector<Handle<ShopItem>>* Row(BeamType type);
    ShopItem* ItemAt(BeamType type, int index);
    void InitRow(BeamType type);
    void SelectStored(BeamType type);
};

} // namespace spanfall
