/*
 * Tests how SDL mouse, wheel, finger and key events become touches and key states. The fixture's
 * helpers build single events and pass them to SdlInput; Frame then closes the batch and starts an
 * input frame, after which Input's static getters show the result. Steps of one finger that would
 * hide each other are spread over several frames, so one batch may need several Frame calls.
 * Input's state is shared by the whole process, so the fixture resets it around each test. The
 * final test leaves SDL out and injects touch events into Input directly.
 */
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace spanfall {
namespace {

// Drives the translation the way the window does: events, end of polling, a new frame.
struct MouseTouchTest : ::testing::Test {
    SdlInput sdl;
    void SetUp() override {
        Input::Reset();
        // The window is 540 by 960 pixels with a scale of 1, so mouse points equal pixels and a
        // window y turns into 960 - y.
        sdl.SetWindowGeometry(540, 960, 1, 1);
    }
    void TearDown() override { Input::Reset(); }

    // Fields not set here stay zero. That includes `which`, so the event does not carry
    // SDL_TOUCH_MOUSEID, the mark of a mouse event that SDL made from a touch.
    void Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        sdl.Handle(e);
    }
    // No button state is sent with the motion, so whether it drags depends on the Button events
    // handled before it.
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        sdl.Handle(e);
    }
    // The event carries no cursor position; the pinch is centred on the last Motion. Positive
    // steps spread the fingers, negative ones close them.
    void Wheel(int steps) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = steps;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        sdl.Handle(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse helpers,
    // which take window points.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        sdl.Handle(e);
    }
    void Frame() {
        sdl.EndPolling();
        Input::BeginFrame();
    }
    // Needs touches 0 and 1 to exist, so tests assert a count of two before the first call.
    static float Spread() {
        return Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
    }
};

TEST_F(MouseTouchTest, LeftButtonPressDragReleaseIsOneFinger) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Window y runs down from the top; touches count from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 760}));

    Motion(110, 190);
    Motion(130, 180);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From (100, 200) to (130, 180) is 30 to the right and 20 up; up is positive for touches
    // although window y fell.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, 20})) << "moves of one frame add up";

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));

    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 180);
    Frame();
    // A lifted finger stays listed for the one frame that reports Ended and is gone in the next.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).fingerId, SdlInput::MOUSE_FINGER);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(MouseTouchTest, EveryStepGetsItsOwnFrameSoNoTapIsLost) {
    // A click and a drag-release delivered between two frames.
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    Motion(20, 10);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 20, 10);
    std::vector<TouchPhase> phases;
    // Press, move and release take three frames. The fourth pass would show a phase that came late
    // or twice; with no touch left it adds nothing.
    for (int i = 0; i < 4; ++i) {
        Frame();
        if (Input::touchCount() == 1)
            phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(MouseTouchTest, WheelStepIsAShortPinchAroundTheCursor) {
    struct Case {
        int steps;
        bool spreads;
    };
    for (Case c : {Case{1, true}, Case{-1, false}}) {
        // Clears what the previous case left in Input. The SdlInput object is kept, so the second
        // case also shows that it can start a new pinch after finishing one.
        Input::Reset();
        Motion(200, 300);
        Wheel(c.steps);
        Frame();
        ASSERT_EQ(Input::touchCount(), 2);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
        EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
        Vector2 centre = (Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f;
        // The cursor's window y of 300 becomes 960 - 300 = 660.
        EXPECT_EQ(centre, (Vector2{200, 660}));
        float before = Spread();

        Frame();
        ASSERT_EQ(Input::touchCount(), 2);
        EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
        EXPECT_EQ(Spread() > before, c.spreads) << "steps " << c.steps;
        centre = (Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f;
        EXPECT_EQ(centre, (Vector2{200, 660})) << "the pinch stays on the cursor";

        int frames = 0;
        // The limit of 10 frames makes a pinch that never ends fail the test instead of hanging
        // it. Stopping at a count of 0 catches fingers that vanish without an Ended phase.
        while (Input::touchCount() > 0 && Input::GetTouch(0).phase != TouchPhase::Ended && frames < 10) {
            Frame();
            ++frames;
        }
        ASSERT_EQ(Input::touchCount(), 2) << "the pinch ends with both fingers lifting";
        EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
        Frame();
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(MouseTouchTest, RightDragPinchesAroundWherePressed) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 270, 480);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The starting distance is read and not assumed, so the checks below hold for any initial
    // spread.
    float start = Spread();
    Motion(320, 480); // 50 px to the right spreads each finger by 50
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Spread(), start + 100);
    // The cursor jumps 100 px left but is now 50 px left of the press. The spread follows the
    // distance from the press, 2 * -50 = -100, and not the last movement.
    Motion(220, 480);
    Frame();
    EXPECT_FLOAT_EQ(Spread(), start - 100);
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 220, 480);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(MouseTouchTest, RealFingersGetSmallDistinctIdsAndPixelPositions) {
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // 0.25 * 540 = 135 across, and 960 - 0.25 * 960 = 720 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{135, 720}));
    Finger(SDL_FINGERMOTION, 77, 0.75f, 0.25f);
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The finger went from half to a quarter of the height: 0.25 * 960 = 240 px up.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vector2{0, 240}));
    // A new finger reuses the freed id once the old touch is gone.
    Frame();
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and id are separate things: the finger still held has moved up to index 0 with id 1,
    // and the new one follows at index 1 with the freed id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(MouseTouchTest, LosingFocusCancelsEveryHeldFinger) {
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The cancellation is seen like any other step: after the next Frame, for one frame, and for
    // mouse and real fingers alike.
    sdl.CancelAll();
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The button comes back up later: a new press starts a fresh touch.
    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Had the late release still belonged to a touch, or the cancelled press still counted as
    // held, this would not be a single touch that has just begun.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(MouseTouchTest, HighDpiWindowMapsPointsToPixels) {
    sdl.SetWindowGeometry(1080, 1920, 2, 2);
    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // (100, 200) in points is (200, 400) in pixels at scale 2, and 1920 - 400 = 1520 from the
    // bottom.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{200, 1520}));
}

