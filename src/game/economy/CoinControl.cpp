/*
 * Holds the coin balance in memory and copies it to the preferences store when coins are spent or
 * the game is left. Awake loads it, AddCoin and Purchase change it, and UpdateCoinTxt passes the
 * result to the counter and the listeners. Purchase ties the payment and the item's own writes to
 * one store transaction.
 */
#include "game/economy/CoinControl.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace spanfall {

namespace {
constexpr const char* COIN_KEY = Constants::GameData::COIN;
}

void CoinControl::Awake() {
    coin = PrefsStore::GetIntInRange(COIN_KEY, 0, 0, INT_MAX);
}

void CoinControl::Start() {
    UpdateCoinTxt();
}

void CoinControl::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        SaveCoin();
}

void CoinControl::OnDestroy() {
    SaveCoin();
}

// Reads the stored row, not `coin`, so gains that are not yet saved are missing from the result.
int CoinControl::GetCoin() {
    return PrefsStore::GetInt(COIN_KEY, 0);
}

void CoinControl::AddCoin(int value, bool withUpdate) {
    // Added in 64 bits because the int sum could overflow: INT_MAX plus 6 is then clamped to
    // INT_MAX.
    int64_t sum = static_cast<int64_t>(coin) + value;
    coin = static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
    if (withUpdate)
        UpdateCoinTxt();
    if (value < 0)
        SaveCoin();
}

bool CoinControl::Buy(int value) {
    return Purchase(value, nullptr);
}

bool CoinControl::Purchase(int value, const std::function<void()>& saveGrant) {
    if (value < 0) {
        Log::Warning("CoinControl: refused a negative price " + std::to_string(value));
        return false;
    }
    if (!IsCanBuy(value))
        return false;
    // With a balance of 100 and a price of 30, `coin` and the row become 70 inside the
    // transaction; if the commit fails, `coin` returns to 100. Listeners are told after the
    // commit, so they don't see a balance that is later undone.
    const int before = coin;
    PrefsStore::Transaction purchase;
    coin -= value;
    SaveCoin();
    if (saveGrant)
        saveGrant();
    if (!purchase.Commit()) {
        Log::Error("CoinControl: the store refused a purchase of " + std::to_string(value) +
                   "; nothing was bought");
        coin = before;
        return false;
    }
    UpdateCoinTxt();
    return true;
}

void CoinControl::UpdateCoinTxt() {
    if (Text* text = coinTxt.Get())
        text->SetText(std::to_string(coin));
    // A listener may add or remove listeners (a button built late); walk a copy.
    auto listeners = coinsChanged;
    for (auto& listener : listeners)
        if (listener)
            listener();
}

void CoinControl::SaveCoin() {
    SaveCoin(coin);
}

void CoinControl::SaveCoin(int value) {
    PrefsStore::SetInt(COIN_KEY, value);
}

} // namespace spanfall
