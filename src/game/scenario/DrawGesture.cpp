#include "game/scenario/DrawGesture.h"

#include "engine/input/Input.h"

namespace spanfall {

void DrawGesture::Draw(int finger, Vector2 from, Vector2 to, const std::function<void(int)>& runFrames) {
    Input::InjectTouches({{finger, TouchEvent::Type::Down, from}});
    runFrames(1);
    for (int i = 1; i <= MOVE_FRAMES; ++i) {
        float t = static_cast<float>(i) / MOVE_FRAMES;
        Input::InjectTouches({{finger, TouchEvent::Type::Move, from + (to - from) * t}});
        runFrames(1);
    }
    runFrames(REST_FRAMES);
    Input::InjectTouches({{finger, TouchEvent::Type::Up, to}});
    runFrames(RELEASE_FRAMES);
}

} // namespace spanfall
