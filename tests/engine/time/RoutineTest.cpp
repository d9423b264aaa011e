/*
 * Drives coroutines owned by a component and checks where each kind of wait resumes. StartRoutine
 * runs the body to its first wait straight away, and later frames carry it on. Stopping a routine,
 * or deactivating or destroying its owner, ends it for good.
 */
#include "engine/app/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spanfall {
namespace {

struct Runner : Component {
    std::vector<std::string> log;
    bool flag = false;

    // Passes through every kind of wait in turn and logs after each, so the last log entry tells
    // how far the routine has come.
    Routine Steps() {
        log.push_back("begin");
        co_await NextFrame();
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitSeconds(0.5f);
        log.push_back("scaled");
        co_await WaitRealSeconds(0.5f);
        log.push_back("real");
        co_await WaitUntil([this] { return flag; });
        log.push_back("condition");
        co_await WaitEndOfFrame();
        log.push_back("end");
    }
    // The counter is held by reference across waits, so the caller's int must outlive the routine.
    Routine Forever(int& ticks) {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        object = SceneObject::Create("runner");
        runner = object->AddComponent<Runner>();
    }
    Engine engine;
    SceneObject* object;
    Runner* runner;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenFollowsEachWait) {
    engine.RunFrames(1);
    runner->StartRoutine(runner->Steps());
    EXPECT_EQ(runner->log, (std::vector<std::string>{"begin"}));
    engine.RunFrames(1);
    EXPECT_EQ(runner->log.back(), "next@2");
    // 0.45 s falls short of the 0.5 s wait, and the next 0.1 s brings it to 0.55 s.
    engine.RunHeadless(0.45);
    EXPECT_EQ(runner->log.back(), "next@2");
    engine.RunHeadless(0.1);
    EXPECT_EQ(runner->log.back(), "scaled");
    Time::SetTimeScale(0); // real-time waits run on while paused
    engine.RunHeadless(0.55);
    EXPECT_EQ(runner->log.back(), "real");
    engine.RunFrames(3);
    EXPECT_EQ(runner->log.back(), "real");
    runner->flag = true;
    engine.RunFrames(1);
    // One frame carries the routine through both the condition and the end-of-frame wait, so "end"
    // is already the last entry.
    EXPECT_EQ(runner->log.back(), "end");
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZero) {
    runner->StartRoutine(runner->Steps());
    engine.RunFrames(1);
    Time::SetTimeScale(0);
    engine.RunHeadless(5);
    EXPECT_EQ(runner->log.back(), "next@1");
}

TEST_F(RoutineTest, StopOneOrAllAndDeactivationEndsThem) {
    int a = 0, b = 0;
    RoutineId first = runner->StartRoutine(runner->Forever(a));
    runner->StartRoutine(runner->Forever(b));
    engine.RunFrames(2);
    runner->StopRoutine(first);
    EXPECT_FALSE(runner->IsRoutineRunning(first));
    engine.RunFrames(2);
    // a counts 1 at the start and 1 for each of two frames. b runs two frames longer and reaches
    // 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    object->SetActive(false);
    object->SetActive(true);
    engine.RunFrames(2);
    // Switching the object back on does not resume b.
    EXPECT_EQ(b, 5);
    runner->StartRoutine(runner->Forever(a));
    runner->StopAllRoutines();
    engine.RunFrames(2);
    // Only the run inside StartRoutine adds to a, taking it from 3 to 4.
    EXPECT_EQ(a, 4);
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    object->SetActive(false);
    int ticks = 0;
    LogCapture log;
    // Id 0 means that nothing was started. Calling Forever only creates the routine, so ticks
    // stays 0 as well.
    EXPECT_EQ(runner->StartRoutine(runner->Forever(ticks)), 0u);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, DestroyedOwnerEndsRoutineSafely) {
    int ticks = 0;
    runner->StartRoutine(runner->Forever(ticks));
    SceneObject::Destroy(object);
    engine.RunFrames(3);
    // The single tick is the one made inside StartRoutine.
    EXPECT_EQ(ticks, 1);
}

} // namespace
} // namespace spanfall
