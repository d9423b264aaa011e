/*
 * Checks that a drawing survives a restart: losing focus writes it to a file, and opening the same
 * level again rebuilds the beams, their cost, the undo steps and the camera position. The scene
 * tests share one path: Open starts the level, DrawHints lays beams by touch, SetFocus(false)
 * saves, Relaunch starts a new engine, and a second Open loads what was saved. The file in the
 * data directory is the link between the two launches, so some tests read, damage or edit it in
 * between. The last test needs no scene and checks the JSON text itself.
 */
#include "engine/input/Input.h"
#include "engine/platform/IO.h"
#include "engine/platform/JsonIntake.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DataManager.h"
#include "game/construction/DrawControl.h"
#include "game/construction/LevelData.h"
#include "game/construction/UndoControl.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/core/Preload.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/CameraControl.h"
#include "game/presentation/Tutorial.h"
#include "game/presentation/ViewControl.h"
#include "game/scenario/DrawGesture.h"
#include "game/scene/GameScenes.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

namespace spanfall::test {
namespace {

// Problems noted while parsing or converting become test failures here, so a caller only has to
// check that a value came back. Text that does not parse skips the conversion and returns empty.
std::optional<LevelData> Read(const std::string& text) {
    JsonIntake intake("SaveData.json");
    std::optional<LevelData> data;
    if (intake.Parse(text))
        data = LevelDataFromJson(intake);
    for (const std::string& problem : intake.Problems())
        ADD_FAILURE() << problem;
    return data;
}

/// What a rebuilt beam must match: its kind and where its two ends stand and hang.
using BeamShape = std::tuple<BeamType, int, int, int, int>;

// Beams are listed in the order of bridgeBeams, so comparing two results also checks that a
// rebuild keeps the order in which the beams were drawn.
std::vector<BeamShape> Shapes() {
    std::vector<BeamShape> out;
    for (auto& b : DrawControl::Instance()->bridgeBeams)
        out.emplace_back(b->beamType, b->GetStartIndex(), b->GetEndIndex(), b->GetStartAnchorIndex(),
                         b->GetEndAnchorIndex());
    return out;
}

/// The real main scene over the shipped levels, opened on a chosen main level.
class SavedDrawingTest : public GameFixture {
protected:
    void Open(int levelNumber) {
        // Reseeding on each opening gives the launches before and after a restart the same random
        // sequence.
        Random::InitState(7);
        PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        // Past the hand's lessons too: the second level's lays a beam of its own.
        PrefsStore::SetInt(Tutorial::SKIPPED, 1);
        // The stored counter starts at zero, so level 12 is stored as 11. The preferences are
        // written before the scene loads, and the assertion at the end confirms that the intended
        // level came up.
        PrefsStore::SetInt(Constants::GameData::LEVEL_COUNTER_KEY, levelNumber - 1);
        StartKit("");
        const char* source = std::getenv("SPANFALL_SOURCE_DIR");
        SceneManager& scenes = engine->runtime().scenes;
        // Without the environment variable the level data is looked up from the working directory.
        // The ASSERT macros return from the function they stand in, which is why Open returns
        // void.
        ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
        scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
        engine->RunHeadless(1);
        GameController::Instance()->StartGame();
        engine->RunHeadless(1);
        level = LevelControl::Instance()->currentLevel.Get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(LevelControl::GetLevelNumber(), levelNumber);
    }

    /// Draws the first `count` hint beams of the level with a finger.
    void DrawHints(size_t count) {
        const auto& points = level->definition->points;
        for (const PointDef& p : points)
            for (const BeamLinkDef& hint : p.hints) {
                // The count is tested before it is lowered, so 2 draws two beams and returns at
                // the third hint. A count above the number of hints, such as the 100 used below,
                // draws them all. Each call begins at the first hint again, so beams already laid
                // are drawn over.
                if (count-- == 0)
                    return;
                DrawControl::Instance()->currentBeamType = hint.type;
                Vector3 from = Camera::main()->WorldToScreenPoint(p.position);
                Vector3 to =
                    Camera::main()->WorldToScreenPoint(points[static_cast<size_t>(hint.to)].position);
                // Both ends are turned into screen points before the stroke begins, and the
                // callback lets the gesture advance the engine between its touches.
                DrawGesture::Draw(0, {from.x, from.y}, {to.x, to.y}, [&](int n) { engine->RunFrames(n); });
            }
    }

