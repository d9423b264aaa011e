/*
 * Plays level number 4 through its widgets to check the retry confirmation, the beam prices and
 * the star marks on the cost bar. OpenLevelFour() must come first, because the other steps need a
 * loaded level and its controls. Beams are drawn with a simulated drag, so they reach DrawControl
 * and UndoControl as a player's would, and the results are read from those controls and from the
 * widgets on screen.
 */
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/construction/DrawControl.h"
#include "game/construction/PoolerManager.h"
#include "game/construction/UndoControl.h"
#include "game/core/Constants.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/scenario/DrawGesture.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace spanfall {
namespace {

class PlayScreenButtonsTest : public GameFixture {
protected:
    /// Level number 4 (all beam kinds offered), past its introduction.
    void OpenLevelFour() {
        PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        PrefsStore::SetInt(Constants::GameData::BEAMINTRO, 1);
        // The saved value counts from 0, so 3 opens level number 4. It and the preferences above
        // must be stored before the scene is launched.
        LevelControl::SaveLevel(3);
        LaunchMainScene();
        ASSERT_TRUE(UI::ClickButton("startGameBtn"));
        engine->RunHeadless(1);
    }

    // Drags between the two ends of the first hint found, then returns, so that one call adds one
    // beam. `hint.to` is an index into the level's points, and both ends are turned into screen
    // positions because the gesture works in those. A level without hints would get no beam.
    void DrawFirstHintBeam() {
        const Level* level = LevelControl::Instance()->currentLevel.Get();
        const auto& points = level->definition->points;
        for (const PointDef& p : points)
            for (const BeamLinkDef& hint : p.hints) {
                Vector3 from = Camera::main()->WorldToScreenPoint(p.position);
                Vector3 to =
                    Camera::main()->WorldToScreenPoint(points[static_cast<size_t>(hint.to)].position);
                DrawGesture::Draw(0, {from.x, from.y}, {to.x, to.y}, [&](int n) { engine->RunFrames(n); });
                return;
            }
    }

    static bool Shown(const char* name) {
        // A widget that does not exist counts as not shown, so a misspelt name would also satisfy
        // an EXPECT_FALSE.
        SceneObject* o = UI::FindWidget(name);
        return o && o->activeInHierarchy();
    }
};

TEST_F(PlayScreenButtonsTest, TheRetryRingAsksBeforeItClearsThePlayersBeams) {
    OpenLevelFour();
    ASSERT_TRUE(TapWidget("gpRetryBtn"));
    EXPECT_FALSE(Shown("resetConfirmView")) << "nothing to lose, nothing to ask";

    DrawFirstHintBeam();
    ASSERT_EQ(DrawControl::Instance()->bridgeBeams.size(), 1u);
    ASSERT_TRUE(TapWidget("gpRetryBtn"));
    ASSERT_TRUE(Shown("resetConfirmView"));
    ASSERT_TRUE(TapWidget("resetConfirmNoBtn"));
    EXPECT_FALSE(Shown("resetConfirmView"));
    EXPECT_EQ(DrawControl::Instance()->bridgeBeams.size(), 1u) << "kept";
    // Refusing must leave the undo history intact too, not just the beam.
    EXPECT_EQ(UndoControl::Instance()->actions.size(), 1u);

    ASSERT_TRUE(TapWidget("gpRetryBtn"));
    ASSERT_TRUE(TapWidget("resetConfirmYesBtn"));
    EXPECT_FALSE(Shown("resetConfirmView"));
    EXPECT_TRUE(DrawControl::Instance()->bridgeBeams.empty()) << "cleared once confirmed";
}

TEST_F(PlayScreenButtonsTest, EachBeamKindShowsItsPriceAndTheBarItsStarThresholds) {
    OpenLevelFour();
    const PoolerManager& pools = *PoolerManager::Instance();
    for (auto [button, kind] :
         {std::pair{"woodBeamBtnCostTxt", BeamType::WOOD}, std::pair{"ironBeamBtnCostTxt", BeamType::IRON},
          std::pair{"superBeamBtnCostTxt", BeamType::SUPER}}) {
        int cost = pools.beamCosts[static_cast<size_t>(kind)];
        EXPECT_GT(cost, 0);
        EXPECT_EQ(UI::FindWidget<Text>(button)->text(), std::to_string(cost) + " 元");
    }

    DrawControl& draw = *DrawControl::Instance();
    draw.SetBudget(400, 300, 100, true);
    engine->RunFrames(1);
    // The tick positions are read straight from their rectangles, so the layout is brought up to
    // date with the new budget first.
    UISystem::Current().Layout();
    Rect bar = RectTransform::Of(*UI::FindWidget("costFillImage")).screenRect();
    Rect third = RectTransform::Of(*UI::FindWidget("starTick0")).screenRect();
    Rect second = RectTransform::Of(*UI::FindWidget("starTick1")).screenRect();
    EXPECT_NEAR((third.center().x - bar.x) / bar.width, 0.25f, 0.02f) << "three stars up to 100 of 400";
    EXPECT_NEAR((second.center().x - bar.x) / bar.width, 0.75f, 0.02f) << "two stars up to 300 of 400";
    for (const char* word : {"starZoneTxt0", "starZoneTxt1", "starZoneTxt2"})
        EXPECT_TRUE(Shown(word)) << word;
    EXPECT_EQ(UI::FindWidget<Text>("starZoneTxt0")->text(), "3星");

    // The middle stretch now runs from 290 / 400 = 0.725 to 300 / 400 = 0.75, only 2.5 percent of
    // the bar's width.
    draw.SetBudget(400, 300, 290, true);
    engine->RunFrames(1);
    EXPECT_FALSE(Shown("starZoneTxt1")) << "a stretch too narrow for its word shows only its ticks";
    EXPECT_TRUE(Shown("starTick0") && Shown("starTick1"));
}

} // namespace
} // namespace spanfall
