/*
 * Plays a beam-drawing touch by injecting events and letting the caller run frames after each, so
 * the game handles them one at a time.
 */
#include "game/scenario/DrawGesture.h"

#include "engine/input/Input.h"
#include "engine/time/Clock.h"
#include "game/construction/InputController.h"

namespace spanfall {

void DrawGesture::AwaitDoubleTapWindow(const std::function<void(int)>& runFrames) {
    InputController* input = InputController::Instance();
    // touchedTime serves as the moment the window closes. Without an InputController there is no
    // wait, and after 120 frames the gesture goes ahead regardless.
    for (int i = 0; input && i < MAX_WAIT_FRAMES && Time::realtimeSinceStartup() < input->touchedTime; ++i)
        runFrames(1);
}

void DrawGesture::Draw(int finger, Vector2 from, Vector2 to, const std::function<void(int)>& runFrames) {
    AwaitDoubleTapWindow(runFrames);
    Input::InjectTouches({{finger, TouchEvent::Type::Down, from}});
    runFrames(1);
    for (int i = 1; i <= MOVE_FRAMES; ++i) {
        // Runs from 0.1 to 1, so the last move lands exactly on the target.
        float t = static_cast<float>(i) / MOVE_FRAMES;
        Input::InjectTouches({{finger, TouchEvent::Type::Move, from + (to - from) * t}});
        runFrames(1);
    }
    runFrames(REST_FRAMES);
    Input::InjectTouches({{finger, TouchEvent::Type::Up, to}});
    runFrames(RELEASE_FRAMES);
}

} // namespace spanfall
