/*
 * Turns injected events into a snapshot of touches, keys and text that holds for one frame. The
 * touch, key and text injectors just queue; BeginFrame drains the queues into the state that the
 * getters read. Touch events that do not fit into the current frame stay queued in order, so quick
 * taps are spread over several frames. Pointer position, text input requests and Reset take effect
 * at once.
 */
#include "engine/input/Input.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <map>

namespace spanfall {

namespace {

// What a finger has done so far in the frame being built. Moves can merge, but a press and a lift
// need frames of their own.
enum class Step { None, Began, Moved, Ended };

struct KeyEvent {
    Key key;
    bool down;
    unsigned modifiers;
};

struct State {
    std::vector<Touch> touches;
    std::deque<TouchEvent> pendingTouches;
    std::vector<KeyEvent> pendingKeys;
    std::string pendingText;
    std::string text;
    std::string pendingComposition;
    std::string composition;
    bool textInput = false;
    Vector2 textAreaMin, textAreaSize;
    // held lasts from press to release; pressed and released cover one frame.
    std::bitset<static_cast<size_t>(Key::Count)> held, pressed, released;
    /// The modifiers held at each key's press in this frame.
    std::array<unsigned, static_cast<size_t>(Key::Count)> pressModifiers{};
    Vector2 pointer;
};

State& S() {
    static State state;
    return state;
}

// Values outside the enum's range share slot 0, which keeps the bitsets from being indexed past
// their end.
size_t KeyIndex(Key key) {
    auto i = static_cast<size_t>(key);
    return i < static_cast<size_t>(Key::Count) ? i : 0;
}

unsigned HeldModifiers(const State& s) {
    auto held = [&](Key a, Key b) { return s.held[KeyIndex(a)] || s.held[KeyIndex(b)]; };
    return (held(Key::LeftControl, Key::RightControl) ? KeyModifier::CONTROL : 0) |
           (held(Key::LeftShift, Key::RightShift) ? KeyModifier::SHIFT : 0) |
           (held(Key::LeftAlt, Key::RightAlt) ? KeyModifier::ALT : 0);
}

// The pointer holds until the touch list next grows or shrinks.
Touch* FindTouch(int fingerId) {
    for (Touch& t : S().touches)
        if (t.fingerId == fingerId)
            return &t;
    return nullptr;
}

// Applies one event if the finger has not yet taken its step this frame; false defers it.
bool Apply(const TouchEvent& e, Step& step) {
    Touch* touch = FindTouch(e.fingerId);
    switch (e.type) {
    case TouchEvent::Type::Down:
        if (touch && step == Step::None) {
            // A second press of a finger that is already down: read it as a move.
            touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
            touch->position = e.position;
            touch->phase = TouchPhase::Moved;
            step = Step::Moved;
            return true;
        }
        // Down, Up, Down in one batch therefore shows as Began, Ended and Began in three
        // successive frames: the finished touch must leave the list before a new one with its id
        // can enter.
        if (touch || step != Step::None)
            return false;
        S().touches.push_back({e.fingerId, e.position, {}, TouchPhase::Began});
        step = Step::Began;
        return true;
    case TouchEvent::Type::Move:
        if (!touch)
            return true; // a stray move of a finger that is not down: dropped
        // A move waits after a press, so the Began frame shows the press position with no delta.
        if (step == Step::Began || step == Step::Ended)
            return false;
        // Moves within a frame add up: from x = 10 to 13 and then 18 gives a delta of 8.
        touch->deltaPosition = touch->deltaPosition + (e.position - touch->position);
        touch->position = e.position;
        touch->phase = TouchPhase::Moved;
        step = Step::Moved;
        return true;
    case TouchEvent::Type::Up:
    case TouchEvent::Type::Cancel:
        if (!touch)
            return true;
        // A lift waits until the frame's press or move has been seen.
        if (step != Step::None)
            return false;
        // A cancelled finger stays where it was last seen; a lifted one ends where it lifted.
        if (e.type == TouchEvent::Type::Up) {
            // No sum is needed: the finger has not moved this frame, so its delta is still zero.
            touch->deltaPosition = e.position - touch->position;
            touch->position = e.position;
        }
        touch->phase = e.type == TouchEvent::Type::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        step = Step::Ended;
        return true;
    }
    return true;
}

} // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::Warning("Input::GetTouch: no touch at index " + std::to_string(index));
        return {};
    }
    return S().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::GetKey(Key key) {
    return S().held[KeyIndex(key)];
}
bool Input::GetKeyDown(Key key) {
    return S().pressed[KeyIndex(key)];
}
bool Input::GetKeyDown(Key key, unsigned modifiers) {
    size_t i = KeyIndex(key);
    // Extra modifiers do not matter: asking for CONTROL also matches CONTROL with SHIFT, and
    // asking for 0 matches any press.
    return S().pressed[i] && (S().pressModifiers[i] & modifiers) == modifiers;
}
bool Input::GetKeyUp(Key key) {
    return S().released[KeyIndex(key)];
}
const std::string& Input::inputString() {
    return S().text;
}
const std::string& Input::compositionString() {
    return S().composition;
}
Vector2 Input::pointerPosition() {
    return S().pointer;
}

