/*
 * Plays the tutorial's hand lessons on the main scene and checks what the hand shows, when it goes
 * away and what is stored for later. Launch writes the saved level counter, starts the kit, loads
 * the scene and takes the Tutorial instance; StartLevelOne goes on through the menu and pages to
 * the first lesson. From there the tests click widgets, or turn world points into screen points
 * and make drags and taps there. Preferences that decide which lesson appears are written before
 * the scene loads.
 */
#include "game/presentation/Tutorial.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/construction/UndoControl.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/core/Preload.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LevelFileLoader.h"
#include "game/presentation/ViewControl.h"
#include "game/scenario/DrawGesture.h"
#include "game/scenario/LevelFileSession.h"
#include "game/scenario/TapGesture.h"
#include "game/scene/GameScenes.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace spanfall {
namespace {

using GameData = Constants::GameData;

/// A fresh install's first level on the real main scene, driven by real touches.
class TutorialTest : public GameFixture {
protected:
    // The level is static and outlives the fixture, so it is put back to 0 for whichever test runs
    // next.
    ~TutorialTest() override { LevelControl::level = 0; }

    // The counter is zero-based: 0 opens level 1, and 3 opens level 4. A failed assertion in here
    // leaves only this helper, not the calling test, and tutorial then stays null.
    void Launch(int counter = 0, const std::string& cohort = "LEADERBOARD") {
        PrefsStore::SetInt(GameData::LEVEL_COUNTER_KEY, counter);
        HeadlessLoop::Install(*engine);
        UISystem::Current();
        StartKit(cohort);
        // Without the variable, the level data is looked for under the working directory.
        const char* source = std::getenv("SPANFALL_SOURCE_DIR");
        SceneManager& scenes = engine->runtime().scenes;
        ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
        scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
        engine->RunFrames(2);
        tutorial = Tutorial::Instance();
    }
    /// Level 1 past its pages: the hand takes over.
    void StartLevelOne() {
        // Needs the default counter of 0, since the three page buttons clicked below belong to
        // level 1's opening. The status check makes sure the pages are really over before a test
        // looks for the hand.
        Launch();
        ASSERT_TRUE(UI::ClickButton("startGameBtn"));
        engine->RunFrames(1);
        for (int page = 0; page < 3; ++page)
            ASSERT_TRUE(UI::ClickButton("tutorialPage" + std::to_string(page) + "NextBtn"));
        engine->RunFrames(1);
        ASSERT_EQ(GameStatus::status, Status::PLAYING);
        level = LevelControl::Instance()->currentLevel.Get();
    }
    // Drops the depth and keeps the x and y that touches and hand positions are compared in.
    Vector2 Screen(Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The hand's own flag can stay set while the tutorial object above it is inactive, so both are
    // asked.
    bool HandShown() const {
        return tutorial->gameObject().activeInHierarchy() && tutorial->goHandObj->activeSelf();
    }
    // Finger 0 makes the whole stroke; the callback lets the gesture run engine frames as it goes,
    // so the game sees the drag spread over time.
    void Drag(Vector2 from, Vector2 to) {
        DrawGesture::Draw(0, from, to, [&](int n) { engine->RunFrames(n); });
    }

    Tutorial* tutorial = nullptr;
    Level* level = nullptr;
};

TEST_F(TutorialTest, TheHandDrawsLevelOnesBeamThenPointsAtGoAndGoEndsIt) {
    StartLevelOne();
    ASSERT_EQ(tutorial->pointFrom.size(), 1u) << "level 1 teaches one beam";
    ASSERT_TRUE(HandShown());
    EXPECT_TRUE(tutorial->skipBtn->activeSelf());
    // Taken once while the lesson is at its first step; the same two points serve to check the
    // hand's path and later to draw the beam the hand has shown.
    Vector2 from = Screen(tutorial->pointFrom[0]), to = Screen(tutorial->pointTo[0]);
    EXPECT_LT(Vector2::Distance(tutorial->HandScreenPos(), from), 2) << "pressed on the first point";
    EXPECT_TRUE(tutorial->clicked->activeSelf());
    // After 1.6 s the hand has reached the second point, still within the stroke; 0.6 s later, at
    // 2.2 s, the pressed look is gone.
    engine->RunHeadless(1.6);
    EXPECT_LT(Vector2::Distance(tutorial->HandScreenPos(), to), 2) << "moved on to the second point";
    engine->RunHeadless(0.6);
    EXPECT_FALSE(tutorial->clicked->activeSelf()) << "released";

    // A camera drag before any beam is drawn shows no other step.
    Drag({270, 200}, {400, 200});
    EXPECT_EQ(tutorial->index, 1);

    Drag(from, to);
    ASSERT_EQ(DrawControl::Instance()->bridgeBeams.size(), 1u);
    // The finished beam, unlike the camera drag before it, moves the lesson from step 1 to step 2.
    EXPECT_EQ(tutorial->index, 2);
    EXPECT_EQ(tutorial->_animator->currentState(), "play") << "towards Go";
    EXPECT_TRUE(tutorial->_animator->enabled());

    ASSERT_TRUE(UI::ClickButton("playBtn"));
    EXPECT_FALSE(tutorial->goHandObj->activeSelf());
    EXPECT_FALSE(tutorial->skipBtn->activeSelf());
    // Two separate keys are stored: pressing Go marks the tutorial finished but leaves SKIPPED at
    // 0, whereas the skip button sets both.
    EXPECT_EQ(PrefsStore::GetInt(GameData::TUTORIAL_FINISHED_KEY, 0), 1);
    EXPECT_EQ(PrefsStore::GetInt(Tutorial::SKIPPED, 0), 0) << "Go is no skip";
}

TEST_F(TutorialTest, SkipEndsEveryHandLessonForGood) {
    StartLevelOne();
    ASSERT_TRUE(UI::ClickButton("tutorialHandSkipBtn"));
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    EXPECT_EQ(PrefsStore::GetInt(GameData::TUTORIAL_FINISHED_KEY, 0), 1);
    EXPECT_EQ(PrefsStore::GetInt(Tutorial::SKIPPED, 0), 1);
    // Asking for the tutorial again must not bring it back once it has been skipped.
    tutorial->ShowTutorial();
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    // The drawing controller's beam callback is gone with it.
    Drag(Screen(tutorial->pointFrom[0]), Screen(tutorial->pointTo[0]));
    // The same drag takes the index to 2 when the lesson is live, so a 1 here shows that the
    // tutorial no longer hears about new beams.
    EXPECT_EQ(tutorial->index, 1);
}

TEST_F(TutorialTest, TheMainMenuHidesTheHandAtOnce) {
    StartLevelOne();
    ASSERT_TRUE(HandShown());
    ASSERT_TRUE(UI::ClickButton("gpHomeBtn"));
    // No frame is run between the click and this check, so the hiding cannot be left to a later
    // update.
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
}

TEST_F(TutorialTest, TheIronBeamIsIntroducedByATapOnItsButton) {
    // The drawing lesson is marked finished beforehand, so the hand that appears on level 4
    // belongs to the iron beam's introduction.
    PrefsStore::SetInt(GameData::TUTORIAL_FINISHED_KEY, 1);
    Launch(3);
    ASSERT_TRUE(UI::ClickButton("startGameBtn"));
    engine->RunFrames(2);
    ASSERT_EQ(LevelControl::GetLevelNumber(), 4);
    ASSERT_TRUE(ViewControl::Instance()->ironBeamIntro->activeSelf());
    ASSERT_TRUE(tutorial->gameObject().activeSelf());
    engine->RunFrames(1);
    Vector2 iron = RectTransform::Of(*UI::FindWidget("ironBeamBtn")).screenRect().center();
    Vector2 handAt = RectTransform::Of(*tutorial->goHandObj).screenRect().center();
    EXPECT_LT(Vector2::Distance(handAt, iron), 2) << "the hand is drawn over the button";
    // The starting phase of the tap is not assumed: whichever state is found here, it must be the
    // opposite 1.05 s later.
    bool pressed = tutorial->clicked->activeSelf();
    engine->RunHeadless(1.05);
    EXPECT_NE(tutorial->clicked->activeSelf(), pressed) << "tapping";
    ASSERT_TRUE(UI::ClickButton("ironBeamIntroCloseBtn"));
    EXPECT_FALSE(tutorial->goHandObj->activeSelf());
}

TEST_F(TutorialTest, TheFallModeLessonIsShownOncePerInstall) {
    PrefsStore::SetInt(GameData::TUTORIAL_FINISHED_KEY, 1);
    Launch();
    struct Case {
        bool onlyDoubleClick, shown, explained;
    };
    // The order matters. The first call shows the lesson and stores FALLINTRO as 1; the second
    // then finds the key set and must show nothing. The deletion callback at the end of each round
    // hides the tutorial, so the second round starts from a hidden one.
    for (Case c : {Case{true, true, false}, Case{false, false, false}}) {
        tutorial->FallModeIntro(c.onlyDoubleClick);
        EXPECT_EQ(tutorial->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(tutorial->fallModeIntro->activeSelf(), c.explained);
        EXPECT_EQ(PrefsStore::GetInt(Tutorial::FALLINTRO, 0), 1);
        tutorial->OnBeamDeletedFall();
        EXPECT_FALSE(tutorial->gameObject().activeSelf());
    }
}

TEST_F(TutorialTest, LevelTwoLaysAHarmlessBeamFreeOfChargeAndTheHandDoubleTapsItUntilADoubleTapDeletesIt) {
    PrefsStore::SetInt(GameData::TUTORIAL_FINISHED_KEY, 1);
    Launch(1);
    ASSERT_TRUE(UI::ClickButton("startGameBtn"));
    engine->RunFrames(1);
    DrawControl& draw = *DrawControl::Instance();
    ASSERT_EQ(draw.bridgeBeams.size(), 1u);
    BridgeBeam* beam = draw.bridgeBeams[0].Get();
    EXPECT_EQ(tutorial->deleteBeam.Get(), beam);
    EXPECT_FLOAT_EQ(draw.usedCost, 0) << "laid free of charge";
    // Although free, the laid beam is entered in the undo list like an action of the player.
    EXPECT_EQ(UndoControl::Instance()->actions.size(), 1u);
    // Between the two nearest base points, (-2, 0) and (-2, -2): on the cliff, holding nothing up.
    EXPECT_EQ(beam->PointStart()->transform().position(), (Vector3{-2, 0, 0}));
    EXPECT_EQ(beam->PointEnd()->transform().position(), (Vector3{-2, -2, 0}));
    // Halfway between the two ends, at (-2, -1) in the world; the hand must hover there, and the
    // double tap below lands on the same spot.
    Vector2 middle = Screen(
        (beam->PointStart()->transform().position() + beam->PointEnd()->transform().position()) * 0.5f);
    ASSERT_TRUE(HandShown());
    EXPECT_LT(Vector2::Distance(tutorial->HandScreenPos(), middle), 2);
    EXPECT_TRUE(tutorial->clicked->activeSelf());
    engine->RunHeadless(0.3);
    EXPECT_FALSE(tutorial->clicked->activeSelf()) << "pressed, released, pressed again";
    EXPECT_TRUE(tutorial->skipBtn->activeSelf());

    TapGesture::DoubleTap(0, middle, [&](int n) { engine->RunFrames(n); });
    EXPECT_TRUE(draw.bridgeBeams.empty());
    EXPECT_FALSE(tutorial->gameObject().activeInHierarchy()) << "the lesson ends with the deletion";
    // A refund for a beam that cost nothing would push the total below zero, so it must still read
    // 0.
    EXPECT_FLOAT_EQ(draw.usedCost, 0);
}

TEST_F(TutorialTest, NoDoubleTapLessonAfterASkipOnLevelThreeOrInALevelFileSession) {
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    FileLoad<LevelFile> file = LevelFileLoader::LoadLevel(std::string(source ? source : ".") +
                                                          "/tests/game/validation/levels/one_span.json");
    ASSERT_TRUE(file.value);
    // The first and third rows use counter 1, the level that does give the lesson, so only the
    // skip or the level file can hold it back. The second row changes the level alone.
    const struct {
        const char* name;
        int counter;
        bool skipped, levelFile;
    } cases[] = {{"skipped", 1, true, false}, {"level 3", 2, false, false}, {"a level file", 1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        // Written after Relaunch and before the kit and scene start, so that each row begins with
        // its own stored state.
        PrefsStore::SetInt(GameData::TUTORIAL_FINISHED_KEY, 1);
        PrefsStore::SetInt(Tutorial::SKIPPED, c.skipped ? 1 : 0);
        PrefsStore::SetInt(GameData::LEVEL_COUNTER_KEY, c.counter);
        HeadlessLoop::Install(*engine);
        UISystem::Current();
        StartKit("LEADERBOARD");
        SceneManager& scenes = engine->runtime().scenes;
        ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
        scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
        // The level file goes in after the scene is loaded but before its first frames, a point
        // Launch leaves no room for, which is why its steps are spelled out here.
        if (c.levelFile) {
            ASSERT_TRUE(LevelFileSession::Install(*file.value).empty());
        }
        engine->RunFrames(2);
        ASSERT_TRUE(UI::ClickButton("startGameBtn"));
        engine->RunFrames(1);
        EXPECT_TRUE(DrawControl::Instance()->bridgeBeams.empty()) << "no beam laid";
        EXPECT_FALSE(Tutorial::Instance()->gameObject().activeInHierarchy());
    }
}

} // namespace
} // namespace spanfall
