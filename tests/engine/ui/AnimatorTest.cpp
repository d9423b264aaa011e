/*
 * Plays animation states on a widget and checks the pose, the play head and the reported events at
 * chosen times. The fixture defines three states: one that scales and reports two events, one that
 * fades and slides, and one that loops with no tweens. A listener collects the events, so a test
 * can count those crossed since it began, restarts included.
 */
#include "UiTestScene.h"

#include "engine/platform/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"

#include <vector>

namespace spanfall {
namespace {

struct AnimatorTest : test::UiTestScene {
    SceneObject* arrow = nullptr;
    Animator* animator = nullptr;
    std::vector<AnimationEvent> events;

    AnimatorTest() {
        arrow = Widget("Arrow", {0.5f, 0.5f}, {0, 0}, {100, 100});
        animator = arrow->AddComponent<Animator>();
        // 0.6 s: grows from nothing to full size in 0.6 s, reporting the multiplier it points at.
        animator->AddState({"play",
                            {Tween::Scale({0, 0, 0}, {1, 1, 1}, 0.6f, Ease::Linear)},
                            {{0.1f, "multiplier", 2.0f, 0}, {0.3f, "multiplier", 3.0f, 1}},
                            false});
        animator->AddState(
            {"show",
             {Tween::Alpha(0, 1, 0.2f), Tween::Position({0, -100, 0}, {0, 0, 0}, 0.2f, Ease::Linear)},
             {},
             false});
        // With no tween, the event at 0.5 s sets the length of a lap.
        animator->AddState({"idle", {}, {{0.5f, "idle_end", 0, 7}}, true});
        animator->onEvent.AddListener([this](const AnimationEvent& e) { events.push_back(e); });
    }
    float scale() const { return arrow->transform().localScale().x; }
};

TEST_F(AnimatorTest, RestartMidwayStartsOverAndSpeedZeroFreezes) {
    animator->Play("play");
    EXPECT_FLOAT_EQ(scale(), 0) << "the first pose shows at once";
    engine.RunFrames(18); // 0.3 s
    EXPECT_NEAR(scale(), 0.5f, 1e-3f);
    // The play head has just reached 0.3 s, and an event due at that time already counts.
    EXPECT_EQ(events.size(), 2u);

    animator->Play("play");
    EXPECT_FLOAT_EQ(scale(), 0);
    EXPECT_FLOAT_EQ(animator->timeSeconds(), 0);
    engine.RunFrames(6); // 0.1 s
    EXPECT_NEAR(scale(), 1.0f / 6, 1e-3f);
    ASSERT_EQ(events.size(), 3u) << "the restarted state reports its events again";

    // Speed 0 holds the play head without ending the state, so isPlaying stays true below.
    animator->speed = 0;
    engine.RunHeadless(2.0);
    EXPECT_NEAR(scale(), 1.0f / 6, 1e-3f);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_TRUE(animator->isPlaying());

    animator->speed = 2;
    engine.RunFrames(6); // 0.1 s of frames = 0.2 s of animation
    // The play head goes from 0.1 to 0.3 s, and 0.3 / 0.6 = 0.5.
    EXPECT_NEAR(scale(), 0.5f, 1e-3f);
    engine.RunHeadless(1.0);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FALSE(animator->isPlaying());
    // Two events before the restart and two after it. Freezing and resuming repeats none.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_FLOAT_EQ(events[0].floatValue, 2.0f);
    EXPECT_EQ(events[1].intValue, 1);
    EXPECT_EQ(events[1].name, "multiplier");
}

TEST_F(AnimatorTest, LoopingStateReportsItsEndEveryLap) {
    animator->Play("idle");
    engine.RunHeadless(1.6); // three laps and a bit
    // Laps end at 0.5, 1.0 and 1.5 s, which gives three events within 1.6 s.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].name, "idle_end");
    EXPECT_EQ(events[2].intValue, 7);
    EXPECT_TRUE(animator->isPlaying());
    // The value keeps counting over laps and does not wrap to 0..1: 1.6 / 0.5 = 3.2.
    EXPECT_NEAR(animator->normalizedTime(), 1.6f / 0.5f, 0.05f);
}

TEST_F(AnimatorTest, AlphaGoesThroughACanvasGroupAndPositionThroughTheAnchors) {
    animator->Play("show");
    auto* group = arrow->GetComponent<CanvasGroup>();
    // The constructor adds no CanvasGroup, yet one must be there as soon as Play returns.
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(arrow->GetComponent<RectTransform>()->anchoredPosition.y, -100);
    engine.RunFrames(6);
    // Six frames are 0.1 s, half of the 0.2 s tweens: alpha is 0.5 and y is halfway from -100 to
    // 0.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(arrow->GetComponent<RectTransform>()->anchoredPosition.y, -50, 0.1f);
    engine.RunHeadless(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(AnimatorTest, EventThatRestartsTheStateDoesNotCorruptThePlayHead) {
    animator->onEvent.AddListener([this](const AnimationEvent& e) {
        // Picks out the event at 0.3 s. The listener from the constructor stays attached and still
        // records.
        if (e.intValue == 1)
            animator->Play("play");
    });
    animator->Play("play");
    engine.RunFrames(19); // passes 0.3 s: restarted from inside the event
    // If the interrupted update wrote its old play head back after the event, the time would read
    // about 0.3 s and the scale about 0.5.
    EXPECT_LT(animator->timeSeconds(), 0.05f);
    EXPECT_LT(scale(), 0.1f);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndIgnored) {
    LogCapture log;
    animator->Play("show");
    animator->Play("dance");
    // The state that was playing must stay current.
    EXPECT_EQ(animator->currentState(), "show");
    EXPECT_TRUE(log.Contains("dance"));
}

} // namespace
} // namespace spanfall
