/*
 * Forwards static queries and layer settings to the PhysicsWorld of the current runtime. No state
 * is held here, so each call that reaches the world looks it up afresh and needs a running engine.
 * Linecast alone does work of its own, turning a segment into a ray of limited length.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace spanfall {

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& outHit, float maxDistance, int layerMask,
                      bool hitTriggers) {
    return PhysicsWorld::Current().Raycast(origin, direction, outHit, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, bool hitTriggers) {
    return PhysicsWorld::Current().RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& outHit, int layerMask, bool hitTriggers) {
    // The segment's length becomes the ray's maximum distance: from (0, 0, 0) to (3, 0, 4) the ray
    // reaches 5 units and no further.
    Vector3 d = end - start;
    float length = d.Magnitude();
    // Must precede the length test, because a NaN length compares false with 1e-6 and would go on
    // to the ray cast.
    if (!start.IsFinite() || !end.IsFinite()) {
        Log::Error("Linecast: refused a non-finite end point");
        return false;
    }
    // End points this close give no usable direction, so the result is a plain miss without a log
    // line, and `outHit` stays untouched.
    if (length < 1e-6f)
        return false;
    return PhysicsWorld::Current().Raycast(start, d, outHit, length, layerMask, hitTriggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& outHit,
                         float maxDistance, int layerMask, bool hitTriggers) {
    return PhysicsWorld::Current().SphereCast(origin, radius, direction, outHit, maxDistance, layerMask,
                                              hitTriggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance, int layerMask, bool hitTriggers) {
    return PhysicsWorld::Current().SphereCastAll(origin, radius, direction, maxDistance, layerMask,
                                                 hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask, bool hitTriggers) {
    return PhysicsWorld::Current().OverlapSphere(center, radius, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

// Layers outside 0..31 read as not ignored.
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Current().GetIgnoreLayerCollision(layerA, layerB);
}

} // namespace spanfall
