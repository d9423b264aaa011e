/*
 * Checks the shop from click to store: buying, choosing, refusing, the alert for an affordable
 * look, and coins for a video. Each check compares several places that have to agree, namely the
 * item's own state, the stored keys, the coin balance and the material the beam pools hand out.
 * Ownership is stored under "type_index" keys, with wood as 0 and iron as 1, and the chosen index
 * of each row under "WOOD" or "IRON".
 */
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/construction/BeamPooler.h"
#include "game/construction/PoolerManager.h"
#include "game/economy/CoinControl.h"
#include "game/economy/MainSceneFixture.h"
#include "game/economy/ShopControl.h"
#include "game/economy/ShopItem.h"
#include "game/presentation/ViewControl.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

class ShopTest : public MainSceneFixture {
protected:
    static ShopControl& Shop() { return *ShopControl::Instance(); }
    // The reference points into the running scene, so it must be fetched again after a Relaunch.
    static ShopItem& Item(BeamType type, int index) {
        auto& row = type == BeamType::IRON ? Shop().ironItems : Shop().woodItems;
        return *row[static_cast<size_t>(index)];
    }
    // This and PriceShown ask for the object's own active flag, so they also work while the shop
    // view is closed.
    static bool Framed(const ShopItem& item) { return item.stroke->activeSelf(); }
    static bool PriceShown(const ShopItem& item) { return item.costTxt->gameObject().activeSelf(); }
    static int Coins() { return CoinControl::Instance()->coin; }
    /// The look the pooled beams of `type` are handed out with.
    static Material* PoolLook(BeamType type) {
        // The pools are indexed by the numeric value of the beam type, so the order of the two
        // must stay the same.
        return PoolerManager::Instance()->beamPooler[static_cast<size_t>(type)]->instMaterial.get();
    }
    void OpenShop() {
        ViewControl::Instance()->ShopViewEnable();
        engine->RunFrames(1);
    }
};

TEST_F(ShopTest, AFreshInstallOwnsAndWearsTheFirstLookOfEachRow) {
    Launch(2, 0);
    for (BeamType type : {BeamType::WOOD, BeamType::IRON}) {
        ShopItem& first = Item(type, 0);
        EXPECT_TRUE(first.isBought);
        EXPECT_TRUE(Framed(first));
        EXPECT_FALSE(PriceShown(first));
        // Compares pointers: the pool holds the very material of the item, not one that merely
        // looks the same.
        EXPECT_EQ(PoolLook(type), first.material1.get());
        for (int i = 1; i < 4; ++i) {
            EXPECT_FALSE(Item(type, i).isBought);
            EXPECT_FALSE(Framed(Item(type, i)));
            EXPECT_TRUE(PriceShown(Item(type, i)));
        }
    }
    EXPECT_EQ(PrefsStore::GetInt("0_0"), 1);
    EXPECT_EQ(PrefsStore::GetInt("1_0"), 1);
    EXPECT_NE(Item(BeamType::WOOD, 1).material1->color, Item(BeamType::WOOD, 2).material1->color)
        << "every look is its own";
}

TEST_F(ShopTest, ClicksBuyChooseOrAreRefusedWithoutMovingCoins) {
    struct Row {
        const char* widget;
        int balance;
        int balanceAfter;
        bool owned;
        const char* toast;
    };
    // Wood 1 costs 120: a balance of 200 leaves 80, exactly 120 is enough and leaves 0, and 119 is
    // refused. Iron 2 costs 300, so 299 is one short. Wood 3 cannot be bought by a click even with
    // 5000 coins, and no toast is shown for it.
    for (Row r : {Row{"woodItem1", 200, 80, true, ""}, Row{"woodItem1", 120, 0, true, ""},
                  Row{"woodItem1", 119, 119, false, "金币不足!"},
                  Row{"ironItem2", 299, 299, false, "金币不足!"}, Row{"woodItem3", 5000, 5000, false, ""}}) {
        SCOPED_TRACE(std::string(r.widget) + " with " + std::to_string(r.balance));
        // A look bought in the row before would still be owned, so each row starts from an empty
        // store.
        PrefsStore::DeleteAll();
        Launch(2, r.balance);
        OpenShop();
        ShopItem* item = UI::FindWidget<ShopItem>(r.widget);
        ASSERT_NE(item, nullptr);
        const std::string ownedKey =
            std::to_string(static_cast<int>(item->beamType)) + "_" + std::to_string(item->index);
        ASSERT_TRUE(Click(r.widget));
        EXPECT_EQ(Coins(), r.balanceAfter);
        EXPECT_EQ(PrefsStore::GetInt("COIN"), r.balanceAfter);
        EXPECT_EQ(item->isBought, r.owned);
        EXPECT_EQ(PrefsStore::GetInt(ownedKey), r.owned ? 1 : 0);
        EXPECT_EQ(Framed(*item), r.owned) << "a bought look is chosen at once";
        EXPECT_EQ(PoolLook(item->beamType) == item->material1.get(), r.owned);
        // After a refusal the stored choice still reads 0, the first look.
        EXPECT_EQ(PrefsStore::GetInt(item->beamType == BeamType::IRON ? "IRON" : "WOOD"),
                  r.owned ? item->index : 0);
        EXPECT_EQ(Toast(), r.toast);
        if (*r.toast) {
            EXPECT_TRUE(ToastDrawnOver("shopView")) << "the refusal is read over the shop";
        }
        Relaunch();
    }
}

