/*
 * Switches a body between frozen and simulated around a stored pose. The methods that change the
 * body run Init first, so they also work before Start, and without a body they do nothing more.
 */
#include "game/levels/LvlObj.h"

#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "game/core/A.h"
#include "game/core/GameStatus.h"

namespace spanfall {

void LvlObj::Start() {
    Init();
    // Stores the pose again, because the object may have been moved since an earlier call ran
    // Init.
    UpdatePosition();
}

void LvlObj::Init() {
    if (isInited)
        return;
    // Set before the lookup, so a missing body is logged once and not searched for again.
    isInited = true;
    _rigidbody = GetComponent<RigidBody>();
    if (!_rigidbody) {
        Log::Error("LvlObj " + name() + " has no rigid body; it stays where it is");
        return;
    }
    _rigidbody->SetIsKinematic(true);
    UpdatePosition();
}

void LvlObj::SetMass(float mass) {
    Init();
    if (_rigidbody)
        _rigidbody->SetMass(mass);
}

void LvlObj::UpdatePosition() {
    position = transform().position();
    rotation = transform().rotation();
}

void LvlObj::Reset() {
    Init();
    if (!_rigidbody)
        return;
    _rigidbody->SetIsKinematic(true);
    transform().SetPositionAndRotation(position, rotation);
    _rigidbody->SetVelocity({});
    _rigidbody->SetAngularVelocity({});
}

void LvlObj::Active() {
    Init();
    if (!_rigidbody)
        return;
    _rigidbody->SetVelocity({});
    _rigidbody->SetAngularVelocity({});
    _rigidbody->SetIsKinematic(false);
}

bool LvlObj::IsMoving() const {
    return _rigidbody && _rigidbody->velocity().Magnitude() > MIN_VELOCITY_CHECK;
}

// Strictly below: with a stored y of 3 and a height of 1, y = 2 has not sunk but 1.9 has.
bool LvlObj::HasSunk() const {
    return transform().position().y < position.y - height;
}

void LvlObj::OnCollisionEnter(const Collision&) {
    if (GameStatus::status == Status::RUNNING || GameStatus::status == Status::GAMEOVER)
        A::Vibrate(A::Vib::Light);
}

} // namespace spanfall
