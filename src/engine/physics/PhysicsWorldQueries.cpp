// Ray, sphere-sweep and overlap queries with layer masks and the trigger flag.

#include "engine/physics/WorldImpl.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

namespace {
// Rays without an end stop here.
constexpr float FAR_DISTANCE = 1e5f;

// Decides what a query may hit, in two stages. The collectors first ask about the whole object,
// which saves the exact test when none of its colliders can match. They then ask about the single
// collider hit, because an actor made of several welded bodies can mix layers.
struct QueryFilter {
    int layerMask;
    bool hitTriggers;

    bool Accepts(const btCollisionObject* object) const {
        auto* actor = static_cast<const Actor*>(object->getUserPointer());
        // Objects without an actor are passed over.
        if (!actor || (actor->kind == ActorKind::Trigger && !hitTriggers))
            return false;
        return std::any_of(actor->colliders.begin(), actor->colliders.end(),
                           [&](const ColliderRecord* c) { return Accepts(*c); });
    }
    bool Accepts(const ColliderRecord& c) const {
        if (c.collider->isTrigger() && !hitTriggers)
            return false;
        // Bit n of the mask stands for layer n: mask 5 accepts layers 0 and 2. The cast makes the
        // shift fill with zeros for a negative mask; the layer must lie in 0 to 31.
        return (static_cast<unsigned>(layerMask) >> c.collider->gameObject().layer()) & 1u;
    }
};

// Maps Bullet's child index to the collider record, or gives null for an object without an actor.
ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) {
    auto* actor = static_cast<const Actor*>(object->getUserPointer());
    return actor ? actor->ColliderAt(childIndex) : nullptr;
}

RaycastHit MakeHit(ColliderRecord& c, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit hit;
    hit.point = FromBt(point);
    // A zero normal is passed on as it is, since normalising it would divide by zero.
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = c.collider;
    hit.rigidbody = c.attached ? c.attached->body : nullptr;
    hit.transform = &c.collider->transform();
    return hit;
}

// Gathers ray hits. With `all` unset it holds at most the nearest hit, otherwise each accepted
// hit, in the order Bullet reports them.
struct RayCollector : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    bool all;
    std::vector<RaycastHit> hits;

    RayCollector(QueryFilter f, btVector3 inFrom, btVector3 inTo, bool inAll)
        : filter(f), from(inFrom), to(inTo), all(inAll) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet puts the child's index into m_triangleIndex; a plain shape may
        // come without shape info and counts as child 0.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderRecord* c = ColliderOf(r.m_collisionObject, child);
        if (!c || !filter.Accepts(*c))
            return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btVector3 point = from.lerp(to, r.m_hitFraction);
        // The fraction runs from 0 at the start to 1 at the end: 0.25 on a ray of length 20 is a
        // distance of 5.
        RaycastHit hit = MakeHit(*c, point, normal, (to - from).length() * r.m_hitFraction);
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back(hit);
            // The limit stays where it was, so farther hits are reported too.
            return m_closestHitFraction;
        }
        hits.assign(1, hit);
        // Shortens the ray to this hit. Bullet then reports nearer hits only, which is why the
        // single entry can simply be overwritten.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// The counterpart of RayCollector for a moving shape, with the same rules for clipping and
// rejected colliders.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length;
    bool all;
    std::vector<RaycastHit> hits;

    SweepCollector(QueryFilter f, float inLength, bool inAll) : filter(f), length(inLength), all(inAll) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderRecord* c = ColliderOf(r.m_hitCollisionObject, child);
        if (!c || !filter.Accepts(*c))
            return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The distance is how far the sphere's centre travels, not how far away the contact point
        // is. A sphere of radius 1 swept 10 towards a wall 5 away touches at fraction 0.4, so the
        // distance is 4.
        RaycastHit hit = MakeHit(*c, r.m_hitPointLocal, normal, length * r.m_hitFraction);
        if (all) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        hits.assign(1, hit);
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Collects the colliders that touch a probe, each once and in the order they are first reported.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<ColliderRecord*> found;

    OverlapCollector(QueryFilter f, const btCollisionObject* p) : filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points of shapes that are near but still apart; a positive distance
        // marks those.
        if (cp.getDistance() > 0)
            return 0;
        // The probe can arrive as either of the two objects, so the other one and its matching
        // child index are picked here.
        bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderRecord* c = ColliderOf(other, firstIsProbe ? index1 : index0);
        // One collider can yield several contact points, hence the search for an earlier entry.
        if (c && filter.Accepts(*c) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

// Checks the input shared by the ray and sweep queries and logs a refusal. An infinite maxDistance
// passes, as does 0; NaN and negative values do not. The length limit keeps the later
// normalisation meaningful.
bool RayInputOk(const char* query, Vector3 origin, Vector3 direction, float maxDistance) {
    if (origin.IsFinite() && direction.IsFinite() && direction.Magnitude() > 1e-6f &&
        !std::isnan(maxDistance) && maxDistance >= 0)
        return true;
    Log::Error(std::string(query) + ": refused a non-finite origin, a zero direction or a bad distance");
    return false;
}

// Needed for the queries that return several hits. The stable sort leaves hits at equal distance
// in Bullet's order, so results stay repeatable.
void SortByDistance(std::vector<RaycastHit>& hits) {
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}
} // namespace

