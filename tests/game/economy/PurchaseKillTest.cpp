#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "game/economy/IncrementalBtn.h"
#include "game/economy/IncrementalSystem.h"
#include "game/economy/MainSceneFixture.h"
#include "game/economy/ShopControl.h"
#include "game/economy/SuperBeamCounter.h"
#include "support/KilledChild.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <random>

namespace spanfall {
namespace {

constexpr int START_COINS = 1000000;

/// The prices of the looks on sale, by their ownership keys.
const std::array<std::pair<const char*, int>, 4> LOOKS{
    {{"0_1", 120}, {"0_2", 250}, {"1_1", 150}, {"1_2", 300}}};

/// Buys the first look on sale not owned yet, if any.
void BuyALook() {
    for (BeamType type : {BeamType::WOOD, BeamType::IRON})
        for (int index : {1, 2})
            if (!ShopControl::IsItemBought(type, index)) {
                ShopControl::Instance()->BuyItem(type, index);
                return;
            }
}

/// Buys, as the shop's buttons do, one thing after another for ever: super beam refills,
/// upgrade levels and looks; reports each finished purchase with one byte.
[[noreturn]] void BuyForEver(const std::string& folder, int reportFd) {
    Log::SetEchoToStderr(false);
    if (!PrefsStore::Open(folder))
        _exit(2);
    IncrementalSystem& upgrades = *IncrementalSystem::Instance();
    for (unsigned i = 0;; ++i) {
        switch (i % 3) {
        case 0:
            SuperBeamCounter::Instance()->OnClickBuy();
            break;
        case 1: {
            IncrementalBtn& offer = *upgrades.incrementalBtns[(i / 3) % IncrementalSystem::ITEMS];
            if (offer.lvlTxt->text() != "MAX")
                upgrades.IncItemUpdated(offer.index, offer.lvl, offer.cost);
            break;
        }
        default:
            BuyALook();
            break;
        }
        char done = 1;
        if (write(reportFd, &done, 1) != 1)
            _exit(3);
    }
}

/// What the store says was bought must have cost exactly what left the balance.
void ExpectCoinsMatchWhatIsOwned() {
    int64_t owed = 0;
    int superBeams = PrefsStore::GetInt(SuperBeamCounter::SB_COUNT) - SuperBeamCounter::FIRST_LAUNCH_COUNT;
    EXPECT_EQ(superBeams % SuperBeamCounter::REFILL_COUNT, 0);
    owed += int64_t{SuperBeamCounter::REFILL_COST} * (superBeams / SuperBeamCounter::REFILL_COUNT);
    for (int i = 0; i < IncrementalSystem::ITEMS; ++i) {
        int level = PrefsStore::GetInt("incitem_" + std::to_string(i));
        int step = IncrementalSystem::addCosts[static_cast<size_t>(i)];
        EXPECT_EQ(PrefsStore::GetInt("inccost_" + std::to_string(i)), level * step) << "item " << i;
        for (int n = 1; n <= level; ++n)
            owed += IncrementalSystem::initialCosts[static_cast<size_t>(i)] + (n - 1) * step;
    }
    for (auto [key, price] : LOOKS)
        owed += PrefsStore::GetInt(key) == 1 ? price : 0;
    EXPECT_EQ(START_COINS - PrefsStore::GetInt("COIN"), owed);
}

class PurchaseKillTest : public MainSceneFixture {};

// A child process buys in a loop and is killed with SIGKILL at random moments: the store
// must never hold coins taken without the item, nor the item without the coins.
TEST_F(PurchaseKillTest, AKilledPurchaseNeverTakesCoinsWithoutTheItemNorTheReverse) {
    std::mt19937 gen(16);
    int purchases = 0;
    Launch(2, START_COINS);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The child starts from what the store holds now, as a new launch would.
        Relaunch();
        LaunchMainScene("LEADERBOARD", AdsOutcome::REWARD);
        // No connection crosses the fork: the child opens its own.
        PrefsStore::Close();
        test::KilledChild child = test::RunAndKill([&](int reportFd) { BuyForEver(dataDir.path, reportFd); },
                                                   std::uniform_int_distribution<int>(1, 40)(gen));
        purchases += child.reported;
        ASSERT_TRUE(child.killed) << "the buyer stopped by itself with status " << child.exitStatus;
        ASSERT_TRUE(PrefsStore::Open(dataDir.path));
        ExpectCoinsMatchWhatIsOwned();
        // This process's scene still holds the balance of before the child's purchases; it
        // must not save it when it goes at the next launch.
        PrefsStore::Close();
    }
    ASSERT_TRUE(PrefsStore::Open(dataDir.path));
    EXPECT_GT(purchases, 100);
    EXPECT_GT(PrefsStore::GetInt("incitem_0"), 0) << "upgrades were bought";
    EXPECT_EQ(PrefsStore::GetInt("0_1"), 1) << "looks were bought";
}

} // namespace
} // namespace spanfall
