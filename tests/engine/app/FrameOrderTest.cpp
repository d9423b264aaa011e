/*
 * Records the order in which an engine frame calls its systems, components and routines. A Probe
 * system and an Actor component append a word to one shared list as their callbacks run, and the
 * tests compare or count the words after running frames. The list outlives a test, so it is
 * cleared before each stretch that is measured.
 */
#include "engine/app/Engine.h"
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace spanfall {
namespace {

std::vector<std::string> trace;

struct Probe : EngineSystem {
    void OnInput() override { trace.push_back("input"); }
    void OnFixedStep(double) override { trace.push_back("fixed"); }
    void OnRender(float) override { trace.push_back("render"); }
    void OnEndOfFrame() override { trace.push_back("system-end"); }
};

struct Actor : Component {
    void Start() override {
        trace.push_back("start");
        // A delay of 0 does not run the callback inside Start: "invoke" is expected after "update"
        // of the same frame.
        Invoke("call", 0, [] { trace.push_back("invoke"); });
        // Waits records nothing before its first co_await, so its first word belongs to frame 2.
        StartRoutine(Waits());
    }
    void Update() override { trace.push_back("update"); }
    void LateUpdate() override { trace.push_back("late"); }
    Routine Waits() {
        co_await NextFrame();
        trace.push_back("routine");
        co_await WaitEndOfFrame();
        trace.push_back("end-of-frame");
    }
};

TEST(FrameOrderTest, PhasesRunInTheGamesOrder) {
    trace.clear();
    Engine engine;
    engine.runtime().System<Probe>();
    SceneObject::Create("actor")->AddComponent<Actor>();
    // Frame 1 at 1/60 s: no fixed step due yet (0.0167 < 0.02).
    engine.RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "start", "update", "invoke", "late", "render",
                                               "system-end"}));
    trace.clear();
    // Frame 2 reaches 0.033 s: one fixed step, between Update and the routines.
    engine.RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"input", "update", "fixed", "routine", "late", "render",
                                               "end-of-frame", "system-end"}));
}

TEST(FrameOrderTest, FixedStepsFollowScaledTime) {
    trace.clear();
    Engine engine;
    engine.runtime().System<Probe>();
    engine.RunHeadless(1.0);
    // One second at scale 1 holds 1.0 / 0.02 = 50 steps.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fixed"), 50);
    trace.clear();
    Time::SetTimeScale(0);
    engine.RunHeadless(1.0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fixed"), 0);
    trace.clear();
    Time::SetTimeScale(0.5f);
    engine.RunHeadless(1.0);
    // At half speed one second of frames adds 0.5 s of scaled time, which is 25 steps.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "fixed"), 25);
}

} // namespace
} // namespace spanfall
