#pragma once

#include "engine/math/Vector.h"

#include <string>

namespace spanfall {

class SceneObject;

/// Questions about the widget tree, for game code and scripts.
struct UI {
    /// Whether a widget that catches touches lies under `screenPosition` (pixels from the
    /// bottom left), as laid out right now.
    static bool IsPointerOverWidget(Vector2 screenPosition);
    /// The topmost such widget, or null.
    static SceneObject* WidgetAt(Vector2 screenPosition);
    /// The widget object with that name under any canvas, active ones first; null (with a
    /// log line) when there is none.
    static SceneObject* FindWidget(const std::string& name);
    template <class T> static T* FindWidget(const std::string& name);
    /// Clicks the Button named `name` as a finger would; false (logged) when there is no
    /// such button or it is not interactable.
    static bool ClickButton(const std::string& name);
};

} // namespace spanfall

#include "engine/scene/SceneObject.h"

namespace spanfall {

template <class T> T* UI::FindWidget(const std::string& name) {
    SceneObject* object = FindWidget(name);
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace spanfall
