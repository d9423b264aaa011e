/*
 * Routes each touch of the frame to the widget under it as a press, a drag or a click. Process
 * sends a new touch to Begin, which stores a Pointer under the finger's id; later phases find that
 * Pointer and go to Move or End. A press and a drag target can be held together until the finger
 * travels far enough, and then the press is dropped, so one touch ends as a click or a drag but
 * not both. Pointers keep handles and resolve them at each use, since a widget may disappear while
 * a finger is down.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace spanfall {

namespace {
// The nearest component of type T on the object or its parents.
template <class T> T* FindUp(SceneObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* found = dynamic_cast<T*>(c.get()); found && c->isActiveAndEnabled())
                return found;
    return nullptr;
}

// Returns the component rather than the interface because the pointer stores it in a Handle of
// Component; Move and End cast it back to DragHandler.
template <class T> Component* FindUpComponent(SceneObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled())
                return c.get();
    return nullptr;
}
// Screen pixels per canvas unit at a widget, which turns finger moves into its units.
float PixelsPerUnit(const Component& widget) {
    auto* rt = widget.GetComponent<RectTransform>();
    // A widget 1080 units wide shown on 540 pixels gives 0.5, so a move of 10 pixels becomes 20
    // units. The fallback of 1 avoids dividing by a zero width.
    return rt && rt->rect().width > 0 && rt->screenRect().width > 0
               ? rt->screenRect().width / rt->rect().width
               : 1.0f;
}
} // namespace

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    UISystem* ui = UISystem::Find();
    return ui && ui->events().IsOver(fingerId);
}

SceneObject* EventSystem::currentSelectedGameObject() {
    UISystem* ui = UISystem::Find();
    return ui ? ui->events().selected() : nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    UISystem::Current().events().Select(object);
}

bool EventSystem::IsOver(int fingerId) const {
    // A negative id asks about all fingers of this frame instead of one.
    if (fingerId >= 0) {
        auto it = overThisFrame.find(fingerId);
        return it != overThisFrame.end() && it->second;
    }
    for (auto& [id, over] : overThisFrame)
        if (over)
            return true;
    return false;
}

void EventSystem::Select(SceneObject* object) {
    SceneObject* previous = selection.Get();
    if (previous == object)
        return;
    // Stored before the callbacks run, so a handler that asks for the selection already sees the
    // new object.
    selection = object;
    if (previous)
        if (auto* s = previous->GetComponent<Selectable>())
            s->OnDeselect();
    if (object)
        if (auto* s = object->GetComponent<Selectable>())
            s->OnSelect();
}

void EventSystem::Clear() {
    pointers.clear();
    overThisFrame.clear();
    selection.Reset();
}

void EventSystem::Process(const std::vector<Touch>& touches, float deltaSeconds) {
    // Rebuilt every frame: a lifted finger keeps its entry for the frame it ends in and is gone in
    // the next.
    overThisFrame.clear();
    for (const Touch& touch : touches) {
        overThisFrame[touch.fingerId] = ui.Raycast(touch.position) != nullptr;
        if (touch.phase == TouchPhase::Began) {
            Begin(touch);
            continue;
        }
        auto it = pointers.find(touch.fingerId);
        // A finger without a recorded press, for instance after Clear, is ignored until it begins
        // again.
        if (it == pointers.end())
            continue;
        if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            Move(touch, it->second, deltaSeconds);
        } else {
            End(touch, it->second, touch.phase == TouchPhase::Canceled);
            pointers.erase(it);
        }
    }
}

void EventSystem::Begin(const Touch& touch) {
    const WidgetEntry* hit = ui.Raycast(touch.position);
    SceneObject* object = hit ? hit->object : nullptr;
    Pointer pointer;
    pointer.pressPosition = touch.position;
    Selectable* selectable = FindUp<Selectable>(object);
    // Only the nearest selectable counts. If it is not interactable, the search does not go on to
    // a parent, and the press clears the selection as empty space would.
    if (selectable && selectable->IsInteractable()) {
        pointer.pressed = selectable;
        selectable->SetPressed(true);
        Select(&selectable->gameObject());
    } else {
        Select(nullptr);
    }
    // Looked up separately from the selectable, so a button inside a scroll view can be pressed
    // and still start a scroll.
    pointer.dragTarget = FindUpComponent<DragHandler>(object);
    pointers[touch.fingerId] = pointer;
}

void EventSystem::Move(const Touch& touch, Pointer& pointer, float deltaSeconds) {
    Component* target = pointer.dragTarget.Get();
    if (deltaSeconds > 0) {
        Vector2 v = touch.deltaPosition / deltaSeconds;
        // Averages the old velocity with the newest one to smooth jitter: from rest, a steady 100
        // pixels per second reads 50, 75, then 87.5.
        pointer.velocity = pointer.velocity * 0.5f + v * 0.5f;
    }
    if (Selectable* pressed = pointer.pressed.Get()) {
        const WidgetEntry* hit = ui.Raycast(touch.position);
        // The pressed look follows the finger: it goes when the finger slides off the widget and
        // returns when it comes back.
        pressed->SetPressed(hit && FindUp<Selectable>(hit->object) == pressed);
    }
    if (!target)
        return;
    auto* drag = dynamic_cast<DragHandler*>(target);
    float pixelsPerUnit = PixelsPerUnit(*target);
    if (!pointer.dragging) {
        if (Vector2::Distance(touch.position, pointer.pressPosition) < DRAG_THRESHOLD_PIXELS)
            return;
        pointer.dragging = true;
        if (Selectable* pressed = pointer.pressed.Get())
            pressed->SetPressed(false);
        // With the handle empty, later moves cannot show the widget as pressed again.
        pointer.pressed.Reset();
        drag->OnBeginDrag();
        // The part of the move before the threshold counts too, so the content stays under the finger.
        drag->OnDrag((touch.position - pointer.pressPosition) / pixelsPerUnit);
        return;
    }
    drag->OnDrag(touch.deltaPosition / pixelsPerUnit);
}

void EventSystem::End(const Touch& touch, Pointer& pointer, bool canceled) {
    if (pointer.dragging) {
        if (Component* target = pointer.dragTarget.Get()) {
            // A cancelled drag still gets its end call, but with zero velocity.
            Vector2 velocity = canceled ? Vector2{} : pointer.velocity / PixelsPerUnit(*target);
            dynamic_cast<DragHandler*>(target)->OnEndDrag(velocity);
        }
        return;
    }
    Selectable* pressed = pointer.pressed.Get();
    if (!pressed)
        return;
    pressed->SetPressed(false);
    if (canceled)
        return;
    const WidgetEntry* hit = ui.Raycast(touch.position);
    // Interactability is tested again because it may have changed since the press. The finger must
    // also lift over the same selectable it went down on.
    if (hit && FindUp<Selectable>(hit->object) == pressed && pressed->IsInteractable())
        pressed->OnPointerClick();
}

} // namespace spanfall
