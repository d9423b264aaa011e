#pragma once

#include "engine/scene/Singleton.h"

#include <functional>
#include <vector>

namespace spanfall {

class Text;

/// The coin balance: the one currency of the game. Every purchase goes through Buy, every
/// gain through AddCoin. Spending is written to the store at once; gains within a level (a
/// rain of coins) live in memory until the next SaveCoin: the complete panel's, once it has
/// paid the level's reward (with the level counter, in one store transaction), or leaving
/// the game.
class CoinControl : public Singleton<CoinControl> {
public:
    /// The coin counter on screen; may be unset (tests).
    Handle<Text> coinTxt;
    /// The balance in memory.
    int coin = 0;

    /// Reads the stored balance; a negative one is logged and read as 0 (the row stays).
    void Awake() override;
    /// Shows the balance.
    void Start() override;
    /// Leaving the game (losing focus, shutting down) saves the gains not yet saved, so that
    /// quitting between levels keeps the last reward.
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    /// The stored balance ("COIN", 0 when missing).
    static int GetCoin();
    /// Adds `value` (negative: a loss, written at once; positive: kept for SaveCoin). The
    /// balance saturates at the int range instead of wrapping.
    void AddCoin(int value, bool withUpdate);
    bool IsCanBuy(int value) const { return coin >= value; }
    /// Spends `value` and writes the new balance when it is affordable; otherwise (or for a
    /// negative price, logged) changes nothing and returns false.
    bool Buy(int value);
    /// Buy for something that is stored: takes `value` and runs `saveGrant` (the writes that
    /// grant the item) in one store transaction, so that a purchase lands whole or not at all,
    /// also when the process dies in the middle. Refused, with nothing changed, for a price
    /// above the balance or a negative one (logged); when the store refuses the transaction,
    /// logged, the balance in memory is restored too. The caller updates its own state in
    /// memory only after true.
    bool Purchase(int value, const std::function<void()>& saveGrant);
    /// Shows the balance in `coinTxt`, then tells `coinsChanged` (the boosters' buttons, the
    /// upgrades), so that every price on screen re-checks whether it is affordable.
    void UpdateCoinTxt();
    /// The listeners of every balance change, set by the scene wiring.
    std::vector<std::function<void()>> coinsChanged;
    void SaveCoin();
    void SaveCoin(int value);
};

} // namespace spanfall
