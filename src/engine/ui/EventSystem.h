#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Object.h"

#include <map>
#include <vector>

namespace spanfall {

class Component;
class SceneObject;
class Selectable;
class UISystem;

/// Turns the frame's touches into widget presses, clicks, drags and the current selection,
/// and remembers which fingers are over a widget, so that game code can leave those touches
/// alone. Runs at the start of the frame, right after the touches are read, so the answers
/// hold for every Update of the frame.
class EventSystem {
public:
    /// Whether the finger with that id (any finger of this frame for -1) is over a widget
    /// that catches touches. Stays true on the frame the finger lifts.
    static bool IsPointerOverGameObject(int fingerId = -1);
    /// The selectable last pressed (a button, a text field), or null after a press on
    /// empty space.
    static SceneObject* currentSelectedGameObject();
    static void SetSelectedGameObject(SceneObject* object);

    /// Pixels a finger moves before a press on a scroll view becomes a drag.
    static constexpr float DRAG_THRESHOLD_PIXELS = 10;

    explicit EventSystem(UISystem& owner) : ui(owner) {}
    void Process(const std::vector<Touch>& touches, float deltaSeconds);
    void Select(SceneObject* object);
    SceneObject* selected() const { return selection.Get(); }
    bool IsOver(int fingerId) const;
    void Clear();

private:
    struct Pointer {
        Vector2 pressPosition;
        Handle<Selectable> pressed;
        Handle<Component> dragTarget;
        bool dragging = false;
        Vector2 velocity;
    };

    void Begin(const Touch& touch);
    void Move(const Touch& touch, Pointer& pointer, float deltaSeconds);
    void End(const Touch& touch, Pointer& pointer, bool canceled);

    UISystem& ui;
    std::map<int, Pointer> pointers;
    std::map<int, bool> overThisFrame;
    Handle<SceneObject> selection;
};

} // namespace spanfall
