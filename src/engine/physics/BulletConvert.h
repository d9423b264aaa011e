/*
 * Copies vectors, quaternions and poses component by component between the two libraries, with no
 * change of axes, units or handedness.
 */
#pragma once

// Conversions between the engine's math types and Bullet's; physics-internal.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <btBulletDynamicsCommon.h>

namespace spanfall {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// btTransform takes the rotation first, the reverse of this function's parameter order.
inline btTransform ToBt(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

} // namespace spanfall
