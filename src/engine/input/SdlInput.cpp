/*
 * Turns SDL window events into queued touches, keys and text on Input, which later folds them into
 * a frame. Handle is the entry point: it converts positions to pixels from the bottom left, then
 * queues finger events directly or, for the right button and the wheel, as two pinch fingers
 * through PinchTo. The button, wheel and finger fields remember which touches this class holds
 * down, so each one is later released by an Up or by CancelAll. EndPolling must run after a
 * frame's events, because a wheel has no release event of its own.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace spanfall {

namespace {
// Smallest half distance between the pinch fingers. Without it a long drag to the left would make
// the spread negative and the two fingers would swap sides.
constexpr float MIN_PINCH_SPREAD = 8;
}

// A scale of zero or less falls back to 1, since SyncTextInput divides by both scales.
void SdlInput::SetWindowGeometry(int width, int height, float pixelsPerPointX, float pixelsPerPointY) {
    pixelWidth = std::max(1, width);
    pixelHeight = std::max(1, height);
    scaleX = pixelsPerPointX > 0 ? pixelsPerPointX : 1;
    scaleY = pixelsPerPointY > 0 ? pixelsPerPointY : 1;
}

// SDL counts y down from the top in window coordinates, so y is scaled to pixels first and then
// flipped. With a height of 960 and a scale of 2, y = 100 becomes 960 - 200 = 760.
Vector2 SdlInput::MousePixels(int x, int y) const {
    return {static_cast<float>(x) * scaleX, static_cast<float>(pixelHeight) - static_cast<float>(y) * scaleY};
}

// Places the fingers level with the centre, `spread` to each side: centre x 300 and spread 120
// give 180 and 420.
void SdlInput::PinchTo(Vector2 centre, float spread, TouchEvent::Type type) {
    Input::InjectTouches({{PINCH_FINGER_A, type, centre - Vector2{spread, 0}},
                          {PINCH_FINGER_B, type, centre + Vector2{spread, 0}}});
}

// Returns the touch id of an SDL finger, or -1 when it is unknown and `create` is false. That
// happens to a finger still on the screen after CancelAll: its later moves and release are dropped
// until it goes down again.
int SdlInput::FingerFor(int64_t sdlFinger, bool create) {
    auto found = fingers.find(sdlFinger);
    if (found != fingers.end())
        return found->second;
    if (!create)
        return -1;
    int id = 0;
    // An id is taken while Input still uses it, even if its finger has already left this map, so a
    // quick new tap does not merge with a touch that is still ending.
    auto taken = [&](int candidate) {
        if (Input::FingerIdInUse(candidate))
            return true;
        return std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == candidate; });
    };
    while (taken(id))
        ++id;
    fingers[sdlFinger] = id;
    return id;
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window from the top left, so y = 0.25 at
        // a height of 960 becomes 720 from the bottom.
        Vector2 at{e.tfinger.x * static_cast<float>(pixelWidth),
                   (1 - e.tfinger.y) * static_cast<float>(pixelHeight)};
        int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0)
            return true;
        TouchEvent::Type type = e.type == SDL_FINGERDOWN ? TouchEvent::Type::Down
                                : e.type == SDL_FINGERUP ? TouchEvent::Type::Up
                                                         : TouchEvent::Type::Move;
        Input::InjectTouches({{id, type, at}});
        if (type == TouchEvent::Type::Up)
            fingers.erase(e.tfinger.fingerId);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touch screens also send mouse events; the finger events above already count.
        if (e.button.which == SDL_TOUCH_MOUSEID)
            return true;
        Vector2 at = MousePixels(e.button.x, e.button.y);
        Input::SetPointerPosition(at);
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Acting only on a change of state drops the release that follows CancelAll, which has
        // already ended the touch.
        if (e.button.button == SDL_BUTTON_LEFT && down != leftDown) {
            leftDown = down;
            Input::InjectTouches({{MOUSE_FINGER, down ? TouchEvent::Type::Down : TouchEvent::Type::Up, at}});
        } else if (e.button.button == SDL_BUTTON_RIGHT && down != rightDown && !wheelActive) {
            rightDown = down;
            if (down) {
                rightPressAt = at;
                PinchTo(at, config.pinchSpreadPixels, TouchEvent::Type::Down);
            } else {
                // The fingers lift at the spread the drag has reached, still centred on the press
                // point. With the default 120, a drag of 30 right and 10 up ends at 160.
                Vector2 d = at - rightPressAt;
                PinchTo(rightPressAt, std::max(MIN_PINCH_SPREAD, config.pinchSpreadPixels + d.x + d.y),
                        TouchEvent::Type::Up);
            }
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        Vector2 at = MousePixels(e.motion.x, e.motion.y);
        Input::SetPointerPosition(at);
        if (leftDown)
            Input::InjectTouches({{MOUSE_FINGER, TouchEvent::Type::Move, at}});
        if (rightDown) {
            // Dragging right or up spreads the fingers, left or down pinches them together.
            Vector2 d = at - rightPressAt;
            PinchTo(rightPressAt, std::max(MIN_PINCH_SPREAD, config.pinchSpreadPixels + d.x + d.y),
                    TouchEvent::Type::Move);
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        // A purely horizontal scroll has y = 0 and is no zoom. A right-button drag already owns
        // the two pinch fingers, so the wheel must not move them as well.
        if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0 || rightDown || leftDown)
            return true;
        // A flipped wheel reports the opposite sign, so negating it gives the same zoom direction
        // either way.
        int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        // The first step puts the fingers down at the cursor. Later steps keep that centre even if
        // the cursor moves, so the whole gesture zooms about one point.
        if (!wheelActive) {
            wheelActive = true;
            wheelCentre = Input::pointerPosition();
            wheelSpread = config.pinchSpreadPixels;
            PinchTo(wheelCentre, wheelSpread, TouchEvent::Type::Down);
        }
        // Steps multiply, so equal steps up and down cancel out. With the defaults, one step up
        // goes from 120 to 138 and one step down returns to 120, as long as the minimum is not
        // reached.
        wheelSpread = std::max(MIN_PINCH_SPREAD,
                               wheelSpread * std::pow(config.wheelStepFactor, static_cast<float>(steps)));
        PinchTo(wheelCentre, wheelSpread, TouchEvent::Type::Move);
        wheelQuietFrames = 0;
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Input::InjectKey(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN,
                         ModifiersFromSdl(e.key.keysym.mod));
        return true;
    case SDL_TEXTINPUT:
        Input::InjectText(e.text.text);
        return true;
    case SDL_TEXTEDITING:
        Input::InjectComposition(e.edit.text);
        return true;
    default:
        return false;
    }
}

void SdlInput::EndPolling() {
    if (!wheelActive)
        return;
    // The frame of the last step counts as 1, so with wheelIdleFrames = 2 the fingers lift at the
    // end of the second frame without a step.
    if (++wheelQuietFrames > config.wheelIdleFrames) {
        PinchTo(wheelCentre, wheelSpread, TouchEvent::Type::Up);
        wheelActive = false;
    }
}

void SdlInput::SyncTextInput() {
    bool wanted = Input::textInputRequested();
    if (wanted != static_cast<bool>(SDL_IsTextInputActive())) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        // Forgetting the last area makes the next start send the field's rectangle again, even if
        // it has not moved.
        textArea = {};
    }
    if (!wanted)
        return;
    // SDL places the candidates by window coordinates from the top left.
    Vector2 min = Input::textInputAreaMin(), size = Input::textInputAreaSize();
    // The top edge of the field is min.y + size.y from the bottom. With a height of 960, min.y
    // 100, size.y 40 and a scale of 2, the window y is (960 - 100 - 40) / 2 = 410.
    TextArea area{static_cast<int>(min.x / scaleX),
                  static_cast<int>((static_cast<float>(pixelHeight) - min.y - size.y) / scaleY),
                  static_cast<int>(size.x / scaleX), static_cast<int>(size.y / scaleY)};
    if (area == textArea)
        return;
    textArea = area;
    SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_SetTextInputRect(&rect);
}

// Collects a Cancel for each held finger before clearing the state that says which ones are held.
// The pointer position only fills the field, as a Cancel ignores it.
void SdlInput::CancelAll() {
    std::vector<TouchEvent> cancels;
    Vector2 at = Input::pointerPosition();
    if (leftDown)
        cancels.push_back({MOUSE_FINGER, TouchEvent::Type::Cancel, at});
    if (rightDown || wheelActive)
        for (int id : {PINCH_FINGER_A, PINCH_FINGER_B})
            cancels.push_back({id, TouchEvent::Type::Cancel, at});
    for (const auto& [sdlFinger, id] : fingers)
        cancels.push_back({id, TouchEvent::Type::Cancel, at});
    Input::InjectTouches(cancels);
    leftDown = rightDown = wheelActive = false;
    fingers.clear();
}

unsigned SdlInput::ModifiersFromSdl(uint16_t mod) {
    return ((mod & KMOD_CTRL) ? KeyModifier::CONTROL : 0) | ((mod & KMOD_SHIFT) ? KeyModifier::SHIFT : 0) |
           ((mod & KMOD_ALT) ? KeyModifier::ALT : 0);
}

// The range checks rely on SDL's keycodes and the Key enum running in the same order, so 'c' lands
// two after Key::A. Keys without a counterpart give Key::None.
Key SdlInput::KeyFromSdl(int32_t sym) {
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sym - SDLK_F1));
    switch (sym) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftControl;
    case SDLK_RCTRL:
        return Key::RightControl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    default:
        return Key::None;
    }
}

} // namespace spanfall
