/*
 * Buys the shop's three upgrades and checks their prices, stored levels and effect on beams. The
 * tests press the buttons or call IncItemUpdated with an item, a level and a price, which sells
 * only if these match the current offer and the coins suffice. A sale stores the bought level
 * under incitem_ and the growth of the price under inccost_, while the button moves on to the next
 * level. The first two items also raise the pooler's beamPowers, from which beams get extra break
 * force.
 */
#include "game/economy/IncrementalSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/PoolerManager.h"
#include "game/economy/CoinControl.h"
#include "game/economy/IncrementalBtn.h"
#include "game/economy/MainSceneFixture.h"
#include "game/presentation/ViewControl.h"

#include <gtest/gtest.h>

#include <climits>

namespace spanfall {
namespace {

class IncrementalSystemTest : public MainSceneFixture {
protected:
    static IncrementalSystem& Upgrades() { return *IncrementalSystem::Instance(); }
    static IncrementalBtn& Btn(int index) { return *Upgrades().incrementalBtns[static_cast<size_t>(index)]; }
    static int Coins() { return CoinControl::Instance()->coin; }
    void OpenShop() {
        ViewControl::Instance()->ShopViewEnable();
        engine->RunFrames(1);
    }
    /// The extra break force of a wooden beam handed out now.
    static float WoodBonus() {
        // Takes a real beam from the pool, high above the scene, and switches it off again so that
        // repeated calls leave none in play.
        BridgeBeam* beam = PoolerManager::Instance()->GetBridgeBeam(BeamType::WOOD, {0, 50, 0}, {}, true);
        float bonus = beam->additionalBreakForce;
        beam->gameObject().SetActive(false);
        return bonus;
    }
};

TEST_F(IncrementalSystemTest, AFreshInstallOffersLevelOneOfEachForFifty) {
    // 50 is exactly the first price and 49 is one short: the level and price shown stay the same,
    // and only the button's state and look change.
    for (int balance : {50, 49}) {
        Launch(2, balance);
        OpenShop();
        for (int i = 0; i < IncrementalSystem::ITEMS; ++i) {
            SCOPED_TRACE("item " + std::to_string(i) + " with " + std::to_string(balance));
            EXPECT_EQ(Btn(i).lvl, 1);
            EXPECT_EQ(Btn(i).cost, 50);
            EXPECT_EQ(Btn(i).coinTxt->text(), "50");
            // Item 2 shows a factor in place of its level: 1.0X at level 1, then a tenth more per
            // level.
            EXPECT_EQ(Btn(i).lvlTxt->text(), i == 2 ? "1.0X" : "lvl.1");
            EXPECT_EQ(Btn(i).button->interactable, balance >= 50);
            EXPECT_EQ(Btn(i).image->color, balance >= 50 ? Btn(i).normalColor : Btn(i).disabledColor);
            EXPECT_EQ(Btn(i).upIcon->activeSelf(), balance >= 50);
        }
        Relaunch();
    }
}

TEST_F(IncrementalSystemTest, EachLevelIsStoredWithItsPriceAndStrengthensTheBeams) {
    Launch(2, 1000);
    OpenShop();
    EXPECT_EQ(WoodBonus(), 0);
    // The price on offer is 50 plus the stored cost, which grows by a fixed step per level: 9, 10
    // and 8 for items 0, 1 and 2. For item 0, buying level 1 for 50 stores 9, so level 2 costs 59;
    // buying that stores 18, so level 3 costs 68.
    struct Row {
        const char* widget;
        int lvl, cost, storedCost;
        const char* nextText;
        int nextCost;
    };
    for (Row r :
         {Row{"incrementalBtn0", 1, 50, 9, "lvl.2", 59}, Row{"incrementalBtn0", 2, 59, 18, "lvl.3", 68},
          Row{"incrementalBtn1", 1, 50, 10, "lvl.2", 60}, Row{"incrementalBtn2", 1, 50, 8, "1.1X", 58},
          Row{"incrementalBtn2", 2, 58, 16, "1.2X", 66}}) {
        SCOPED_TRACE(std::string(r.widget) + " level " + std::to_string(r.lvl));
        IncrementalBtn& button = *UI::FindWidget<IncrementalBtn>(r.widget);
        const int before = Coins();
        ASSERT_TRUE(Click(r.widget));
        EXPECT_EQ(Coins(), before - r.cost);
        EXPECT_EQ(PrefsStore::GetInt("COIN"), before - r.cost);
        EXPECT_EQ(PrefsStore::GetInt("incitem_" + std::to_string(button.index)), r.lvl);
        EXPECT_EQ(PrefsStore::GetInt("inccost_" + std::to_string(button.index)), r.storedCost);
        EXPECT_EQ(button.lvlTxt->text(), r.nextText);
        EXPECT_EQ(button.cost, r.nextCost);
    }
    // Each level is worth 5 power: two levels of item 0 make 10, one level of item 1 makes 5.
    EXPECT_EQ(PoolerManager::Instance()->beamPowers[0], 10);
    EXPECT_EQ(PoolerManager::Instance()->beamPowers[1], 5);
    EXPECT_EQ(PoolerManager::Instance()->beamPowers[2], 0) << "the multiplier strengthens nothing";
    EXPECT_EQ(WoodBonus(), 1) << "power 10 adds a tenth of it";

    Relaunch();
    // Nothing can be bought with 0 coins, so the power found here comes from the stored levels
    // alone.
    Launch(2, 0);
    EXPECT_EQ(PoolerManager::Instance()->beamPowers[0], 10) << "every start applies the bought levels";
    EXPECT_EQ(WoodBonus(), 1);
}

TEST_F(IncrementalSystemTest, AnUpgradeAtItsLastLevelOrWithADamagedPriceCannotBeBought) {
    // The refused rows are a level at the maximum, one beyond it, a stored cost that would
    // overflow once 50 is added, and one that would make the price -10. In the last row one level
    // is left: 171 is 19 steps of 9, so its price is 221, the amount offered below.
    struct Row {
        int storedLevel, storedCost;
        bool onOffer;
    };
    for (Row r : {Row{IncrementalSystem::MAX_LVL, IncrementalSystem::MAX_LVL * 9, false},
                  Row{IncrementalSystem::MAX_LVL + 5, 0, false}, Row{3, INT_MAX, false}, Row{3, -60, false},
                  Row{IncrementalSystem::MAX_LVL - 1, 171, true}}) {
        SCOPED_TRACE("level " + std::to_string(r.storedLevel) + " price key " + std::to_string(r.storedCost));
        PrefsStore::SetInt("incitem_0", r.storedLevel);
        PrefsStore::SetInt("inccost_0", r.storedCost);
        Launch(2, 100000);
        OpenShop();
        EXPECT_EQ(Btn(0).button->interactable, r.onOffer);
        EXPECT_EQ(Btn(0).lvlTxt->text() == "MAX", !r.onOffer);
        const int before = Coins();
        LogCapture log;
        // Goes past the disabled button, so the refusal has to come from the system itself. The
        // cap makes a stored level beyond the maximum ask for MAX_LVL + 1.
        EXPECT_EQ(Upgrades().IncItemUpdated(0, std::min(r.storedLevel, IncrementalSystem::MAX_LVL) + 1, 221),
                  r.onOffer);
        EXPECT_EQ(Coins(), r.onOffer ? before - 221 : before);
        // A stored level that is already too high may stay as it is, but no call may raise it.
        EXPECT_LE(PrefsStore::GetInt("incitem_0"), std::max(r.storedLevel, IncrementalSystem::MAX_LVL));
        Relaunch();
    }
}

TEST_F(IncrementalSystemTest, AStaleOfferOrAShortBalanceChangesNothing) {
    Launch(2, 40);
    OpenShop();
    // Level 1 for 50 is the right offer, so only the 40 coins stand in the way. The 100 added next
    // remove that reason, and the later refusals come from the offer itself.
    EXPECT_FALSE(Upgrades().IncItemUpdated(0, 1, 50));
    EXPECT_EQ(Toast(), "金币不足!");
    CoinControl::Instance()->AddCoin(100, true);
    LogCapture log;
    EXPECT_FALSE(Upgrades().IncItemUpdated(0, 1, 10)) << "not the price on offer";
    EXPECT_FALSE(Upgrades().IncItemUpdated(0, 2, 59)) << "not the next level";
    EXPECT_FALSE(Upgrades().IncItemUpdated(3, 1, 50)) << "no such item";
    EXPECT_TRUE(log.Contains("not on offer"));
    EXPECT_EQ(Coins(), 140);
    EXPECT_EQ(PrefsStore::GetInt("incitem_0"), 0);
    // Reading the key as a number could not tell an unwritten price from a stored zero.
    EXPECT_EQ(PrefsStore::HasKey("inccost_0"), false);
}

TEST_F(IncrementalSystemTest, TheStrongestUpgradesThatLevelsAreProvenWithAreTheLastLevels) {
    // Stored before Launch, because the bought levels are applied at the start.
    for (const PrefsEntry& entry : IncrementalSystem::StrongestUpgrades())
        PrefsStore::Set(entry);
    LogCapture log;
    Launch(2, 100000);
    OpenShop();
    EXPECT_FALSE(log.Contains("IncrementalSystem"));
    for (int i = 0; i < IncrementalSystem::ITEMS; ++i) {
        EXPECT_EQ(Btn(i).lvlTxt->text(), "MAX");
        // NextPrice still gives a figure when nothing is left to buy: for item 0 it is 50 + 20 * 9
        // = 230.
        EXPECT_EQ(IncrementalSystem::NextPrice(i),
                  IncrementalSystem::initialCosts[static_cast<size_t>(i)] +
                      IncrementalSystem::MAX_LVL * IncrementalSystem::addCosts[static_cast<size_t>(i)])
            << "stored as if bought one by one";
    }
    EXPECT_EQ(PoolerManager::Instance()->beamPowers[0],
              IncrementalSystem::MAX_LVL * IncrementalSystem::POWER_PER_LVL);
    EXPECT_EQ(PoolerManager::Instance()->beamPowers[1],
              IncrementalSystem::MAX_LVL * IncrementalSystem::POWER_PER_LVL);
    // Twenty levels of 5 power make 100, and a tenth of that reaches the beam.
    EXPECT_EQ(WoodBonus(), 10);
}

} // namespace
} // namespace spanfall
