#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <vector>

namespace spanfall {

/// A pool of one kind of plain object (anchors, effects, coins). It never destroys what it
/// made: an instance goes back by being deactivated, and the first inactive instance is
/// handed out again before a new one is made.
class Pooler : public Component {
public:
    std::vector<Handle<SceneObject>> pooled;
    Template _template;
    /// Parent of new instances when the caller gives none (none: the top of the scene).
    Handle<SceneObject> _parent;

    /// The first inactive instance at `pos` with Euler angles `rot` (its parent unchanged),
    /// else a new copy under `parent` or `_parent`.
    SceneObject* GetPooled(Vector3 pos, Vector3 rot, Transform* parent);
    void DisableAll();
};

} // namespace spanfall
