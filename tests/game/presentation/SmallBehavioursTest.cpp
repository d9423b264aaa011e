/*
 * Checks small components one at a time, on bare objects built in the test instead of the game's
 * scenes. The fixture installs the headless loop first; a test then adds components, fills their
 * fields and runs the engine for some frames or seconds before it reads the result. Screen,
 * quality, haptics and screen capture are reached through static calls and so are shared between
 * tests, which is why they are reset or cleared where a test uses them.
 */
#include "engine/app/HeadlessLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/ScreenCaptureService.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/core/A.h"
#include "game/presentation/AnimEvent.h"
#include "game/presentation/AnimVibration.h"
#include "game/presentation/CanvasSafeArea.h"
#include "game/presentation/Disabler.h"
#include "game/presentation/FPSCounter.h"
#include "game/presentation/HumanAnim.h"
#include "game/presentation/IconPictureCamera.h"
#include "game/presentation/KeyToggle.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace spanfall {
namespace {

class SmallBehavioursTest : public GameFixture {
protected:
    SmallBehavioursTest() { HeadlessLoop::Install(*engine); }
    ~SmallBehavioursTest() override {
        // Done in the destructor so that it also happens when a test stops at a failed ASSERT, for
        // instance with the quality still at MEDIUM.
        Screen::Reset();
        QualitySettings::SetQualityLevel(QualitySettings::HIGH);
    }
    /// An animator whose one state fires `events` at once.
    Animator* Firing(SceneObject& o, std::vector<std::string> events) {
        auto* animator = o.AddComponent<Animator>();
        AnimationClip clip{"play", {}, {}};
        // All events share the time 0.01 s, so the order in which they are expected is their order
        // in the list.
        for (const std::string& e : events)
            clip.events.push_back({0.01f, e, 0, 0});
        clip.lengthSeconds = 0.1f;
        animator->AddState(clip);
        return animator;
    }
};

TEST_F(SmallBehavioursTest, TheIdleNeverPlaysTheSameClipTwiceInARow) {
    SceneObject* o = SceneObject::Create("figure");
    auto* animator = o->AddComponent<Animator>();
    // Each clip reports OneAnimDone at 0.5 s, the cue on which the idle is expected to choose its
    // next clip.
    for (int i = 0; i < HumanAnim::CLIPS; ++i)
        animator->AddState({"anim" + std::to_string(i), {}, {{0.5f, "OneAnimDone", 0, 0}}});
    auto* idle = o->AddComponent<HumanAnim>();
    engine->RunFrames(1);
    std::set<std::string> seen;
    std::string previous;
    for (int i = 0; i < 60; ++i) {
        // Each round lasts the 0.5 s up to a clip's event, so the state must have changed since
        // the last round. In the first round `previous` is empty and differs from any clip name.
        ASSERT_NE(animator->currentState(), previous) << "after " << i << " clips";
        previous = animator->currentState();
        seen.insert(previous);
        engine->RunHeadless(0.5);
    }
    // Swapping between two clips would also never repeat one, so the count makes sure that all
    // three come up.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ("anim" + std::to_string(idle->last), animator->currentState());
}

TEST_F(SmallBehavioursTest, TheCounterMeasuresEverySecondAndLowersTheQualityOnceEvenWhenFast) {
    ASSERT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::HIGH);
    SceneObject* o = SceneObject::Create("fps");
    auto* text = o->AddComponent<Text>();
    auto* counter = o->AddComponent<FPSCounter>();
    counter->debugTxt = text;
    engine->RunHeadless(0.9);
    EXPECT_EQ(text->text(), "") << "the first check comes after a second";
    engine->RunHeadless(0.2);
    // The tolerance of 1 leaves room for a frame time slightly over a sixtieth of a second, whose
    // whole part would be 59.
    EXPECT_NEAR(counter->fps, 60, 1) << "the whole part of 1 / frame time";
    EXPECT_EQ(text->text(), std::to_string(static_cast<int>(counter->fps)) + " FPS");
    // The runs add up to 4.9 s here and 5.1 s after the next one, so the quality must drop at
    // about five seconds.
    engine->RunHeadless(3.8);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::HIGH);
    engine->RunHeadless(0.2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::MEDIUM);
    // Set back to HIGH by hand; the 6 s that follow are longer than the first wait, so a repeated
    // lowering would show.
    QualitySettings::SetQualityLevel(QualitySettings::HIGH);
    engine->RunHeadless(6);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::HIGH) << "once";
}

TEST_F(SmallBehavioursTest, TheCounterIsHiddenUntilItsKeyAndTheKeyHidesItAgain) {
    SceneObject* readout = SceneObject::Create("fps");
    readout->SetActive(false);
    // The toggle sits on an object of its own, so it keeps running while its target is inactive.
    auto* key = SceneObject::Create("key")->AddComponent<KeyToggle>();
    key->target = readout;
    engine->RunFrames(2);
    EXPECT_FALSE(readout->activeSelf());
    for (bool shown : {true, false}) {
        Input::InjectKey(Key::F3, true);
        engine->RunFrames(1);
        // The release gets its own frame before the check, so a toggle that also reacted to the
        // release would be caught.
        Input::InjectKey(Key::F3, false);
        engine->RunFrames(1);
        EXPECT_EQ(readout->activeSelf(), shown);
    }
}

