/*
 * Sends two taps as injected touch events, running frames between them through the caller's
 * callback, so that the press and the lift fall in separate frames.
 */
#include "game/scenario/TapGesture.h"

#include "engine/input/Input.h"

namespace spanfall {

void TapGesture::DoubleTap(int finger, Vector2 at, const std::function<void(int)>& runFrames) {
    Input::InjectTouches({{finger, TouchEvent::Type::Down, at}});
    runFrames(1);
    Input::InjectTouches({{finger, TouchEvent::Type::Up, at}});
    // The first press already ran one frame, so 1 + 11 makes the 12 from down to down.
    runFrames(GAP_FRAMES - 1);
    Input::InjectTouches({{finger, TouchEvent::Type::Down, at}});
    runFrames(1);
    Input::InjectTouches({{finger, TouchEvent::Type::Up, at}});
    runFrames(RELEASE_FRAMES);
}

} // namespace spanfall
