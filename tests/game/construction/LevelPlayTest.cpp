#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/construction/DrawControl.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/core/Preload.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/scene/GameScenes.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace spanfall::test {
namespace {

/// The real main scene over the shipped levels, on the first level, building.
class LevelPlayTest : public GameFixture {
protected:
    /// Builds the main scene anew in the current engine, with the game's generator reseeded,
    /// and starts the first level (the first tutorial already done).
    void Open() {
        Random::InitState(7);
        PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        StartKit("");
        const char* source = std::getenv("SPANFALL_SOURCE_DIR");
        SceneManager& scenes = engine->runtime().scenes;
        ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
        scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
        engine->RunHeadless(1);
        GameController::Instance()->StartGame();
        engine->RunHeadless(1);
        level = LevelControl::Instance()->currentLevel.Get();
        ASSERT_NE(level, nullptr);
    }

    void Finger(TouchEvent::Type type, Vector3 world, int frames) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        Input::InjectTouches({{0, type, {s.x, s.y}}});
        engine->RunFrames(frames);
    }

    /// Draws every hint beam of the level by touch, from its point to its far point.
    void DrawHintsByTouch() {
        const auto& points = level->definition->points;
        for (const PointDef& p : points)
            for (const BeamLinkDef& hint : p.hints) {
                DrawControl::Instance()->currentBeamType = hint.type;
                Vector3 to = points[static_cast<size_t>(hint.to)].position;
                Finger(TouchEvent::Type::Down, p.position, 1);
                Finger(TouchEvent::Type::Move, Vector3::Lerp(p.position, to, 0.5f), 4);
                Finger(TouchEvent::Type::Move, to, 4);
                Finger(TouchEvent::Type::Up, to, 2);
            }
    }

    /// Presses Go and runs until the verdict or 8 s.
    Status Go() {
        GameController::Instance()->Go();
        for (int frame = 0; frame < 8 * 60 && GameStatus::status == Status::RUNNING; ++frame)
            engine->RunFrames(1);
        return GameStatus::status;
    }

    Level* level = nullptr;
};

TEST_F(LevelPlayTest, TheFirstLevelDrawnWithItsHintBeamsHoldsAndFallsWithNone) {
    Open();
    int hints = level->GetHintCount();
    ASSERT_GT(hints, 0);
    DrawHintsByTouch();
    EXPECT_EQ(DrawControl::Instance()->bridgeBeams.size(), static_cast<size_t>(hints));
    EXPECT_EQ(Go(), Status::COMPLETE);

    Relaunch();
    Open();
    EXPECT_EQ(Go(), Status::GAMEOVER);
}

TEST_F(LevelPlayTest, TheSameDrawingEndsInTheSamePosesOnEveryRun) {
    uint64_t hashes[2] = {};
    for (uint64_t& hash : hashes) {
        if (&hash != hashes)
            Relaunch();
        Open();
        DrawHintsByTouch();
        Go();
        hash = PhysicsWorld::Current().StateHash();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

} // namespace
} // namespace spanfall::test
