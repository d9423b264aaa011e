/*
 * Checks how the coin balance, the counter on screen and the stored COIN value move together or
 * apart. Open stores a balance, builds a fresh CoinControl over it and runs one frame; the tests
 * then compare the three. A loss is written at once, while a gain stays in memory until SaveCoin,
 * a later loss, a loss of focus or a shutdown writes the whole balance.
 */
#include "game/economy/CoinControl.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Text.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

class CoinControlTest : public GameFixture {
protected:
    /// A fresh CoinControl over a stored balance, with its counter, after its first frame.
    CoinControl& Open(int stored) {
        // The balance is stored before the component exists and the counter is attached before the
        // first frame, so both are in place when the balance is loaded and shown.
        PrefsStore::SetInt("COIN", stored);
        SceneObject* o = SceneObject::Create("CoinControl");
        counter = SceneObject::Create("coinTxt")->AddComponent<Text>();
        control = o->AddComponent<CoinControl>();
        control->coinTxt = counter;
        engine->RunFrames(1);
        return *control;
    }
    // The default of -1 tells a missing key from a stored zero.
    static int Stored() { return PrefsStore::GetInt("COIN", -1); }

    CoinControl* control = nullptr;
    Text* counter = nullptr;
};

TEST_F(CoinControlTest, BuyRefusesAPriceAboveTheBalanceAndSavesASaleAtOnce) {
    struct Row {
        // A price equal to the balance still sells. A price of -5 passes IsCanBuy, since 20 >= -5,
        // but Buy refuses it, so a negative price cannot add coins.
        int balance, price;
        bool sold;
        int after;
    };
    for (Row r : {Row{100, 30, true, 70}, Row{50, 50, true, 0}, Row{49, 50, false, 49}, Row{0, 1, false, 0},
                  Row{20, -5, false, 20}}) {
        CoinControl& coins = Open(r.balance);
        EXPECT_EQ(coins.IsCanBuy(r.price), r.balance >= r.price) << r.balance << " for " << r.price;
        EXPECT_EQ(coins.Buy(r.price), r.sold) << r.balance << " for " << r.price;
        EXPECT_EQ(coins.coin, r.after);
        EXPECT_EQ(Stored(), r.after) << "the store follows a sale at once and is untouched by a refusal";
        EXPECT_EQ(counter->text(), std::to_string(r.after));
        Relaunch();
    }
}

TEST_F(CoinControlTest, GainsWaitForSaveCoinWhileLossesAreWrittenAtOnce) {
    CoinControl& coins = Open(40);
    EXPECT_EQ(counter->text(), "40");
    coins.AddCoin(100, true);
    EXPECT_EQ(coins.coin, 140);
    EXPECT_EQ(counter->text(), "140");
    EXPECT_EQ(Stored(), 40);
    coins.AddCoin(25, false);
    EXPECT_EQ(counter->text(), "140") << "without the update flag the counter stays";
    EXPECT_EQ(Stored(), 40);
    coins.SaveCoin();
    EXPECT_EQ(Stored(), 165);

    coins.AddCoin(100, true);
    coins.AddCoin(-15, true);
    EXPECT_EQ(Stored(), 250) << "a loss writes the whole balance, gains since the last save included";
}

TEST_F(CoinControlTest, LeavingTheGameSavesTheGainsNotYetSaved) {
    CoinControl& coins = Open(10);
    coins.AddCoin(90, true);
    coins.Buy(30);
    coins.AddCoin(5, true);
    // The sale wrote 10 + 90 - 30; the 5 gained after it is still only in memory.
    EXPECT_EQ(Stored(), 70);
    engine->SetFocus(false);
    EXPECT_EQ(Stored(), 75);
    engine->SetFocus(true);
    coins.AddCoin(25, true);
    Relaunch();
    EXPECT_EQ(Stored(), 100) << "a shutdown saves too";
}

TEST_F(CoinControlTest, ANegativeStoredBalanceReadsAsZeroAndHugeGainsSaturate) {
    CoinControl& coins = Open(-30);
    EXPECT_EQ(coins.coin, 0);
    EXPECT_EQ(counter->text(), "0");
    EXPECT_FALSE(coins.Buy(1));
    // The first gain fits with 647 to spare; the second would pass the largest 32-bit int, so the
    // balance stops there and does not wrap to a negative number.
    coins.AddCoin(2147483000, true);
    coins.AddCoin(2147483000, true);
    EXPECT_EQ(coins.coin, 2147483647);
}

} // namespace
} // namespace spanfall
