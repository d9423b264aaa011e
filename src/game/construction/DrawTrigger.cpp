#include "game/construction/DrawTrigger.h"

#include "game/construction/DrawControl.h"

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

void DrawTrigger::OnTriggerEnter(Collider& other) {
    DrawControl::Instance()->TriggerEnter(other);
}

void DrawTrigger::OnTriggerExit(Collider& other) {
    DrawControl::Instance()->TriggerExit(other);
}

} // namespace spanfall
