/*
 * Moves a trigger collider along a stroke, enabled from MouseDown to MousUp, and passes what it
 * enters and leaves to DrawControl, while PointAt searches a given position directly with a
 * physics query.
 */
#include "game/construction/DrawTrigger.h"

#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/construction/DrawControl.h"
#include "game/core/Constants.h"

namespace spanfall {

void DrawTrigger::MouseDown() {
    if (_collider)
        _collider->SetEnabled(true);
}

void DrawTrigger::MousUp() {
    if (_collider)
        _collider->SetEnabled(false);
}

void DrawTrigger::UpdatePos(Vector3 position) {
    if (_rigidbody)
        _rigidbody->transform().SetPosition(position);
}

Collider* DrawTrigger::PointAt(Vector3 position, const SceneObject* except) const {
    // The query needs a radius, so a missing or non-sphere collider yields null.
    auto* sphere = dynamic_cast<const SphereCollider*>(_collider.Get());
    if (!sphere)
        return nullptr;
    Collider* nearest = nullptr;
    float best = 0;
    for (Collider* c :
         Physics::OverlapSphere(position, sphere->radius(), 1 << Constants::LayerData::POINT, false)) {
        float d = Vector3::Distance(c->transform().position(), position);
        // Distance runs to the collider's transform, and the strict comparison keeps the earlier
        // of two equals. Hits at 0.25 and then 0.1 leave the second as nearest.
        if (&c->gameObject() != except && (!nearest || d < best)) {
            nearest = c;
            best = d;
        }
    }
    return nearest;
}

void DrawTrigger::OnTriggerEnter(Collider& other) {
    DrawControl::Instance()->TriggerEnter(other);
}

void DrawTrigger::OnTriggerExit(Collider& other) {
    DrawControl::Instance()->TriggerExit(other);
}

} // namespace spanfall
