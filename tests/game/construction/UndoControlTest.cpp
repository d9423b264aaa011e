/*
 * Draws and deletes beams by touch and checks that undo restores beams, budget, count text and
 * button state, newest action first. The tests share a fixture that wires a button and a text into
 * the singletons before the undo state is cleared. A deleted beam stays claimed by its undo
 * action, and deletions and undos each keep a count that decides when an interstitial is
 * requested.
 */
#include "ConstructionFixture.h"

#include "engine/ui/Button.h"
#include "game/construction/UndoControl.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/ViewControl.h"

#include <gtest/gtest.h>

namespace spanfall::test {
namespace {

/// Four anchors in a row and a square, the undo button with its count, a ready kit.
class UndoControlTest : public ConstructionFixture {
protected:
    UndoControlTest() {
        StartKit("");
        SceneObject* button = SceneObject::Create("undoBtn");
        undoBtn = button->AddComponent<Button>();
        ViewControl::Instance()->undoBtn = undoBtn;
        count = SceneObject::Create("undoCountTxt")->AddComponent<Text>();
        undo = UndoControl::Instance();
        undo->undoCountTxt = count;
        undo->ClearAll(true);
        // Indices 0 to 2 run along x in steps of 3, and index 3 lies 3 above index 1, so it can be
        // joined to each of the others.
        for (Vector3 p : {Vector3{-3, 0, 0}, Vector3{0, 0, 0}, Vector3{3, 0, 0}, Vector3{0, 3, 0}})
            at.push_back(Anchor(p)->transform().position());
    }
    // The level is static and outlives the fixture; without this reset the 9 set by one test would
    // leak into the next.
    ~UndoControlTest() override { LevelControl::level = 0; }

    // The point has to lie on the beam, so callers pass its midpoint: -1.5 for a beam from -3 to
    // 0.
    void DeleteByDoubleTap(Vector3 middle) {
        Tap(middle);
        Tap(middle);
    }
    int Interstitials(const std::string& tag) const {
        int n = 0;
        for (const auto& r : kit->AdRequests())
            n += r.kind == "interstitial" && r.tag == tag;
        return n;
    }

    Button* undoBtn = nullptr;
    Text* count = nullptr;
    UndoControl* undo = nullptr;
    std::vector<Vector3> at;
};

TEST_F(UndoControlTest, UndoingADeletionAndTwoDrawingsEndsOnTheStartingBudget) {
    DrawControl& draw = *DrawControl::Instance();
    float start = draw.usedCost;
    EXPECT_FALSE(undoBtn->interactable);
    BridgeBeam* a = Draw(at[0], at[1]);
    BridgeBeam* b = Draw(at[1], at[2]);
    ASSERT_TRUE(a && b);
    DeleteByDoubleTap({-1.5f, 0, 0});
    ASSERT_FALSE(a->gameObject().activeSelf());
    // Two drawings and one deletion make three actions: deleting adds an action and does not
    // cancel the drawing.
    EXPECT_EQ(count->text(), "3");
    EXPECT_TRUE(undoBtn->interactable);

    struct Step {
        bool aActive, bActive;
        const char* count;
        bool interactable;
    };
    // Undo goes backwards: the deletion of a, then the drawing of b, then the drawing of a. The
    // button goes dead only with the last one, at count 0.
    const Step steps[] = {{true, true, "2", true}, {true, false, "1", true}, {false, false, "0", false}};
    for (const Step& s : steps) {
        undo->Undo();
        SCOPED_TRACE(s.count);
        EXPECT_EQ(a->gameObject().activeSelf(), s.aActive);
        EXPECT_EQ(b->gameObject().activeSelf(), s.bActive);
        EXPECT_EQ(count->text(), s.count);
        EXPECT_EQ(undoBtn->interactable, s.interactable);
    }
    EXPECT_FLOAT_EQ(draw.usedCost, start);
    EXPECT_TRUE(draw.bridgeBeams.empty());
    EXPECT_FALSE(a->isInUndo);
    undo->Undo(); // nothing left: changes nothing
    EXPECT_FLOAT_EQ(draw.usedCost, start);
    // Every connection is free again: the same beams can be drawn anew.
    EXPECT_NE(Draw(at[0], at[1]), nullptr);
}

// The undo action still needs the deleted beam object, so a new drawing has to get a different
// one; handing out `a` again would leave nothing to restore.
TEST_F(UndoControlTest, ADeletedBeamWaitsForItsUndoInsteadOfBeingReused) {
    BridgeBeam* a = Draw(at[0], at[1]);
    ASSERT_NE(a, nullptr);
    DeleteByDoubleTap({-1.5f, 0, 0});
    ASSERT_TRUE(a->isInUndo);
    BridgeBeam* other = Draw(at[1], at[3]);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, a);
    undo->Undo(); // the drawing of `other`
    undo->Undo(); // the deletion of `a`
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(DrawControl::Instance()->bridgeBeams.back().Get(), a);
}

TEST_F(UndoControlTest, EveryThirdDeletionAndEveryThirdUndoAsksForAnInterstitial) {
    LevelControl::level = 9; // interstitials are asked for from level number 6
    std::vector<Vector3> middles;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Draw(at[static_cast<size_t>(i)], at[3]), nullptr);
        middles.push_back(Vector3::Lerp(at[static_cast<size_t>(i)], at[3], 0.5f));
    }
    // Two deletions ask for nothing. ClearAll(false) empties the actions but keeps the deletion
    // count, so the next deletion is the third and makes the request.
    DeleteByDoubleTap(middles[0]);
    DeleteByDoubleTap(middles[1]);
    EXPECT_EQ(Interstitials("Delete3times"), 0);
    undo->ClearAll(false); // a restart from scratch keeps the rhythm
    DeleteByDoubleTap(middles[2]);
    EXPECT_EQ(Interstitials("Delete3times"), 1);

    ASSERT_NE(Draw(at[0], at[1]), nullptr);
    ASSERT_NE(Draw(at[1], at[2]), nullptr);
    // The one deletion since the clear plus two drawings give exactly the three actions that the
    // loop undoes.
    ASSERT_EQ(undo->actions.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Checked before each undo, so the first and second must not ask; the request may come
        // only with the third.
        EXPECT_EQ(Interstitials("Undo3times"), 0);
        undo->Undo();
    }
    EXPECT_EQ(Interstitials("Undo3times"), 1);

    undo->ClearAll(true); // a new level starts counting again
    ASSERT_NE(Draw(at[0], at[1]), nullptr);
    undo->Undo();
    // The list is already empty here. An undo without an action must not count, so undoCount stays
    // at 1.
    undo->Undo();
    EXPECT_EQ(undo->undoCount, 1);
    EXPECT_EQ(Interstitials("Undo3times"), 1);
}

} // namespace
} // namespace spanfall::test
