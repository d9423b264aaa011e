#pragma once

#include "engine/input/Input.h"

#include <cstdint>
#include <map>

union SDL_Event;

namespace spanfall {

/// Settings of the mouse-to-touch mapping.
struct MouseTouchSettings {
    /// Half the distance between the two fingers of a mouse pinch when it begins.
    float pinchSpreadPixels = 120;
    /// Spread factor of one wheel step (up spreads the fingers, as zooming in does).
    float wheelStepFactor = 1.15f;
    /// Frames without a wheel step after which a wheel pinch lifts its fingers.
    int wheelIdleFrames = 2;
};

/// Translates the window's SDL events into the touch model and the keyboard. Real fingers
/// map onto touches with small ids; the mouse's left button is one finger (id 0); a
/// right-button drag or the wheel is a two-finger pinch (ids 1 and 2) centred on the cursor,
/// so the game's zoom code sees the same thing from a mouse as from a hand.
class SdlInput {
public:
    static constexpr int MOUSE_FINGER = 0;
    static constexpr int PINCH_FINGER_A = 1;
    static constexpr int PINCH_FINGER_B = 2;

    explicit SdlInput(MouseTouchSettings settings = {}) : config(settings) {}

    /// The drawable size in pixels and the pixels per window coordinate (2 on a high-DPI
    /// screen); set by the window on creation and on every resize.
    void SetWindowGeometry(int pixelWidth, int pixelHeight, float pixelsPerPointX, float pixelsPerPointY);
    /// Queues what `event` means for input; returns false for events that are not input.
    bool Handle(const SDL_Event& event);
    /// Once per frame after the events were polled: a wheel pinch that went quiet ends.
    void EndPolling();
    /// Once per frame: starts the platform's text input (and so its input method) while a
    /// text field asks for it, with the candidates placed at the field, and stops it
    /// otherwise, so that typing into the game's shortcuts never opens an input method.
    void SyncTextInput();
    /// Cancels every finger this translation holds down (the window lost focus, so the
    /// releases will never arrive).
    void CancelAll();

    static Key KeyFromSdl(int32_t sdlKeycode);
    /// The KeyModifier bits of an SDL key event's modifier state.
    static unsigned ModifiersFromSdl(uint16_t sdlKeymod);

private:
    Vector2 MousePixels(int x, int y) const;
    void PinchTo(Vector2 centre, float spread, TouchEvent::Type type);
    int FingerFor(int64_t sdlFinger, bool create);

    MouseTouchSettings config;
    int pixelWidth = 540, pixelHeight = 960;
    float scaleX = 1, scaleY = 1;
    bool leftDown = false;
    bool rightDown = false;
    Vector2 rightPressAt;
    bool wheelActive = false;
    Vector2 wheelCentre;
    float wheelSpread = 0;
    int wheelQuietFrames = 0;
    std::map<int64_t, int> fingers;
    struct TextArea {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const TextArea&) const = default;
    };
    TextArea textArea;
};

} // namespace spanfall
