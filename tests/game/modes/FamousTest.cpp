/*
 * Plays the entries of the famous list from unlocking to winning or losing, using taps on named
 * widgets and touches injected at projected world positions. Entries count from 0 and famous
 * levels from 1: entries 1 and 7 both lead to famous level 2, the first as a building level and
 * the second as its fall stage. LaunchAt has to run first, as it starts the game and fetches the
 * two controls that the helpers read. The tests also check that the main level number stays
 * untouched by what happens in the list.
 */
#include "engine/input/Input.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/modes/FamousButton.h"
#include "game/modes/FamousControl.h"
#include "game/presentation/ViewControl.h"
#include "game/scenario/DrawGesture.h"
#include "game/scenario/StateReport.h"
#include "game/validation/LevelProofLoader.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace spanfall {
namespace {

using GameData = Constants::GameData;

/// The real game at a chosen level number, its famous-building list opened from the menu
/// and played with the player's fingers.
class FamousTest : public GameFixture {
protected:
    // Progress is saved before the launch so that the scene starts with it. The counter is one
    // less than the level number, so level 13 is stored as 12.
    void LaunchAt(int levelNumber, AdsOutcome ads = AdsOutcome::REWARD) {
        PrefsStore::SetInt(GameData::TUTORIAL_FINISHED_KEY, 1);
        PrefsStore::SetInt(GameData::LEVEL_COUNTER_KEY, levelNumber - 1);
        LaunchMainScene("LEADERBOARD", ads);
        // Fetched after every launch, because pointers from an earlier run belong to a scene that
        // is gone.
        view = ViewControl::Instance();
        famous = FamousControl::Instance();
    }
    bool ListShown() const { return view->famousLevelsPanel->activeSelf(); }
    // Looks at the whole hierarchy, so the cover counts as hidden whenever the list around it is
    // closed.
    bool LockShown() const { return famous->lockView->activeInHierarchy(); }
    /// Which of the entry's markers shows: "done", "play" or "locked".
    std::string Marker(int index) const {
        // The markers are tested in a fixed order and the first active one wins; "none" means that
        // no marker is active. The index is not checked and must lie within the list.
        FamousButton* entry = famous->famousButtons[static_cast<size_t>(index)].Get();
        if (entry->correctObj->activeSelf())
            return "done";
        if (entry->playObj->activeSelf())
            return "play";
        return entry->lockObj->activeSelf() ? "locked" : "none";
    }
    // Drops the depth, as touches need only the two screen coordinates.
    Vector2 ScreenOf(const Vector3& world) const {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vector2 PointOnScreen(int index) const {
        Level* level = LevelControl::Instance()->currentLevel.Get();
        return ScreenOf(level->points[static_cast<size_t>(index)]->transform().position());
    }
    /// The current level's hint solution, drawn beam by beam with a finger.
    void DrawHintSolution() {
        Level* level = LevelControl::Instance()->currentLevel.Get();
        // The first touch of a play screen closes its greeting; it lands on no point.
        Input::InjectTouches({{0, TouchEvent::Type::Down, {270, 900}}});
        // The press needs a frame of its own before the release, or both would arrive in the same
        // frame.
        engine->RunFrames(1);
        Input::InjectTouches({{0, TouchEvent::Type::Up, {270, 900}}});
        engine->RunFrames(2);
        const auto& points = level->definition->points;
        for (size_t from = 0; from < points.size(); ++from)
            for (const BeamLinkDef& hint : points[from].hints) {
                // The gesture carries only two screen positions, so the beam type has to be chosen
                // before it is drawn.
                DrawControl::Instance()->currentBeamType = hint.type;
                DrawGesture::Draw(0, PointOnScreen(static_cast<int>(from)), PointOnScreen(hint.to),
                                  [this](int frames) { engine->RunFrames(frames); });
            }
    }
    /// Two taps 0.2 s apart on the middle of the beam between build points `a` and `b`.
    void DoubleTapBeam(const StateReport& report, int a, int b) {
        // The beam is found by its build points through the report, so the report must have
        // observed the level beforehand.
        BridgeBeam* beam = report.BeamBetween(a, b);
        ASSERT_NE(beam, nullptr);
        Vector2 at = ScreenOf(
            (beam->PointStart()->transform().position() + beam->PointEnd()->transform().position()) * 0.5f);
        for (int tap = 0; tap < 2; ++tap) {
            Input::InjectTouches({{0, TouchEvent::Type::Down, at}});
            engine->RunFrames(1);
            Input::InjectTouches({{0, TouchEvent::Type::Up, at}});
            // One frame of press and 11 of release put the second press 12 frames after the first,
            // 0.2 s at 60 frames a second. After the second tap, two frames let the game react.
            engine->RunFrames(tap == 0 ? 11 : 2);
        }
    }
    /// The league's board may greet the next main level prepared behind the list: closed
    /// as the player does once it takes touches.
    void CloseLeagueBoard() {
        SceneObject* close = UI::FindWidget("leaderBoardCloseBtn");
        // A refused tap steps one frame and tries again, for at most 360 rounds. If the button
        // does not exist or is hidden, the loop is skipped, so this can be called whether or not
        // the board came up.
        for (int frame = 0; frame < 6 * 60 && close && close->activeInHierarchy(); ++frame)
            if (!TapWidget("leaderBoardCloseBtn"))
                engine->RunFrames(1);
    }

    ViewControl* view = nullptr;
    FamousControl* famous = nullptr;
};

TEST_F(FamousTest, AFreshInstallOpensTheFirstBuildingAndTheListFromLevel13) {
    struct Case {
        int levelNumber;
        bool locked;
    };
    // The two level numbers sit on either side of the limit: the list is still covered at 12 and
    // free at 13.
    for (Case c : {Case{12, true}, Case{13, false}}) {
        SCOPED_TRACE("level number " + std::to_string(c.levelNumber));
        Relaunch();
        LaunchAt(c.levelNumber);
        ASSERT_TRUE(TapWidget("famousBtn"));
        EXPECT_TRUE(ListShown());
        EXPECT_EQ(LockShown(), c.locked);
        // The result of the tap is itself the check, as a covered entry must refuse it.
        EXPECT_EQ(TapWidget("famousBtn0"), !c.locked) << "the cover keeps the entries from the finger";
        // Holds in both cases and without any video: the first building is open even while the
        // cover hides the list.
        ASSERT_TRUE(FamousControl::IsUnlock(0));
    }
    // Reads the last launch, at level 13, where the cover is gone and entries 1 to 11 still have
    // to be unlocked one by one.
    ASSERT_EQ(famous->famousButtons.size(), 12u);
    for (int i = 1; i < 12; ++i)
        EXPECT_EQ(Marker(i), "locked") << "entry " << i;
}

TEST_F(FamousTest, ABuildingUnlockedByAVideoIsWonInBothWaysAndMarked) {
    LaunchAt(13);
    ASSERT_TRUE(TapWidget("famousBtn"));
    ASSERT_EQ(Marker(1), "locked");
    ASSERT_TRUE(TapWidget("famousBtn1"));
    engine->RunFrames(3);
    EXPECT_TRUE(FamousControl::IsUnlock(1)) << "the watched video unlocks the entry";
    ASSERT_FALSE(ListShown()) << "and starts its building level";
    ASSERT_TRUE(LevelControl::Instance()->isFamous);
    // Entry 1 counts from 0, so it is famous level 2.
    EXPECT_EQ(LevelControl::Instance()->famousLevel, 2);
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_TRUE(GameStatus::ISMAINMODE());

    DrawHintSolution();
    ASSERT_TRUE(TapWidget("playBtn"));
    RunUntilStatus(Status::COMPLETE, 9);
    ASSERT_EQ(GameStatus::status, Status::COMPLETE);
    EXPECT_TRUE(FamousControl::IsComplete(1));
    // Four seconds at 60 frames a second, so that the win screen has come up before its button is
    // tapped.
    engine->RunFrames(4 * 60);
    ASSERT_TRUE(TapWidget("noTnxBtn"));
    CloseLeagueBoard();
    EXPECT_TRUE(ListShown()) << "a won famous level goes back to the list";
    EXPECT_EQ(Marker(1), "done");
    EXPECT_EQ(LevelControl::GetLevelNumber(), 13) << "famous levels leave the main level counter alone";
    EXPECT_FALSE(LevelControl::Instance()->isFamous);

    ASSERT_EQ(Marker(7), "locked");
    ASSERT_TRUE(TapWidget("famousBtn7"));
    StateReport report;
    // Has to come between the tap and the frames below: once the stage is released, beams may
    // leave the places by which the report knows them.
    report.Observe(); // the fall stage's beams where they were built
    engine->RunFrames(3);
    EXPECT_TRUE(FamousControl::IsUnlock(7));
    ASSERT_FALSE(ListShown());
    ASSERT_TRUE(LevelControl::Instance()->isFamous);
    ASSERT_EQ(GameStatus::gameMode, GameMode::FALLMODE);
    // Entry 7 shares its number with entry 1; the game mode checked above is what tells the two
    // apart.
    EXPECT_EQ(LevelControl::Instance()->famousLevel, 2);
    engine->RunFrames(30);
    ASSERT_EQ(GameStatus::status, Status::RUNNING);
    // The removal the building's proof gives its fall stage.
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/data/levels/famous/famous_02.json");
    std::stringstream text;
    text << file.rdbuf();
    // The proof is parsed against the level now being played, so the links it names are build
    // points of this stage.
    ProofLoad proof =
        LevelProofLoader::Parse(*LevelControl::Instance()->currentLevel->definition, text.str());
    ASSERT_TRUE(proof.proof.has_value());
    // Without a removal the loop below would do nothing, and the missing win would be harder to
    // explain.
    ASSERT_FALSE(proof.proof->fallRemoval.empty());
    for (const ProofLink& link : proof.proof->fallRemoval)
        DoubleTapBeam(report, link.from, link.to);
    RunUntilStatus(Status::COMPLETE, 8);
    ASSERT_EQ(GameStatus::status, Status::COMPLETE) << "the load falls: the fall stage is won";
    EXPECT_TRUE(FamousControl::IsComplete(7));
    engine->RunFrames(4 * 60);
    ASSERT_TRUE(TapWidget("noTnxBtn"));
    CloseLeagueBoard();
    EXPECT_TRUE(ListShown());
    EXPECT_EQ(Marker(7), "done");
    // Winning the fall stage must leave the building's own mark in place, and entry 2, never
    // tapped, must stay locked.
    EXPECT_EQ(Marker(1), "done");
    EXPECT_EQ(Marker(2), "locked");
    EXPECT_EQ(LevelControl::GetLevelNumber(), 13);
}

TEST_F(FamousTest, ALostBuildingOffersNoSkipAndHomeGoesBackToTheList) {
    LaunchAt(13);
    ASSERT_TRUE(TapWidget("famousBtn"));
    ASSERT_TRUE(TapWidget("famousBtn0"));
    ASSERT_TRUE(LevelControl::Instance()->isFamous);
    ASSERT_TRUE(TapWidget("playBtn")); // nothing built: the load falls
    RunUntilStatus(Status::GAMEOVER, 8);
    ASSERT_EQ(GameStatus::status, Status::GAMEOVER);
    EXPECT_TRUE(view->failView->activeSelf());
    EXPECT_FALSE(view->skipStageView->activeSelf()) << "a famous level is not skipped";
    ASSERT_TRUE(TapWidget("failHomeBtn"));
    EXPECT_TRUE(ListShown());
    EXPECT_FALSE(view->failView->activeSelf());
    EXPECT_FALSE(LevelControl::Instance()->isFamous);
    EXPECT_FALSE(FamousControl::IsComplete(0));
    // The entry is unlocked but not won, so a loss leaves it ready to be played again.
    EXPECT_EQ(Marker(0), "play");
    EXPECT_EQ(LevelControl::GetLevelNumber(), 13);
}

TEST_F(FamousTest, AClosedVideoLeavesTheEntryLocked) {
    // The video is closed early instead of being watched, so the tap on the entry earns no unlock.
    LaunchAt(13, AdsOutcome::CLOSE);
    ASSERT_TRUE(TapWidget("famousBtn"));
    ASSERT_TRUE(TapWidget("famousBtn3"));
    engine->RunFrames(3);
    EXPECT_FALSE(FamousControl::IsUnlock(3));
    EXPECT_EQ(Marker(3), "locked");
    EXPECT_TRUE(ListShown());
    EXPECT_FALSE(LevelControl::Instance()->isFamous);
}

TEST_F(FamousTest, ThePopupInvitesOnceAtEachOfItsLevelNumbers) {
    LaunchAt(13);
    ASSERT_TRUE(TapWidget("startGameBtn"));
    EXPECT_TRUE(famous->popup->activeSelf());
    // The number is marked as soon as the popup shows, before the player has accepted or closed
    // it.
    EXPECT_TRUE(FamousControl::IsSeen(13));
    ASSERT_TRUE(TapWidget("famousPopupGoBtn"));
    EXPECT_FALSE(famous->popup->activeSelf());
    EXPECT_TRUE(ListShown()) << "the invitation opens the list";
    ASSERT_TRUE(TapWidget("famousLevelsPanelCloseBtn"));
    // Starts the level again at the same number, where the popup would return if 13 had not been
    // marked.
    ASSERT_TRUE(TapWidget("gpRetryBtn"));
    EXPECT_FALSE(famous->popup->activeSelf()) << "13 is seen";

    struct Case {
        int levelNumber;
        bool allComplete;
        bool popup;
    };
    // 14 is not an invitation number and 23 is. At 33 all twelve entries are complete, so nothing
    // is left to invite to. That case must stay last, because its completions are saved and would
    // silence the cases after it.
    for (Case c : {Case{14, false, false}, Case{23, false, true}, Case{33, true, false}}) {
        SCOPED_TRACE("level number " + std::to_string(c.levelNumber));
        for (int i = 0; i < 12 && c.allComplete; ++i)
            famous->SaveComplete(i);
        GameController::Instance()->InitLevelFromBtn(c.levelNumber, true);
        EXPECT_EQ(famous->popup->activeSelf(), c.popup);
        // Closed by hand, so that a popup left from one case cannot be taken for one raised by the
        // next.
        famous->popup->SetActive(false);
    }
}

} // namespace
} // namespace spanfall
