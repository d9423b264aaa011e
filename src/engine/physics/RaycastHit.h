#pragma once

#include "engine/math/Vector.h"

namespace spanfall {

class Collider;
class RigidBody;
class Transform;

/// One hit of a query. The pointers are valid until the scene changes; `rigidbody` is null
/// for a static collider.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

} // namespace spanfall
