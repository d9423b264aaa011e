/*
 * Builds the gameplay screen with a scripted answer for videos, presses its widgets by name, and
 * compares what they show with the state kept in DrawControl. Build has to run first in a test,
 * since it fills the pointers the other helpers and checks rely on. The beam-kind tests follow the
 * selection frame and the haptics record, while the free-drawing tests follow the toggle's lock,
 * its on and off pictures and the count of video requests. A last test checks level button colours
 * without a scene.
 */
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/construction/BeamBtnsHandle.h"
#include "game/construction/ColorControl.h"
#include "game/construction/DrawControl.h"
#include "game/construction/DrawToggle.h"
#include "game/core/Constants.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/PlayScreens.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

/// The build-mode play screen alone, with its beam-kind buttons and the free-drawing toggle.
class BeamKindsTest : public GameFixture {
protected:
    // Starts the kit with the given video outcome, then builds the screen on a fresh canvas. The
    // widgets are looked up after BuildGameplay because they do not exist earlier. Haptics are
    // cleared last, so counts in a test start from zero.
    void Build(AdsOutcome ads) {
        UISystem::Current();
        StartKit("", true, ads);
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        view = ViewControl::Instance();
        PlayScreens::BuildGameplay(*canvas, *view);
        handle = view->beamSelectionBtn->GetComponent<BeamBtnsHandle>();
        toggle = UI::FindWidget<DrawToggle>("drawToggle");
        engine->RunFrames(1);
        Haptics::ClearPlayed();
    }
    bool Framed(const Handle<BeamSelectionBtn>& button) const { return button->stroke->activeSelf(); }
    /// Presses a widget and lets the kit close any video it started.
    void Press(const std::string& name) {
        // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(UI::ClickButton(name));
        engine->RunFrames(2);
    }

    ViewControl* view = nullptr;
    BeamBtnsHandle* handle = nullptr;
    DrawToggle* toggle = nullptr;
};

TEST_F(BeamKindsTest, OneKindIsSelectedAndItIsTheKindOfNewBeams) {
    Build(AdsOutcome::REWARD);
    DrawControl& draw = *DrawControl::Instance();
    EXPECT_EQ(draw.currentBeamType, BeamType::WOOD);
    EXPECT_TRUE(Framed(handle->woodenBeam));
    EXPECT_FALSE(Framed(handle->ironBeam));
    EXPECT_FALSE(Framed(handle->superBeamBtn));

    Press("woodBeamBtn");
    EXPECT_TRUE(Haptics::Played().empty()) << "the selected button again: nothing happens";

    Press("ironBeamBtn");
    EXPECT_EQ(draw.currentBeamType, BeamType::IRON);
    EXPECT_TRUE(Framed(handle->ironBeam));
    EXPECT_FALSE(Framed(handle->woodenBeam));
    // Exactly one haptic: the iron press played it, and the earlier press on the selected wood
    // button added none.
    EXPECT_EQ(Haptics::Played().size(), 1u);

    handle->SuperBeamUnlock();
    EXPECT_EQ(draw.currentBeamType, BeamType::SUPER);
    // Locking falls back to wood, not to the iron beam that was selected before the unlock.
    handle->SuperBeamLock();
    EXPECT_EQ(draw.currentBeamType, BeamType::WOOD);
    EXPECT_TRUE(Framed(handle->woodenBeam));
    EXPECT_FALSE(Framed(handle->superBeamBtn));
}

TEST_F(BeamKindsTest, FreeDrawingStaysLockedUntilAVideoIsWatched) {
    Build(AdsOutcome::CLOSE);
    DrawControl& draw = *DrawControl::Instance();
    Press("drawToggle");
    EXPECT_TRUE(toggle->isRv);
    EXPECT_FALSE(draw.isDrawingMode);
    EXPECT_TRUE(toggle->rvBg->activeSelf());
}

TEST_F(BeamKindsTest, AWatchedVideoUnlocksTheToggleAndSwitchesTheModeOn) {
    Build(AdsOutcome::REWARD);
    DrawControl& draw = *DrawControl::Instance();
    EXPECT_EQ(PrefsStore::GetInt(Constants::GameData::DRAWINTRO), 0);
    Press("drawToggle");
    EXPECT_FALSE(toggle->isRv);
    EXPECT_FALSE(toggle->rvBg->activeSelf());
    EXPECT_TRUE(draw.isDrawingMode);
    EXPECT_TRUE(toggle->drawToggleOn->activeSelf());
    EXPECT_EQ(PrefsStore::GetInt(Constants::GameData::DRAWINTRO), 1) << "free drawing explained once";
    // Counted after the unlocking video, so a further request by the next press would show as a
    // difference.
    size_t videos = kit->AdRequests().size();
    Press("drawToggle");
    EXPECT_FALSE(draw.isDrawingMode);
    EXPECT_TRUE(toggle->drawToggleOff->activeSelf());
    EXPECT_EQ(kit->AdRequests().size(), videos) << "unlocked: no more videos";

    // A new level switches the mode off behind the toggle's back; the next press turns it on.
    Press("drawToggle");
    draw.SetDrawMode(false);
    // The toggle has to read the mode from DrawControl. If it flipped a state of its own, still on
    // from the press before, this press would switch to off.
    Press("drawToggle");
    EXPECT_TRUE(draw.isDrawingMode);
    EXPECT_TRUE(toggle->drawToggleOn->activeSelf());
}

TEST(ColorControlTest, LevelButtonColourByState) {
    ColorControl colors;
    EXPECT_EQ(colors.GetLvlBtnColorByState(LvlBtnState::PLAY), colors.lvlBtnPlay);
    EXPECT_EQ(colors.GetLvlBtnColorByState(LvlBtnState::CORRECT), colors.lvlBtnCorrect);
    EXPECT_EQ(colors.GetLvlBtnColorByState(LvlBtnState::LOCK), colors.lvlBtnLock);
    // A value outside the three states above gets the lock colour.
    EXPECT_EQ(colors.GetLvlBtnColorByState(static_cast<LvlBtnState>(7)), colors.lvlBtnLock);
}

} // namespace
} // namespace spanfall
