#pragma once

#include "engine/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace spanfall {

class Collider;

/// Static queries and the layer collision matrix of the running engine's physics world.
/// `layerMask` has bit n set for layer n; triggers are hit unless `hitTriggers` is false.
/// Bad input (non-finite values, a zero direction) is refused with a log line and hits
/// nothing. Queries see the world as of the last step plus structural changes since.
struct Physics {
    static constexpr int ALL_LAYERS = -1;
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    /// The closest hit along the ray.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& outHit,
                        float maxDistance = INFINITE_DISTANCE, int layerMask = ALL_LAYERS,
                        bool hitTriggers = true);
    /// Every collider the ray passes, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = INFINITE_DISTANCE,
                                              int layerMask = ALL_LAYERS, bool hitTriggers = true);
    /// The closest hit on the segment from `start` to `end`.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& outHit, int layerMask = ALL_LAYERS,
                         bool hitTriggers = true);
    /// The first hit of a sphere swept along the ray.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& outHit,
                           float maxDistance = INFINITE_DISTANCE, int layerMask = ALL_LAYERS,
                           bool hitTriggers = true);
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                 float maxDistance = INFINITE_DISTANCE,
                                                 int layerMask = ALL_LAYERS, bool hitTriggers = true);
    /// Every collider touching or inside the sphere.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = ALL_LAYERS,
                                                bool hitTriggers = true);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

} // namespace spanfall
