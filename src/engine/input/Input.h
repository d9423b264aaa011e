#pragma once

#include "engine/input/Key.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace spanfall {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger as the game sees it during a frame. Positions are in screen pixels from the
/// bottom left; `deltaPosition` is the movement since the previous frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// A raw finger event, before it is folded into a frame's touches. Real fingers, the mouse
/// and headless scripts all arrive as these. A Cancel's position is ignored: the touch
/// stays where it was.
struct TouchEvent {
    enum class Type { Down, Move, Up, Cancel };
    int fingerId = 0;
    Type type = Type::Down;
    Vector2 position;
};

/// The input the game reads during a frame. Events queue up between frames and are folded
/// into touches and key states once per frame by BeginFrame (the InputSystem calls it
/// first thing in the frame), so every Update of a frame sees the same state.
///
/// Each frame a finger takes one step: it begins, or it moves (all its queued moves merged),
/// or it ends. A press and release queued together therefore show up as Began on one frame
/// and Ended on the next, so no tap is ever lost. Fingers that ended are gone the frame after.
class Input {
public:
    static int touchCount();
    /// The touch at `index` in [0, touchCount()); another index logs and returns a default.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    /// Held during this frame.
    static bool GetKey(Key key);
    /// Pressed during this frame (key repeats do not count).
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    /// Pressed during this frame with every modifier of `modifiers` (KeyModifier bits) held at
    /// that press, by the key event's own modifiers or by modifier keys pressed before it:
    /// a shortcut typed within one frame (ctrl down, z down, z up, ctrl up) still counts.
    static bool GetKeyDown(Key key, unsigned modifiers);
    /// Either control key is held now.
    static bool control() { return GetKey(Key::LeftControl) || GetKey(Key::RightControl); }
    /// Text typed during this frame, UTF-8: what the keyboard or the platform's input method
    /// committed (a Chinese name arrives here whole, once its candidate is chosen).
    static const std::string& inputString();
    /// What the input method is composing and has not committed yet (pinyin, a candidate);
    /// empty when nothing is being composed. Keys typed into a composition belong to it.
    static const std::string& compositionString();
    /// The pointer's position in screen pixels from the bottom left (the mouse, or the last finger).
    static Vector2 pointerPosition();

    /// Queues finger events for the next frame: headless runs and tests feed touches this
    /// way, through the same model as real fingers.
    static void InjectTouches(const std::vector<TouchEvent>& events);
    /// `modifiers`: the KeyModifier bits the event itself carries (the window's keyboard
    /// state); modifier keys already down are added when the event is folded in.
    static void InjectKey(Key key, bool down, unsigned modifiers = KeyModifier::NONE);
    /// Committed text; it ends the composition.
    static void InjectText(const std::string& utf8);
    /// The input method's composition as it stands now (replaces the previous one).
    static void InjectComposition(const std::string& utf8);
    /// A text field asks for typed text (on) or lets it go (off); `area` is the field in
    /// screen pixels from the bottom left, where the input method places its candidates.
    /// The window starts and stops the platform's text input to match.
    static void RequestTextInput(bool on, Vector2 areaMin = {}, Vector2 areaSize = {});
    static bool textInputRequested();
    static Vector2 textInputAreaMin();
    static Vector2 textInputAreaSize();
    static void SetPointerPosition(Vector2 position);

    /// Folds the queued events into this frame's touches and keys.
    static void BeginFrame();
    /// Forgets every touch, key and queued event (a new engine, a test).
    static void Reset();
    /// The finger ids of touches that are down or queued to be; new fingers take a free id.
    static bool FingerIdInUse(int fingerId);
};

} // namespace spanfall