    std::string SavePath() const { return dataDir.path + "/" + DataManager::FILE_NAME; }

    Level* level = nullptr;
};

TEST_F(SavedDrawingTest, ADrawingLeftByLosingFocusComesBackOnTheSameLevelAfterARestart) {
    Open(12);
    DrawHints(3);
    ASSERT_EQ(DrawControl::Instance()->bridgeBeams.size(), 3u);
    std::vector<BeamShape> drawn = Shapes();
    float cost = DrawControl::Instance()->usedCost;
    Vector3 levelStart = CameraControl::Instance()->GetCameraPos();
    CameraControl::Instance()->Rotate(40);
    Vector3 camera = CameraControl::Instance()->GetCameraPos();
    // The camera must have moved well away from the level's opening view. Otherwise the 0.5
    // tolerance after the restart could be met by a camera that was never restored.
    ASSERT_GT(Vector3::Distance(camera, levelStart), 1);
    engine->SetFocus(false);
    ASSERT_TRUE(IO::IsFileExists(SavePath()));

    Relaunch();
    Open(12);
    EXPECT_EQ(Shapes(), drawn);
    EXPECT_FLOAT_EQ(DrawControl::Instance()->usedCost, cost);
    // Each rebuilt beam also gets its undo step back, so the player can still take the three beams
    // away after a restart.
    EXPECT_EQ(UndoControl::Instance()->actions.size(), 3u);
    EXPECT_LT(Vector3::Distance(CameraControl::Instance()->GetCameraPos(), camera), 0.5f);
    for (auto& b : DrawControl::Instance()->bridgeBeams)
        EXPECT_TRUE(b->gameObject().activeInHierarchy());
    // Drawn again, the same beams win as they would have.
    DrawHints(100);
    GameController::Instance()->Go();
    // At 60 frames a second this allows 480 frames, or eight seconds, for a verdict.
    for (int frame = 0; frame < 8 * 60 && GameStatus::status == Status::RUNNING; ++frame)
        engine->RunFrames(1);
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
}

TEST_F(SavedDrawingTest, LosingFocusDuringARunPutsTheLevelBackToBuildingAndSavesIt) {
    Open(12);
    DrawHints(100);
    GameController::Instance()->Go();
    // Twenty frames are a third of a second: the run has begun but has not been decided yet, which
    // the next assertion confirms.
    engine->RunFrames(20);
    ASSERT_EQ(GameStatus::status, Status::RUNNING);
    engine->SetFocus(false);
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_FALSE(DrawControl::Instance()->isStarted);
    auto saved = Read(IO::ReadFile(SavePath()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->level, 12);
    // The save holds one entry for each beam. The check below pairs entry 0 with the front beam,
    // so it also relies on both being in the same order.
    ASSERT_EQ(saved->pointDatas.size(), DrawControl::Instance()->bridgeBeams.size());
    // Saved where the beams were laid, not where the run carried them.
    const BridgeBeam& first = *DrawControl::Instance()->bridgeBeams.front();
    EXPECT_EQ(saved->pointDatas[0].startPointPos, first.PointStart()->transform().position());
}

TEST_F(SavedDrawingTest, LosingFocusOnALostLevelTakesTheFailCardAwayAndSavesTheDrawing) {
    Open(12);
    // One beam is too few to carry this level, so the run is lost and the fail card comes up.
    DrawHints(1);
    GameController::Instance()->Go();
    RunUntilStatus(Status::GAMEOVER, 8);
    ASSERT_EQ(GameStatus::status, Status::GAMEOVER);
    ViewControl& view = *ViewControl::Instance();
    // One more frame after the verdict gives the view time to show the card before it is looked
    // for.
    engine->RunFrames(1);
    ASSERT_TRUE(view.failView->activeInHierarchy());
    engine->SetFocus(false);
    EXPECT_EQ(GameStatus::status, Status::PLAYING);
    EXPECT_FALSE(view.failView->activeInHierarchy());
    EXPECT_TRUE(view.gamePlayView->activeInHierarchy());
    EXPECT_TRUE(view.playBtn->gameObject().activeInHierarchy()) << "Go can be pressed again";
    auto saved = Read(IO::ReadFile(SavePath()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pointDatas.size(), 1u);
    // Focus comes back without a relaunch, so play goes on in the same scene with the beam already
    // laid.
    engine->SetFocus(true);
    // Built on and run again, the level plays out as any other try.
    DrawHints(100);
    GameController::Instance()->Go();
    RunUntilStatus(Status::COMPLETE, 8);
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
}

TEST_F(SavedDrawingTest, AnotherLevelLeavesTheDrawingAloneAndItsOwnLevelStillRebuildsIt) {
    Open(12);
    DrawHints(2);
    engine->SetFocus(false);
    std::string saved = IO::ReadFile(SavePath());
    Relaunch();
    Open(13);
    EXPECT_TRUE(DrawControl::Instance()->bridgeBeams.empty());
    EXPECT_FLOAT_EQ(DrawControl::Instance()->usedCost, 0);
    // Opening level 13 must neither use up nor rewrite the file: its text is compared whole, and
    // the third launch then rebuilds both beams from it.
    EXPECT_EQ(IO::ReadFile(SavePath()), saved);
    Relaunch();
    Open(12);
    EXPECT_EQ(DrawControl::Instance()->bridgeBeams.size(), 2u);
}

TEST_F(SavedDrawingTest, TheSecondLevelIsNeverRebuilt) {
    Open(2);
    DrawHints(1);
    ASSERT_EQ(DrawControl::Instance()->bridgeBeams.size(), 1u);
    engine->SetFocus(false);
    // The file is there, so the empty level after the restart comes from the rebuild being
    // declined and not from a save that never happened.
    ASSERT_TRUE(IO::IsFileExists(SavePath()));
    Relaunch();
    Open(2);
    EXPECT_TRUE(DrawControl::Instance()->bridgeBeams.empty());
}

TEST_F(SavedDrawingTest, ADamagedOrForeignFileIsLoggedMovedAsideAndTheLevelStartsBare) {
    // Four kinds of unusable file: JSON cut off in the middle, an array where an object belongs, a
    // beam whose beamType is 7, and a valid object with none of the expected fields.
    const char* files[] = {
        "{\"level\":12,\"pointDatas\":[{\"startIndex\":40",
        "[1,2,3]",
        ("{\"level\":12,\"pointDatas\":[{\"startIndex\":40,\"endIndex\":41,\"startPointPos\":{\"x\":0,\"y\":"
         "0,"
         "\"z\":0},\"endPointPos\":{\"x\":1,\"y\":0,\"z\":0},\"beamType\":7}]}"),
        "{\"name\":\"another game's save\"}",
    };
    for (const char* text : files) {
        ASSERT_TRUE(IO::CrtFile(SavePath(), text));
        // The capture has to exist before Open, since the message is logged while the level loads.
        LogCapture log;
        Open(12);
        EXPECT_TRUE(DrawControl::Instance()->bridgeBeams.empty()) << text;
        EXPECT_EQ(GameStatus::status, Status::PLAYING);
        EXPECT_FALSE(IO::IsFileExists(SavePath())) << text;
        EXPECT_TRUE(log.Contains("saved drawing")) << text;
        // Refusing the file must leave the level playable, so a beam is drawn on it as usual.
        DrawHints(1);
        EXPECT_EQ(DrawControl::Instance()->bridgeBeams.size(), 1u) << text;
        Relaunch();
    }
    int movedAside = 0;
    for (auto& entry : std::filesystem::directory_iterator(dataDir.path))
        movedAside += entry.path().filename().string().rfind("SaveData.json.damaged", 0) == 0;
    EXPECT_EQ(movedAside, 4);
}

TEST_F(SavedDrawingTest, ABeamClashingWithTheLevelsOwnPointsIsSkipped) {
    Open(12);
    DrawHints(2);
    engine->SetFocus(false);
    auto saved = Read(IO::ReadFile(SavePath()));
    ASSERT_TRUE(saved);
    // The first beam's end now claims an anchor's index; the second beam stays sound.
    saved->pointDatas[0].endIndex = saved->pointDatas[0].startPointAnchorIndex;
    // An index of -1 stands for no anchor. If the beam's start hung on nothing, the edit above
    // would copy -1 and cause no clash, so the test would prove nothing.
    ASSERT_GE(saved->pointDatas[0].endIndex, 0);
    ASSERT_TRUE(IO::CrtFile(SavePath(), ToJson(*saved)));
    Relaunch();
    LogCapture log;
    Open(12);
    EXPECT_TRUE(log.Contains("clash"));
    EXPECT_EQ(DrawControl::Instance()->bridgeBeams.size(), 1u);
    // The cost must equal that of the surviving beam alone, so the skipped one has not been
    // charged.
    EXPECT_FLOAT_EQ(DrawControl::Instance()->usedCost,
                    DrawControl::Instance()->bridgeBeams[0]->GetUsedCost());
}

TEST(LevelDataJson, RoundTripsExactlyInTheCompactShape) {
    LevelData data;
    data.level = 12;
    // A float can need up to nine significant digits to read back unchanged. Values such as
    // -12.3456789 and 1e-7 would come back different if the writer kept only a few decimals.
    data.cameraPos = {0.1f, 4, -12.3456789f};
    BeamData beam;
    beam.startIndex = 40;
    beam.endIndex = 41;
    beam.startPointAnchorIndex = 3;
    beam.startPointPos = {-2, 1.5f, 1e-7f};
    beam.endPointPos = {0.5f, 3.3333333f, 0};
    beam.beamType = BeamType::IRON;
    data.pointDatas = {beam};
    std::string text = ToJson(data);
    // A search that may only match at position 0 is a test for how the text starts. It pins the
    // order of the fields, the -1 written for the end anchor left unset above, and whole floats
    // written with a decimal, as in -2.0.
    EXPECT_EQ(
        text.rfind("{\"level\":12,\"pointDatas\":[{\"startIndex\":40,\"endIndex\":41,"
                   "\"startPointAnchorIndex\":3,\"endPointAnchorIndex\":-1,\"startPointPos\":{\"x\":-2.0,",
                   0),
        0u)
        << text;
    // The beam kind is stored as a number, 1 for IRON, and 0.1f is written in its short form and
    // not as 0.100000001.
    EXPECT_NE(text.find("\"beamType\":1}],\"cameraPos\":{\"x\":0.1,"), std::string::npos) << text;
    auto back = Read(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 12);
    EXPECT_EQ(back->cameraPos, data.cameraPos);
    ASSERT_EQ(back->pointDatas.size(), 1u);
    EXPECT_EQ(back->pointDatas[0].startPointPos, beam.startPointPos);
    EXPECT_EQ(back->pointDatas[0].endPointPos, beam.endPointPos);
    EXPECT_EQ(back->pointDatas[0].beamType, BeamType::IRON);
    EXPECT_EQ(back->pointDatas[0].endPointAnchorIndex, -1);
}

} // namespace
} // namespace spanfall::test
