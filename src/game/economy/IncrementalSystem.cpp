/*
 * Sells upgrade levels and turns the beam levels into power for the beam pools. Levels and price
 * offsets live in PrefsStore and are read anew on each use, so the buttons hold just a copy of the
 * offer. A click comes back through IncItemUpdated, which checks that copy against the store, pays
 * through CoinControl, passes the new power to PoolerManager and redraws the buttons.
 * PoolerManager has to exist by Awake, which sets the power from the stored levels.
 */
#include "game/economy/IncrementalSystem.h"

#include "engine/platform/Log.h"
#include "game/construction/PoolerManager.h"
#include "game/economy/CoinControl.h"
#include "game/economy/IncrementalBtn.h"
#include "game/presentation/VisualControl.h"
#include "game/services/LevelProgressionSender.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace spanfall {

namespace {
std::string LevelKey(int index) {
    return "incitem_" + std::to_string(index);
}

std::string CostKey(int index) {
    return "inccost_" + std::to_string(index);
}

bool ValidItem(int index) {
    return index >= 0 && index < IncrementalSystem::ITEMS;
}

// The index must be checked first: a negative one would become a huge size_t.
size_t At(int index) {
    return static_cast<size_t>(index);
}
} // namespace

void IncrementalSystem::Awake() {
    SetBeamsPower();
    for (int i = 0; i < ITEMS; ++i)
        if (!NextPrice(i))
            Log::Error("IncrementalSystem: the stored price of item " + std::to_string(i) + " (" +
                       std::to_string(GetCostByIndex(i)) +
                       " over the first) is out of range; the item is not on offer");
}

void IncrementalSystem::Start() {
    Init();
}

void IncrementalSystem::Init() {
    // The list may be shorter or longer than ITEMS; buttons beyond the last item are left
    // untouched.
    for (size_t i = 0; i < incrementalBtns.size() && i < ITEMS; ++i) {
        IncrementalBtn* button = incrementalBtns[i].Get();
        if (!button)
            continue;
        int index = static_cast<int>(i);
        std::optional<int> price = NextPrice(index);
        // An item without a valid price is shown like one at its last level, so it cannot be
        // pressed.
        if (GetLevelByIndex(index) >= MAX_LVL || !price)
            button->InitMaxed(index);
        else
            button->Init(index, GetLevelByIndex(index) + 1, *price);
    }
}

void IncrementalSystem::CoinChanged() {
    Init();
}

void IncrementalSystem::SetBeamsPower() {
    PoolerManager* pools = PoolerManager::Instance();
    pools->SetBeamPower(0, POWER_PER_LVL * GetLevelByIndex(0));
    pools->SetBeamPower(1, POWER_PER_LVL * GetLevelByIndex(1));
}

bool IncrementalSystem::IncItemUpdated(int index, int lvl, int cost) {
    // ValidItem comes first because the later tests build store keys from the index. An empty
    // price compares unequal to any cost, so an item whose stored price is out of range is refused
    // here as well.
    if (!ValidItem(index) || GetLevelByIndex(index) >= MAX_LVL || lvl != GetLevelByIndex(index) + 1 ||
        NextPrice(index) != cost) {
        Log::Warning("IncrementalSystem: level " + std::to_string(lvl) + " of item " + std::to_string(index) +
                     " for " + std::to_string(cost) + " is not on offer");
        // The refused click came from a button with an outdated offer; redrawing gives it the
        // current one.
        Init();
        return false;
    }
    // The store keeps the offset over the first price, not the price itself. For item 0 bought at
    // 59: 59 + 9 - 50 = 18, so the next price is 50 + 18 = 68.
    const int nextCost = cost + addCosts[At(index)] - initialCosts[At(index)];
    bool bought = CoinControl::Instance()->Purchase(cost, [index, lvl, nextCost] {
        SetLevelByIndex(index, lvl);
        SetCostByIndex(index, nextCost);
    });
    if (!bought) {
        VisualControl::Instance()->ShowErrorVisual("金币不足!", true);
        return false;
    }
    LevelProgressionSender::IncrementalItemBuy(index, lvl);
    // Item 2 has no beam kind, so no pool is told about it.
    if (index == 0 || index == 1)
        PoolerManager::Instance()->SetBeamPower(index, lvl * POWER_PER_LVL);
    Init();
    return true;
}

int IncrementalSystem::GetLevelByIndex(int index) {
    int stored = PrefsStore::GetInt(LevelKey(index), 0);
    // The clamped level is not written back, so the warning returns on each read until a purchase
    // stores a new level.
    int level = std::clamp(stored, 0, MAX_LVL);
    if (level != stored)
        Log::Warning("IncrementalSystem: stored level " + std::to_string(stored) + " of item " +
                     std::to_string(index) + " is outside 0.." + std::to_string(MAX_LVL) + "; reading " +
                     std::to_string(level));
    return level;
}

int IncrementalSystem::GetCostByIndex(int index) {
    return PrefsStore::GetInt(CostKey(index), 0);
}

void IncrementalSystem::SetLevelByIndex(int index, int lvl) {
    PrefsStore::SetInt(LevelKey(index), lvl);
}

void IncrementalSystem::SetCostByIndex(int index, int cost) {
    PrefsStore::SetInt(CostKey(index), cost);
}

std::optional<int> IncrementalSystem::NextPrice(int index) {
    if (!ValidItem(index))
        return std::nullopt;
    // Summed in 64 bits so that a huge stored offset is caught by the range test below instead of
    // overflowing int.
    int64_t price = int64_t{initialCosts[At(index)]} + GetCostByIndex(index);
    if (price < 0 || price > INT_MAX)
        return std::nullopt;
    return static_cast<int>(price);
}

std::vector<PrefsEntry> IncrementalSystem::StrongestUpgrades() {
    std::vector<PrefsEntry> entries;
    for (int i = 0; i < ITEMS; ++i) {
        entries.push_back({LevelKey(i), MAX_LVL});
        // The offset that twenty purchases leave behind: for item 0, 20 * 9 = 180.
        entries.push_back({CostKey(i), MAX_LVL * addCosts[At(i)]});
    }
    return entries;
}

} // namespace spanfall
