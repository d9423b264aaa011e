/*
 * Drives DrawControl through touch gestures and direct calls, and checks the money side of
 * building: the price taken, refunds, the budget display, stars and the toasts for refusals. A
 * press takes a beam's price at once, and a release keeps the beam or gives the price back. After
 * each refused gesture the used amount must therefore be what it was before.
 */
#include "ConstructionFixture.h"

#include "engine/platform/Log.h"
#include "game/construction/PointsManager.h"

#include <gtest/gtest.h>

namespace spanfall::test {
namespace {

using DrawControlTest = ConstructionFixture;

// Each beam here costs 50, so two use up the budget of 100 and the third is refused. Deleting one
// brings the used amount to 50, and the same gesture then succeeds.
TEST_F(DrawControlTest, TwoBeamsFitABudgetOfOneHundredAndADoubleTapMakesRoomForAThird) {
    DrawControl& draw = *DrawControl::Instance();
    draw.SetBudget(100, 100, 100, true);
    AnchorPoint* a = Anchor({-3, 0, 0});
    AnchorPoint* b = Anchor({0, 0, 0});
    AnchorPoint* c = Anchor({3, 0, 0});
    AnchorPoint* d = Anchor({0, 3, 0});
    BridgeBeam* first = Draw(a->transform().position(), b->transform().position());
    ASSERT_NE(first, nullptr);
    BridgeBeam* second = Draw(b->transform().position(), c->transform().position());
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(draw.usedCost, 100);
    EXPECT_EQ(draw.costTxt->text(), "100 / 100 元");

    EXPECT_EQ(Draw(c->transform().position(), d->transform().position()), nullptr);
    EXPECT_EQ(Toast(), "超出预算!双击一个组件将其删除!");
    EXPECT_FLOAT_EQ(draw.usedCost, 100);

    // Double tap on the middle of the first beam deletes it and refunds its price.
    Vector3 middle{-1.5f, 0, 0};
    // Two taps in a row on the same spot make the double tap; each one is a press and a release
    // with no move between.
    Tap(middle);
    Tap(middle);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(draw.usedCost, 50);
    EXPECT_NE(Draw(c->transform().position(), d->transform().position()), nullptr);
    EXPECT_FLOAT_EQ(draw.usedCost, 100);
}

TEST_F(DrawControlTest, ATapWithoutMovingTakesThePriceAndGivesItBack) {
    DrawControl& draw = *DrawControl::Instance();
    AnchorPoint* a = Anchor({0, 0, 0});
    LogCapture log;
    Press(a->transform().position());
    EXPECT_EQ(draw.costChangedTxt->text(), "+50");
    // The price is already counted while the finger is down, before any beam is in the player's
    // list.
    EXPECT_FLOAT_EQ(draw.usedCost, 50);
    Release(a->transform().position());
    EXPECT_EQ(draw.costChangedTxt->text(), "-50");
    EXPECT_FLOAT_EQ(draw.usedCost, 0);
    // Cancelling tries to remove a beam that was never added to the list, which is logged and does
    // no harm to the refund.
    EXPECT_TRUE(log.Contains("not contains beam: "));
    EXPECT_TRUE(draw.bridgeBeams.empty());
}

TEST_F(DrawControlTest, DisplayTruncatesTheUsedAmountAndStarsFollowTheThresholds) {
    DrawControl& draw = *DrawControl::Instance();
    draw.SetBudget(100, 100, 100, true);
    draw.usedCost = 75.9f;
    draw.UpdateCostFillImage();
    EXPECT_EQ(draw.costTxt->text(), "75 / 100 元");
    EXPECT_FLOAT_EQ(draw.costFillImage->fillAmount, 0.75f);
    // The unused amount is worked out from the truncated figure: 100 - 75 = 25, where truncating
    // 100 - 75.9 would give 24.
    EXPECT_EQ(draw.GetUnusedCost(), 25);

    struct Row {
        float used;
        int stars;
    };
    // Here 100 is the limit for three stars and 150 for two, both inclusive. The used amount is
    // truncated before the comparison, so 100.9 still earns three stars and 101 earns two.
    draw.SetBudget(200, 150, 100, true);
    for (Row r :
         {Row{0, 3}, Row{100, 3}, Row{100.9f, 3}, Row{101, 2}, Row{150, 2}, Row{151, 1}, Row{200, 1}}) {
        draw.usedCost = r.used;
        draw.UpdateCostFillImage();
        EXPECT_EQ(draw.GetStar(), r.stars) << r.used;
    }

    draw.usedCost = 120;
    // The extension raises the total and both star limits by the same 5 and leaves the used amount
    // alone.
    draw.ExtendBudget(5);
    EXPECT_EQ(draw.totalCost, 205);
    EXPECT_EQ(draw.star_1_cost, 155);
    EXPECT_EQ(draw.star_2_cost, 105);
    EXPECT_FLOAT_EQ(draw.usedCost, 120);

    draw.SetBonusLevel(true);
    draw.usedCost = 200;
    draw.UpdateCostFillImage();
    // With 200 used against limits of 155 and 105 an ordinary level would give one star; a bonus
    // level gives three whatever was spent.
    EXPECT_EQ(draw.GetStar(), 3);
}

TEST_F(DrawControlTest, RefusedFinishesDestroyTheBeamAndRefundWithTheirToast) {
    DrawControl& draw = *DrawControl::Instance();
    AnchorPoint* a = Anchor({-3, 0, 0});
    AnchorPoint* locked = Anchor({3, 0, 0}, false);
    AnchorPoint* c = Anchor({0, 3, 0});

    // Starting on a point that takes no beams.
    EXPECT_EQ(Draw(locked->transform().position(), a->transform().position()), nullptr);
    EXPECT_EQ(Toast(), "不能连接!");
    // Finishing on it.
    VisualControl::Instance()->errorVisualTxt->SetText("");
    // The toast was emptied first, so the text found next must come from this gesture and not from
    // the one before.
    EXPECT_EQ(Draw(a->transform().position(), locked->transform().position()), nullptr);
    EXPECT_EQ(Toast(), "不能连接这个结点!");
    EXPECT_FLOAT_EQ(draw.usedCost, 0);

    // Across an obstacle.
    SceneObject* wall = SceneObject::Create("Wall");
    wall->SetLayer(ConstructionScene::OBSTACLE_LAYER);
    // This is the midpoint between (-3, 0) and (0, 3), so the straight beam has to pass through
    // the wall. Its depth of 2 reaches to both sides of the drawing plane.
    wall->transform().SetPosition({-1.5f, 1.5f, 0});
    wall->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 2});
    engine->RunFrames(2);
    EXPECT_EQ(Draw(a->transform().position(), c->transform().position()), nullptr);
    EXPECT_EQ(Toast(), "这不能连接!");
    EXPECT_FLOAT_EQ(draw.usedCost, 0);

    // Released where there is no point: cancelled silently.
    VisualControl::Instance()->errorVisualTxt->SetText("");
    EXPECT_EQ(Draw(c->transform().position(), {6, 6, 0}), nullptr);
    EXPECT_EQ(Toast(), "");
    EXPECT_FLOAT_EQ(draw.usedCost, 0);
    // None of the refused or cancelled gestures may leave a connection between points behind.
    EXPECT_TRUE(PointsManager::Instance()->connections.empty());
}

} // namespace
} // namespace spanfall::test