void Input::InjectTouches(const std::vector<TouchEvent>& events) {
    for (const TouchEvent& e : events) {
        // A stored NaN would also spoil the delta of the finger's next event.
        if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
            Log::Warning("Input: a touch event with a non-finite position was dropped");
            continue;
        }
        S().pendingTouches.push_back(e);
    }
}

void Input::InjectKey(Key key, bool down, unsigned modifiers) {
    if (key != Key::None)
        S().pendingKeys.push_back({key, down, modifiers});
}

void Input::InjectText(const std::string& utf8) {
    S().pendingText += utf8;
    // Committed text ends the composition it came from.
    S().pendingComposition.clear();
}
void Input::InjectComposition(const std::string& utf8) {
    // Replaces where InjectText appends, so each call must carry the whole composition.
    S().pendingComposition = utf8;
}

void Input::RequestTextInput(bool on, Vector2 areaMin, Vector2 areaSize) {
    State& s = S();
    s.textInput = on;
    s.textAreaMin = on ? areaMin : Vector2{};
    s.textAreaSize = on ? areaSize : Vector2{};
    if (!on)
        s.pendingComposition.clear();
}
bool Input::textInputRequested() {
    return S().textInput;
}
Vector2 Input::textInputAreaMin() {
    return S().textAreaMin;
}
Vector2 Input::textInputAreaSize() {
    return S().textAreaSize;
}
void Input::SetPointerPosition(Vector2 position) {
    S().pointer = position;
}

void Input::BeginFrame() {
    State& s = S();
    // Ended and cancelled touches were visible for one full frame and go now; the rest count as
    // stationary until an event moves them.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // A finger's first lookup creates Step::None, so each one starts the frame without a step.
    std::map<int, Step> steps;
    std::deque<TouchEvent> deferred;
    std::map<int, bool> hasDeferred;
    for (const TouchEvent& e : s.pendingTouches) {
        // Once one event of a finger waits for the next frame, its later ones wait too.
        if (hasDeferred[e.fingerId] || !Apply(e, steps[e.fingerId])) {
            deferred.push_back(e);
            hasDeferred[e.fingerId] = true;
        }
    }
    // Deferred events keep their order, and anything injected later lines up behind them.
    s.pendingTouches = std::move(deferred);
    // While touches exist, the latest in the list overrides SetPointerPosition, even in the frame
    // where it lifts.
    if (!s.touches.empty())
        s.pointer = s.touches.back().position;

    s.pressed.reset();
    s.released.reset();
    for (const KeyEvent& k : s.pendingKeys) {
        size_t i = KeyIndex(k.key);
        // Repeated downs of a held key are ignored. Unlike touches, a press and release in one
        // batch both land in this frame: pressed and released are set and held ends false.
        if (k.down && !s.held[i]) {
            // Adds keys held at this point in the queue, so Control queued before another key
            // counts even if that event carries no modifiers.
            s.pressModifiers[i] = k.modifiers | HeldModifiers(s);
            s.held[i] = true;
            s.pressed[i] = true;
        } else if (!k.down && s.held[i]) {
            s.held[i] = false;
            s.released[i] = true;
        }
    }
    s.pendingKeys.clear();
    s.text = std::move(s.pendingText);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    s.pendingText.clear();
    // Copied, not moved: the composition stays on show until it is replaced or cleared.
    s.composition = s.pendingComposition;
}

void Input::Reset() {
    // Held keys and active touches vanish without a release or an Ended phase, and queued events
    // are lost.
    S() = State{};
}

// Queued events count too, so an id is taken even before its Down has been applied.
bool Input::FingerIdInUse(int fingerId) {
    if (FindTouch(fingerId))
        return true;
    return std::any_of(S().pendingTouches.begin(), S().pendingTouches.end(),
                       [&](const TouchEvent& e) { return e.fingerId == fingerId; });
}

} // namespace spanfall
