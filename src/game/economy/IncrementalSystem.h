#pragma once

#include "engine/platform/PrefsStore.h"
#include "engine/scene/Singleton.h"

#include <array>
#include <optional>
#include <vector>

namespace spanfall {

class IncrementalBtn;

/// The upgrades: levels of wooden beam strength, iron beam strength and a coin multiplier,
/// bought one after the other for coins. The bought level of item i is stored under
/// "incitem_{i}" and the amount by which its next price exceeds the first under
/// "inccost_{i}"; the price of level n is the first price + (n - 1) steps. Each bought
/// level of a beam item adds 5 to that kind's beam power in the pools (the beams' extra
/// break force). The multiplier's level is stored and shown only.
class IncrementalSystem : public Singleton<IncrementalSystem> {
public:
    static constexpr int ITEMS = 3;
    /// The last level of every item.
    static constexpr int MAX_LVL = 20;
    static constexpr int POWER_PER_LVL = 5;
    static constexpr std::array<int, ITEMS> initialCosts{50, 50, 50};
    static constexpr std::array<int, ITEMS> addCosts{9, 10, 8};

    /// The buy buttons by item index; may be shorter or hold unset entries.
    std::vector<Handle<IncrementalBtn>> incrementalBtns;

    /// Gives the pools the beam power of the bought levels; logs a stored price out of range.
    void Awake() override;
    /// Shows every button's offer.
    void Start() override;

    void Init();
    /// Refreshes the buttons; run whenever the balance changes and when the panel opens.
    void CoinChanged();
    void SetBeamsPower();
    /// Buys level `lvl` of item `index` for `cost`, the level and price stored with the coins
    /// in one purchase, then applies it. Refused with the "金币不足!" toast, nothing changed,
    /// when the balance is short; refused (logged) when `lvl` and `cost` are not the next
    /// level at its price, or the item is at its last level. True when bought.
    bool IncItemUpdated(int index, int lvl, int cost);

    /// The bought level of item `index`: a stored level outside 0..MAX_LVL is logged and
    /// read as the nearest one.
    static int GetLevelByIndex(int index);
    static int GetCostByIndex(int index);
    static void SetLevelByIndex(int index, int lvl);
    static void SetCostByIndex(int index, int cost);
    static int GetWoodenBeamLvl() { return GetLevelByIndex(0); }
    static int GetIronBeamLvl() { return GetLevelByIndex(1); }
    static int GetOfflineCoinLvl() { return GetLevelByIndex(2); }
    /// The price of the next level of item `index`; none for a price that the store makes
    /// negative or beyond the int range.
    static std::optional<int> NextPrice(int index);
    /// A store's entries that set every item at its last level, for proving levels with the
    /// strongest beams.
    static std::vector<PrefsEntry> StrongestUpgrades();
};

} // namespace spanfall