TEST_F(SmallBehavioursTest, ADisablerHidesItsObjectAfterEachActivation) {
    SceneObject* o = SceneObject::Create("notice");
    // Inactive before the component is added, so the first activation already finds the delay of
    // 0.5 s in place.
    o->SetActive(false);
    o->AddComponent<Disabler>()->disableTime = 0.5f;
    // Each showing is checked at 0.4 s and 0.6 s, on both sides of the delay; the second one
    // proves that the countdown starts afresh.
    for (int showing = 0; showing < 2; ++showing) {
        o->SetActive(true);
        engine->RunHeadless(0.4);
        EXPECT_TRUE(o->activeSelf());
        engine->RunHeadless(0.2);
        EXPECT_FALSE(o->activeSelf());
    }
}

TEST_F(SmallBehavioursTest, TheSafeAreaBecomesTheRectanglesAnchors) {
    struct Case {
        PixelRect area;
        Vector2 min, max;
    };
    // Anchors are the area's edges divided by the 540 by 960 screen. In the second case the lower
    // edge is 48 / 960 = 0.05 and the upper one (48 + 852) / 960 = 0.9375; in the third the sides
    // are 27 / 540 = 0.05 and (27 + 486) / 540 = 0.95.
    const Case cases[] = {
        {{0, 0, 540, 960}, {0, 0}, {1, 1}},
        {{0, 48, 540, 852}, {0, 0.05f}, {1, 0.9375f}},
        {{27, 0, 486, 960}, {0.05f, 0}, {0.95f, 1}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(540, 960);
        Screen::SetSafeArea(c.area);
        SceneObject* canvas = SceneObject::Create("Canvas");
        auto* fit = canvas->AddComponent<CanvasSafeArea>();
        SceneObject* screen = SceneObject::Create("screen", &canvas->transform());
        fit->SafeAreaRect = &RectTransform::Of(*screen);
        fit->canvas = canvas->AddComponent<Canvas>();
        engine->RunFrames(1);
        RectTransform& r = RectTransform::Of(*screen);
        EXPECT_NEAR(r.anchorMin.x, c.min.x, 1e-5f);
        EXPECT_NEAR(r.anchorMin.y, c.min.y, 1e-5f);
        EXPECT_NEAR(r.anchorMax.x, c.max.x, 1e-5f);
        EXPECT_NEAR(r.anchorMax.y, c.max.y, 1e-5f);
    }
}

TEST_F(SmallBehavioursTest, AnimationEventsReachTheirCallsAndHaptics) {
    SceneObject* o = SceneObject::Create("animated");
    Animator* animator = Firing(*o, {"DoEvent", "DoEvent2", "DoEvent2", "VibrateLight", "VibrateHeavy"});
    auto* relay = o->AddComponent<AnimEvent>();
    o->AddComponent<AnimVibration>();
    int first = 0, second = 0;
    relay->event1.AddListener([&] { ++first; });
    relay->event2.AddListener([&] { ++second; });
    Haptics::ClearPlayed();
    animator->Play("play");
    engine->RunHeadless(0.2);
    EXPECT_EQ(first, 1);
    // DoEvent2 is in the clip twice, hence two calls. The run of 0.2 s outlasts the 0.1 s clip, so
    // a looping state would give higher counts.
    EXPECT_EQ(second, 2);
    ASSERT_EQ(Haptics::Played().size(), 2u);
    EXPECT_EQ(Haptics::Played()[0].milliseconds, 10);
    EXPECT_EQ(Haptics::Played()[1].milliseconds, 20);
}

TEST_F(SmallBehavioursTest, TheIconCameraPhotographsEachBeamFromTheSameOffsetAndComesBack) {
    std::filesystem::path before = std::filesystem::current_path();
    // The picture paths are relative, so the working directory is moved to the test's own data
    // folder. It belongs to the whole process and has to be put back afterwards.
    std::filesystem::current_path(dataDir.path);
    std::vector<std::pair<std::string, Vector3>> shots;
    SceneObject* camera = SceneObject::Create("camera");
    camera->transform().SetPosition({0, 2, -10});
    // Stands in for the real capture: it notes the path and where the camera is at that moment,
    // and reports success without writing a picture.
    ScreenCaptureService::Install([&](const std::string& path) {
        shots.emplace_back(path, camera->transform().position());
        return true;
    });
    auto* icons = SceneObject::Create("icons")->AddComponent<IconPictureCamera>();
    icons->beamName = "iron";
    icons->cameraTrans = camera;
    for (float x : {0.0f, 5.0f, 10.0f}) {
        SceneObject* beam = SceneObject::Create("beam");
        beam->transform().SetPosition({x, 1, 0});
        icons->beams.push_back(beam);
    }
    engine->RunFrames(1);
    icons->Capture();
    engine->RunHeadless(2);
    // Removed before the test ends, because the callback refers to the local `shots` and `camera`.
    ScreenCaptureService::Install(nullptr);
    std::filesystem::current_path(before);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[2].first, "Screenshots//iron_2.png");
    // The camera starts {0, 1, -10} away from the first beam at {0, 1, 0}; the same offset from
    // the second at {5, 1, 0} gives {5, 2, -10}.
    EXPECT_EQ(shots[1].second, (Vector3{5, 2, -10}));
    EXPECT_EQ(camera->transform().position(), (Vector3{0, 2, -10}));
}

} // namespace
} // namespace spanfall
