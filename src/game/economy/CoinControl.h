#pragma once

#include "engine/scene/Singleton.h"

namespace spanfall {

class Text;

/// The coin balance: the one currency of the game. Every purchase goes through Buy, every
/// gain through AddCoin. Spending is written to the store at once; gains live in memory
/// until the next SaveCoin, which the game controller calls when the next level starts, or
/// until the player leaves the game.
class CoinControl : public Singleton<CoinControl> {
public:
    /// The coin counter on screen; may be unset (tests).
    Handle<Text> coinTxt;
    /// The balance in memory.
    int coin = 0;

    /// Reads the stored balance; a negative one is logged and read as 0.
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
    /// Shows the balance in `coinTxt`. The hint and extend-budget buttons re-check their
    /// price here once they exist.
    void UpdateCoinTxt();
    void SaveCoin();
    void SaveCoin(int value);
};

} // namespace spanfall
