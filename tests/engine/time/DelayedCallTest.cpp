/*
 * Schedules calls through Component::Invoke and steps the engine to see when they run, in which
 * order, and what cancels them. RunFrames advances by a number of frames and RunHeadless by
 * seconds. Delays follow scaled time and belong to the component that asked for them.
 */
#include "engine/app/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spanfall {
namespace {

struct Caller : Component {
    std::vector<std::string> calls;
    // AddComponent runs Awake at once on an active object, so "Go" is registered before a test can
    // invoke it. Each entry records the frame it ran in.
    void Awake() override {
        RegisterAction("Go", [this] { calls.push_back("Go@" + std::to_string(Time::frameCount())); });
    }
};

class DelayedCallTest : public ::testing::Test {
protected:
    // The engine member is constructed before this body runs, so a scene exists for Create.
    DelayedCallTest() {
        object = SceneObject::Create("caller");
        caller = object->AddComponent<Caller>();
    }
    Engine engine; // 60 frames per second
    SceneObject* object;
    Caller* caller;
};

TEST_F(DelayedCallTest, SameNameTwiceRunsTwiceAtItsTime) {
    caller->Invoke("Go", 0.1f);
    caller->Invoke("Go", 0.1f);
    EXPECT_TRUE(caller->IsInvoking("Go"));
    engine.RunFrames(5); // 0.083 s
    EXPECT_TRUE(caller->calls.empty());
    engine.RunFrames(2); // 0.117 s
    ASSERT_EQ(caller->calls.size(), 2u);
    // 0.1 s at 60 frames per second is 6 frames, so both calls land in frame 6. A repeated name
    // adds a call and does not replace the first.
    EXPECT_EQ(caller->calls[0], "Go@6");
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(DelayedCallTest, CancelInvokeCancelsEveryCallOfThatComponentOnly) {
    SceneObject* other = SceneObject::Create("other");
    auto* bystander = other->AddComponent<Caller>();
    caller->Invoke("Go", 0.5f);
    caller->Invoke("Later", 1.0f, [this] { caller->calls.push_back("Later"); });
    bystander->Invoke("Go", 0.5f);
    // Without a name this cancels the registered "Go" and the call with its own function, but
    // leaves the same name on another component alone.
    caller->CancelInvoke();
    engine.RunHeadless(2);
    EXPECT_TRUE(caller->calls.empty());
    EXPECT_EQ(bystander->calls.size(), 1u);
}

TEST_F(DelayedCallTest, CallsRunInDueOrderThenScheduleOrder) {
    std::vector<int> order;
    // Scheduled out of order on purpose: a is due first, and b and c share 0.2 s, so they must
    // keep the order in which they were scheduled.
    caller->Invoke("b", 0.2f, [&] { order.push_back(2); });
    caller->Invoke("a", 0.1f, [&] { order.push_back(1); });
    caller->Invoke("c", 0.2f, [&] { order.push_back(3); });
    caller->Invoke("zero", 0, [&] {
        order.push_back(0);
        // Scheduled while due calls are being run. With zero delay it must still run in that same
        // frame, hence {0, 10} after one frame.
        caller->Invoke("chained", 0, [&] { order.push_back(10); });
    });
    engine.RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 10}));
    engine.RunHeadless(1);
    EXPECT_EQ(order, (std::vector<int>{0, 10, 1, 2, 3}));
}

TEST_F(DelayedCallTest, TimeScaleZeroFreezesCallsWhileRealTimeRuns) {
    caller->Invoke("Go", 0.5f);
    Time::SetTimeScale(0);
    float realBefore = Time::unscaledTime();
    engine.RunHeadless(3);
    EXPECT_TRUE(caller->calls.empty());
    // The tolerance is a little over one frame of 1/60 s.
    EXPECT_NEAR(Time::unscaledTime() - realBefore, 3.0f, 0.02f);
    Time::SetTimeScale(1);
    engine.RunHeadless(0.6);
    EXPECT_EQ(caller->calls.size(), 1u);
}

TEST_F(DelayedCallTest, CallsRunOnInactiveObjectsButDieWithTheComponent) {
    caller->Invoke("Go", 0.1f);
    object->SetActive(false);
    engine.RunHeadless(0.2);
    EXPECT_EQ(caller->calls.size(), 1u);
    int ran = 0;
    caller->Invoke("x", 0.1f, [&] { ++ran; });
    // The call to x is still pending here, and destroying its owner must drop it.
    SceneObject::Destroy(object);
    engine.RunHeadless(0.2);
    EXPECT_EQ(ran, 0);
}

TEST_F(DelayedCallTest, UnknownActionNameIsLogged) {
    LogCapture log;
    caller->Invoke("Nope", 0.1f);
    EXPECT_TRUE(log.Contains("no action named Nope"));
    // An unknown name is refused when it is scheduled, so nothing is left waiting.
    EXPECT_FALSE(caller->IsInvoking());
}

} // namespace
} // namespace spanfall