namespace {
std::vector<RaycastHit> Ray(PhysicsWorldImpl& impl, Vector3 origin, Vector3 direction, float maxDistance,
                            int layerMask, bool hitTriggers, bool all) {
    // Applies pending structural changes first, so that the query sees bodies and colliders
    // registered since the last step.
    impl.EnsureBuilt();
    float length = std::min(maxDistance, FAR_DISTANCE);
    // The direction is normalised here, so that fraction times length is a true distance whatever
    // length the caller's vector has. An infinite maxDistance has become FAR_DISTANCE by now;
    // otherwise the end point would not be finite.
    btVector3 from = ToBt(origin), to = ToBt(origin + direction.Normalized() * length);
    RayCollector collector({layerMask, hitTriggers}, from, to, all);
    impl.world.rayTest(from, to, collector);
    SortByDistance(collector.hits);
    return collector.hits;
}

std::vector<RaycastHit> Sweep(PhysicsWorldImpl& impl, Vector3 origin, float radius, Vector3 direction,
                              float maxDistance, int layerMask, bool hitTriggers, bool all) {
    impl.EnsureBuilt();
    float length = std::min(maxDistance, FAR_DISTANCE);
    btSphereShape sphere(radius);
    // Both ends have the same orientation, so the sphere moves without turning.
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction.Normalized() * length));
    SweepCollector collector({layerMask, hitTriggers}, length, all);
    impl.world.convexSweepTest(&sphere, from, to, collector);
    SortByDistance(collector.hits);
    return collector.hits;
}
} // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& outHit, float maxDistance,
                           int layerMask, bool hitTriggers) {
    if (!RayInputOk("Raycast", origin, direction, maxDistance))
        return false;
    auto hits = Ray(*impl, origin, direction, maxDistance, layerMask, hitTriggers, false);
    if (hits.empty())
        return false;
    // outHit is written only on success; when the query returns false the caller's value is
    // untouched.
    outHit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask, bool hitTriggers) {
    if (!RayInputOk("RaycastAll", origin, direction, maxDistance))
        return {};
    return Ray(*impl, origin, direction, maxDistance, layerMask, hitTriggers, true);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& outHit,
                              float maxDistance, int layerMask, bool hitTriggers) {
    // The radius test is phrased as a negation so that NaN, which fails any comparison, is refused
    // along with zero, negative and infinite values.
    if (!RayInputOk("SphereCast", origin, direction, maxDistance) || !(radius > 0 && std::isfinite(radius))) {
        Log::Error("SphereCast: refused radius " + std::to_string(radius));
        return false;
    }
    auto hits = Sweep(*impl, origin, radius, direction, maxDistance, layerMask, hitTriggers, false);
    if (hits.empty())
        return false;
    outHit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, int layerMask, bool hitTriggers) {
    if (!RayInputOk("SphereCastAll", origin, direction, maxDistance) ||
        !(radius > 0 && std::isfinite(radius))) {
        Log::Error("SphereCastAll: refused radius " + std::to_string(radius));
        return {};
    }
    // Passing true keeps each accepted hit, sorted by the distance the sphere has travelled.
    return Sweep(*impl, origin, radius, direction, maxDistance, layerMask, hitTriggers, true);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, int layerMask,
                                                   bool hitTriggers) {
    if (!center.IsFinite() || !(radius > 0 && std::isfinite(radius))) {
        Log::Error("OverlapSphere: refused a non-finite centre or radius " + std::to_string(radius));
        return {};
    }
    impl->EnsureBuilt();
    btSphereShape sphere(radius);
    // The probe lives on the stack and is never added to the world, so it has no actor and other
    // queries cannot find it. The shape is declared before it and outlives it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector collector({layerMask, hitTriggers}, &probe);
    impl->world.contactTest(&probe, collector);
    std::vector<Collider*> out;
    // The result follows the order of discovery, not distance, and holds plain pointers that do
    // not own the colliders.
    for (ColliderRecord* c : collector.found)
        out.push_back(c->collider);
    return out;
}

} // namespace spanfall
