#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace spanfall {

// Small null-safe setters for widgets a controller holds by handle: a widget that is gone
// (destroyed or never wired) is left alone instead of dereferenced.

inline bool Shown(const Handle<SceneObject>& object) {
    SceneObject* o = object.Get();
    return o && o->activeSelf();
}

inline void SetShown(const Handle<SceneObject>& object, bool value) {
    if (SceneObject* o = object.Get())
        o->SetActive(value);
}

inline void SetText(const Handle<Text>& text, const std::string& value) {
    if (Text* t = text.Get())
        t->SetText(value);
}

} // namespace spanfall
