/*
 * Plays a lost level from launch to replay: the fixture opens a level through stored settings,
 * draws two beams with simulated touches and lets the crate break them. One test compares the
 * break record with the text and ring on the fail screen. The other samples the crate's scene
 * position while it falls and then looks for the same path in what the renderer drew during the
 * replay. The two sources are kept apart because the replay changes the drawn poses while the
 * scene's own transforms go on moving.
 */
#include "game/presentation/CollapseReplay.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/construction/FirstBreak.h"
#include "game/core/Constants.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LvlObj.h"
#include "game/scenario/DrawGesture.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace spanfall {
namespace {

using GameData = Constants::GameData;

/// Level 2 of the shipped levels, spanned by two wood beams that its crate breaks at once.
class CollapseReplayTest : public GameFixture {
protected:
    // The settings must be stored before the scene starts from them. The counter begins at 0, so 1
    // opens level 2.
    void SetUp() override {
        PrefsStore::SetInt(GameData::TUTORIAL_FINISHED_KEY, 1);
        PrefsStore::SetInt(GameData::LEVEL_COUNTER_KEY, 1);
        LaunchMainScene();
        ASSERT_TRUE(UI::ClickButton("startGameBtn"));
        engine->RunFrames(30);
        ASSERT_EQ(GameStatus::status, Status::PLAYING);
        // The first touch of a play screen closes its greeting; it lands on no point.
        Tap({270, 900});
    }

