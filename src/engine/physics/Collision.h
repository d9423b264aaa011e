#pragma once

#include "engine/math/Vector.h"

namespace spanfall {

class Collider;
class RigidBody;

/// A new contact, as seen from one side of it: the other side's collider and body (null
/// when static), a contact point, the normal pointing towards this side and the velocity of
/// this side relative to the other at that point. Valid during the callback only.
struct Collision {
    Collider* collider = nullptr;
    RigidBody* rigidbody = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 relativeVelocity;
};

} // namespace spanfall