TEST_F(MouseTouchTest, KeysReportDownHeldAndUp) {
    // This helper leaves the modifier bits at zero, so control() below can only come from the
    // control key's own press.
    auto key = [&](Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        sdl.Handle(e);
    };
    key(SDL_KEYDOWN, SDLK_LCTRL);
    key(SDL_KEYDOWN, SDLK_z);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Z));
    EXPECT_TRUE(Input::control());
    key(SDL_KEYDOWN, SDLK_z); // key repeat
    Frame();
    // The repeated event does not set SDL's repeat field, so it is the key being held already that
    // keeps it from counting as a new press.
    EXPECT_FALSE(Input::GetKeyDown(Key::Z));
    EXPECT_TRUE(Input::GetKey(Key::Z));
    key(SDL_KEYUP, SDLK_z);
    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYUP, SDLK_F11);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Z));
    EXPECT_FALSE(Input::GetKey(Key::Z));
    EXPECT_TRUE(Input::GetKeyDown(Key::F11)) << "a key tapped between frames still counts";
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_r), Key::R);
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_SPACE), Key::Space);
}

TEST_F(MouseTouchTest, AShortcutTypedWithinOneFrameKeepsItsModifier) {
    // Unlike the helper in the test above, this one also sets the modifier state that SDL attaches
    // to each key event.
    auto key = [&](Uint32 type, SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        sdl.Handle(e);
    };
    struct Chord {
        const char* name;
        std::function<void()> type;
        bool expectControlZ;
    };
    const Chord chords[] = {
        {"ctrl and z down and up in one frame",
         [&] {
             key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
             key(SDL_KEYDOWN, SDLK_z, KMOD_LCTRL);
             key(SDL_KEYUP, SDLK_z, KMOD_LCTRL);
             // The right control key was never pressed here; its stray release must not take the
             // modifier from the chord.
             key(SDL_KEYUP, SDLK_RCTRL, KMOD_NONE);
             key(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE);
         },
         true},
        {"z with the event's own control state, the control key pressed before focus",
         [&] {
             // No control key event is sent at all, so the modifier can be known only from the
             // bits on the z event.
             key(SDL_KEYDOWN, SDLK_z, KMOD_RCTRL);
             key(SDL_KEYUP, SDLK_z, KMOD_RCTRL);
         },
         true},
        {"z, then control",
         [&] {
             key(SDL_KEYDOWN, SDLK_z, KMOD_NONE);
             key(SDL_KEYUP, SDLK_z, KMOD_NONE);
             // Control goes down in the same frame but after z, so it must not be credited to the
             // earlier press.
             key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL);
             key(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE);
         },
         false},
        {"shift and z",
         [&] {
             // A modifier is held here, but the wrong one: shift must not pass for control.
             key(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT);
             key(SDL_KEYDOWN, SDLK_z, KMOD_LSHIFT);
             key(SDL_KEYUP, SDLK_z, KMOD_LSHIFT);
             key(SDL_KEYUP, SDLK_LSHIFT, KMOD_NONE);
         },
         false},
    };
    // The chords share one SdlInput without a reset. That works because each releases the keys it
    // pressed, and the second Frame lets the press expire.
    for (const Chord& c : chords) {
        SCOPED_TRACE(c.name);
        c.type();
        Frame();
        EXPECT_TRUE(Input::GetKeyDown(Key::Z));
        // The modifier must be remembered with the press itself: every key is up again by now, so
        // asking for the current control state would give false for each chord.
        EXPECT_EQ(Input::GetKeyDown(Key::Z, KeyModifier::CONTROL), c.expectControlZ);
        EXPECT_FALSE(Input::control()) << "nothing is held after the frame";
        Frame();
        EXPECT_FALSE(Input::GetKeyDown(Key::Z, KeyModifier::CONTROL))
            << "a press counts in its own frame only";
    }
}

TEST(InjectedTouchTest, HeadlessTouchesFollowTheSameModel) {
    Input::Reset();
    Input::InjectTouches({{3, TouchEvent::Type::Down, {50, 50}},
                          {3, TouchEvent::Type::Move, {60, 50}},
                          {3, TouchEvent::Type::Move, {70, 55}},
                          {3, TouchEvent::Type::Cancel, {70, 55}},
                          {4, TouchEvent::Type::Move, {1, 1}}});
    // The press takes this frame, both moves share the next, from (50, 50) to (70, 55), which
    // gives (20, 5), and the cancel gets the third.
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1) << "a move of a finger that is not down is dropped";
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, 5}));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    Input::InjectTouches({{1, TouchEvent::Type::Down, {NAN, 0}}});
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0) << "a non-finite position is refused";
}

} // namespace
} // namespace spanfall
