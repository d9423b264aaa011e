/*
 * Follows super beams from a finished touch drawing to the stock counter, the offer panel and the
 * kind drawn next. Wire connects the pieces through callbacks: choosing the super kind calls
 * OnSelected, and a finished super beam calls Used, which takes one from the stock.
 */
#include "engine/platform/PrefsStore.h"
#include "game/construction/BeamBtnsHandle.h"
#include "game/construction/BeamSelectionBtn.h"
#include "game/construction/ConstructionFixture.h"
#include "game/economy/SuperBeamCounter.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

/// Drawing by touch with the super kind chosen, with the counter wired as the scene wires it.
class SuperBeamUsedTest : public test::ConstructionFixture {
protected:
    void Wire(int stock) {
        counter = SceneObject::Create("SuperBeamCounter")->AddComponent<SuperBeamCounter>();
        // The counter may come up with a stock of its own, so the difference is added: if it
        // starts at 3, a wanted 2 adds -1.
        counter->AddCount(stock - counter->count);
        counter->buyPanel = SceneObject::Create("buyPanel");
        // Closed at first, so that finding it open later proves the counter opened it.
        counter->buyPanel->SetActive(false);
        auto* buttons = SceneObject::Create("beamSelectionBtn")->AddComponent<BeamBtnsHandle>();
        for (auto [field, type] :
             {std::pair{&buttons->woodenBeam, BeamType::WOOD}, std::pair{&buttons->ironBeam, BeamType::IRON},
              std::pair{&buttons->superBeamBtn, BeamType::SUPER}}) {
            auto* button = SceneObject::Create("kind")->AddComponent<BeamSelectionBtn>();
            button->beamType = type;
            button->beamBtnsHandle = buttons;
            *field = button;
        }
        buttons->lastBtn = buttons->woodenBeam;
        counter->beamBtnsHandle = buttons;
        // The callbacks hold a handle of their own rather than reading the fixture's member
        // pointer.
        Handle<SuperBeamCounter> c(counter);
        buttons->superBeamSelected = [c] { c->OnSelected(); };
        DrawControl::Instance()->superBeamUsed = [c] { c->Used(); };
        engine->RunFrames(1);
        // Leaves the super kind chosen, so the first Draw after Wire already uses up stock.
        buttons->SuperBeamUnlock();
    }

    SuperBeamCounter* counter = nullptr;
};

TEST_F(SuperBeamUsedTest, TheLastSuperBeamOpensTheOfferAndSwitchesToWood) {
    // A stock of 2 covers the first two drawings. The first leaves 1 with the panel closed; the
    // second leaves 0, opens the panel and falls back to wood, so the third succeeds without
    // taking the count below 0.
    Wire(2);
    Anchor({-2, 0, 0});
    Anchor({0, 0, 0});
    Anchor({2, 0, 0});
    Anchor({2, 2, 0});
    ASSERT_EQ(DrawControl::Instance()->currentBeamType, BeamType::SUPER);
    ASSERT_NE(Draw({-2, 0, 0}, {0, 0, 0}), nullptr);
    EXPECT_EQ(counter->count, 1);
    // The static getter is checked next to the live count so that the two cannot drift apart.
    EXPECT_EQ(SuperBeamCounter::GetCount(), 1);
    EXPECT_FALSE(counter->buyPanel->activeSelf());
    ASSERT_NE(Draw({0, 0, 0}, {2, 0, 0}), nullptr);
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(SuperBeamCounter::GetCount(), 0);
    EXPECT_TRUE(counter->buyPanel->activeSelf());
    EXPECT_EQ(DrawControl::Instance()->currentBeamType, BeamType::WOOD);
    BridgeBeam* next = Draw({2, 0, 0}, {2, 2, 0});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->beamType, BeamType::WOOD) << "the next beam is wood";
    EXPECT_EQ(counter->count, 0);
}

TEST_F(SuperBeamUsedTest, ASuperBeamThatDoublesAConnectionIsStillUsedUp) {
    Wire(5);
    Anchor({-2, 0, 0});
    Anchor({0, 0, 0});
    ASSERT_NE(Draw({-2, 0, 0}, {0, 0, 0}), nullptr);
    EXPECT_EQ(Draw({-2, 0, 0}, {0, 0, 0}), nullptr) << "the structure refuses the double";
    // Two drawings from a stock of 5 leave 3, although the second returned no beam: the charge
    // follows the finished drawing, not the structure's answer.
    EXPECT_EQ(counter->count, 3) << "yet it was a finished super beam";
}

} // namespace
} // namespace spanfall