TEST_F(ShopTest, ChoosingAnOwnedLookMovesNoCoinsAndSurvivesARestart) {
    Launch(2, 500);
    OpenShop();
    ASSERT_TRUE(Click("ironItem2"));
    // Iron 2 took 300 of the 500. The balance stays at 200 through both later choices, so going
    // back to an owned look is not charged again.
    EXPECT_EQ(Coins(), 200);
    ASSERT_TRUE(Click("ironItem0"));
    EXPECT_EQ(Coins(), 200) << "an owned item is only chosen";
    EXPECT_TRUE(Framed(Item(BeamType::IRON, 0)));
    EXPECT_FALSE(Framed(Item(BeamType::IRON, 2)));
    ASSERT_TRUE(Click("ironItem2"));
    EXPECT_EQ(Coins(), 200);
    // Kept as a copy of the colour, because the item belongs to the scene that the Relaunch below
    // ends.
    const Color chosen = Item(BeamType::IRON, 2).material1->color;

    Relaunch();
    // Launch writes the balance itself, so this second session tests what the store keeps of the
    // looks, not of the coins.
    Launch(2, 200);
    EXPECT_TRUE(Item(BeamType::IRON, 2).isBought);
    EXPECT_TRUE(Framed(Item(BeamType::IRON, 2)));
    EXPECT_FALSE(PriceShown(Item(BeamType::IRON, 2)));
    EXPECT_EQ(PoolLook(BeamType::IRON)->color, chosen);
    EXPECT_EQ(Shop().ironBeam->color, chosen) << "the preview wears it too";
    EXPECT_TRUE(Framed(Item(BeamType::WOOD, 0))) << "the other row keeps its own choice";
}

TEST_F(ShopTest, ABadStoredChoiceFallsBackToTheFirstLook) {
    // 7 and -1 lie outside the indices 0 to 3 used here, while 2 is a real look that was not
    // bought. All three must end in the same fallback.
    for (int stored : {7, -1, 2}) {
        SCOPED_TRACE(stored);
        PrefsStore::SetInt("WOOD", stored);
        // Set up before the launch, since the stored choice is checked as the scene comes up.
        LogCapture log;
        Launch(2, 0);
        EXPECT_TRUE(log.Contains("not an owned item")) << "item 2 is not owned either";
        EXPECT_TRUE(Framed(Item(BeamType::WOOD, 0)));
        EXPECT_EQ(PoolLook(BeamType::WOOD), Item(BeamType::WOOD, 0).material1.get());
        Relaunch();
    }
}

TEST_F(ShopTest, ARewardLookComesFromTheDailyRewardAndIsThenChosen) {
    Launch(2, 0);
    // Taking ownership and choosing are two separate calls, and neither touches the balance, which
    // stays at 0.
    Shop().OnMaterialBoughtFromDR(BeamType::WOOD, 3);
    EXPECT_TRUE(Item(BeamType::WOOD, 3).isBought);
    EXPECT_EQ(PrefsStore::GetInt("0_3"), 1);
    Shop().OnMaterialSelected(BeamType::WOOD, 3);
    EXPECT_TRUE(Framed(Item(BeamType::WOOD, 3)));
    EXPECT_EQ(PrefsStore::GetInt("WOOD"), 3);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(ShopTest, TheAlertShowsTheFirstAffordableLookWoodBeforeIron) {
    struct Row {
        int balance;
        bool woodOneOwned;
        const char* expected;
    };
    // Wood 1 costs 120, wood 2 250, iron 1 150, iron 2 300.
    for (Row r : {Row{260, true, "woodItem2"}, Row{260, false, "woodItem1"}, Row{160, true, "ironItem1"},
                  Row{100, false, ""}}) {
        SCOPED_TRACE(r.balance);
        PrefsStore::DeleteAll();
        // Stored between the wipe and the launch, so that the scene comes up with the look already
        // owned.
        if (r.woodOneOwned)
            ShopControl::SaveItemBought(BeamType::WOOD, 1);
        Launch(2, r.balance);
        // Launch has already gone on into a level, so the main view has to be shown again for the
        // alert to be judged.
        ViewControl::Instance()->ShowMainView();
        SceneObject* alert = Shop().unlockedAlertObj.Get();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->activeSelf(), *r.expected != 0);
        if (*r.expected) {
            ShopItem* item = UI::FindWidget<ShopItem>(r.expected);
            auto& icons = item->beamType == BeamType::IRON ? Shop().ironIcons : Shop().woodIcons;
            EXPECT_EQ(Shop().unlockedAlertIcon->sprite.texture,
                      icons[static_cast<size_t>(item->index)].texture);
        }
        OpenShop();
        EXPECT_FALSE(alert->activeSelf()) << "opening the shop answers the alert";
        Relaunch();
    }
}

TEST_F(ShopTest, AWatchedVideoGivesAHundredCoinsSavedAtOnce) {
    // A rewarded video turns 30 into 130; one closed early leaves 30. The frames run by Click are
    // enough for the video to end.
    for (auto [ads, after] : {std::pair{AdsOutcome::REWARD, 130}, std::pair{AdsOutcome::CLOSE, 30}}) {
        Launch(2, 30, ads);
        OpenShop();
        ASSERT_TRUE(Click("freeCoinBtn"));
        EXPECT_EQ(Coins(), after);
        // Read with the scene still running, so the save cannot have waited for the game to close.
        EXPECT_EQ(PrefsStore::GetInt("COIN"), after);
        Relaunch();
    }
}

} // namespace
} // namespace spanfall