    // Down and up are injected in separate frames, so that the press is seen before its release.
    void Tap(Vector2 at) {
        Input::InjectTouches({{0, TouchEvent::Type::Down, at}});
        engine->RunFrames(1);
        Input::InjectTouches({{0, TouchEvent::Type::Up, at}});
        engine->RunFrames(2);
    }
    Vector2 PointOnScreen(int index) const {
        Level* level = LevelControl::Instance()->currentLevel.Get();
        Vector3 s = Camera::main()->WorldToScreenPoint(
            level->points[static_cast<size_t>(index)]->transform().position());
        return {s.x, s.y};
    }
    // Both strokes touch point 2, so the beams share a joint there. The ends are projected anew
    // for each stroke, and the callback runs frames while it is drawn.
    void DrawSpan() {
        for (auto [from, to] : {std::pair{0, 2}, std::pair{2, 1}})
            DrawGesture::Draw(0, PointOnScreen(from), PointOnScreen(to),
                              [this](int n) { engine->RunFrames(n); });
    }
    static Text* Widget(const char* name) {
        SceneObject* o = UI::FindWidget(name);
        return o ? o->GetComponent<Text>() : nullptr;
    }
    static bool Shown(const char* name) {
        SceneObject* o = UI::FindWidget(name);
        return o && o->activeInHierarchy();
    }
    static LvlObj& Crate() { return *LevelControl::Instance()->currentLevel->lvlObjs.at(0); }
    /// Where the renderer drew the crate in its last frame.
    static Vector3 DrawnCrate() {
        // The crate is recognised by its material pointer and the first match is returned, so this
        // holds as long as no earlier opaque item shares that material.
        const Material* look = Crate().GetComponentInChildren<MeshRenderer>()->sharedMaterial().get();
        for (const DrawItem& item : RenderSystem::Current()->lastFrame().opaque)
            if (item.material == look)
                return item.model.MultiplyPoint({});
        // A fatal ASSERT cannot be used in a function that returns a value, hence a recorded
        // failure and a zero vector.
        ADD_FAILURE() << "the crate was not drawn";
        return {};
    }
};

TEST_F(CollapseReplayTest, ALossByOverloadNamesTheFirstBrokenBeamAndMarksWhereItBroke) {
    DrawSpan();
    ASSERT_TRUE(UI::ClickButton("playBtn"));
    RunUntilStatus(Status::GAMEOVER, 6);
    ASSERT_EQ(GameStatus::status, Status::GAMEOVER);
    engine->RunFrames(1);

    // A reference to the live record, not a copy: the last check reads broken again after the
    // retry.
    const FirstBreak& first = *FirstBreak::Instance();
    ASSERT_TRUE(first.broken);
    EXPECT_EQ(first.beamType, BeamType::WOOD);
    EXPECT_FLOAT_EQ(first.strengthNewtons, 260);
    EXPECT_GE(first.forceNewtons, first.strengthNewtons);
    ASSERT_TRUE(Shown("failBreakTxt"));
    EXPECT_EQ(Widget("failBreakTxt")->text(),
              "木梁 " + std::to_string(std::lround(first.forceNewtons)) + " N / 260 N");

    // The ring stands on the screen point of the hinge that gave way, at a build point.
    ASSERT_TRUE(Shown("failBreakMarker"));
    Vector3 s = Camera::main()->WorldToScreenPoint(first.position);
    Vector2 marker = RectTransform::Of(*UI::FindWidget("failBreakMarker")).screenRect().center();
    EXPECT_NEAR(marker.x, s.x, 2);
    EXPECT_NEAR(marker.y, s.y, 2);
    float nearestPoint = 1e9f;
    for (const Handle<SceneObject>& point : LevelControl::Instance()->currentLevel->points)
        nearestPoint =
            std::min(nearestPoint, Vector3::Distance(first.position, point->transform().position()));
    EXPECT_LT(nearestPoint, 0.3f);

    // Back to building forgets it.
    ASSERT_TRUE(UI::ClickButton("retryBtn"));
    engine->RunFrames(2);
    EXPECT_FALSE(first.broken);
}

TEST_F(CollapseReplayTest, TheReplayDrawsTheRecordedPosesAtAQuarterSpeedAndLeavesTheWorldAlone) {
    DrawSpan();
    ASSERT_TRUE(UI::ClickButton("playBtn"));
    // What the crate did, frame by frame, as the scene saw it.
    struct Seen {
        float time;
        Vector3 position;
    };
    std::vector<Seen> seen;
    float start = Time::time();
    // The first pass runs without asking, since recording need not have begun before a frame has
    // run. The limit is 8 seconds, or 480 frames.
    for (int frame = 0; frame == 0 || (frame < 60 * 8 && CollapseReplay::Instance()->IsRecording());
         ++frame) {
        // Sampled before the frame runs, so seen[0] is the pose at time 0, and the frame that ends
        // the recording adds no sample.
        seen.push_back({Time::time() - start, Crate().transform().position()});
        engine->RunFrames(1);
    }
    ASSERT_EQ(GameStatus::status, Status::GAMEOVER);
    ASSERT_TRUE(Shown("failReplayBtn"));
    ASSERT_GT(seen.front().position.y - seen.back().position.y, 3) << "the crate fell";

    ASSERT_TRUE(UI::ClickButton("failReplayBtn"));
    CollapseReplay& replay = *CollapseReplay::Instance();
    ASSERT_TRUE(replay.IsReplaying());
    float replayStart = replay.replayTime();
    int frames = 0;
    float lowest = 1e9f, highest = -1e9f;
    while (replay.IsReplaying() && frames < 60 * 40) {
        engine->RunFrames(1);
        ++frames;
        // The frame that ends the replay may already draw the world again, so its pose is not
        // compared.
        if (!replay.IsReplaying())
            break;
        // The recording starts with the first frame after Go.
        float at = replay.replayTime() + seen[1].time;
        if (at > seen.back().time)
            continue;
        // The search starts at the second sample, so that after - 1 exists. With samples at 0.500
        // and 0.520 and at = 0.505, the expected pose lies a quarter of the way between them.
        auto after = std::find_if(seen.begin() + 1, seen.end(), [&](const Seen& s) { return s.time >= at; });
        ASSERT_NE(after, seen.end());
        const Seen& before = *(after - 1);
        Vector3 expected =
            Vector3::Lerp(before.position, after->position, (at - before.time) / (after->time - before.time));
        Vector3 drawn = DrawnCrate();
        EXPECT_LT(Vector3::Distance(drawn, expected), 0.01f) << "at " << at;
        // If the replay moved the object itself, the drawn and the scene position would be equal.
        EXPECT_GT(Vector3::Distance(drawn, Crate().transform().position()), 0.0f);
        lowest = std::min(lowest, drawn.y);
        highest = std::max(highest, drawn.y);
    }
    EXPECT_FALSE(replay.IsReplaying());
    EXPECT_GT(highest - lowest, 3) << "the replay shows the fall";
    float played = replay.Duration() - replayStart;
    // At a speed of 0.25, 2 seconds of recording take 8 seconds, or 480 frames.
    EXPECT_NEAR(frames / 60.0f, played / CollapseReplay::REPLAY_SPEED, 0.1f);
    // Afterwards the crate is drawn where the world has it, which kept falling meanwhile.
    engine->RunFrames(1);
    EXPECT_GT(Vector3::Distance(DrawnCrate(), seen.back().position), 1);
}

} // namespace
} // namespace spanfall
