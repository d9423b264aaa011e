/*
 * Registers a base anchor with PointsManager, chooses which of its looks show, and ties it either
 * to a moving body or to the world. OnEnable drops the joint's old connection, so ConnectToBaseObj
 * has to come after activation or its connection is lost.
 */
#include "game/construction/AnchorPoint.h"

#include "game/construction/PointsManager.h"

namespace spanfall {

void AnchorPoint::OnEnable() {
    index = PointsManager::Instance()->AddPoint(this);
    if (fixedJoint)
        fixedJoint->SetConnectedBody(nullptr);
}

void AnchorPoint::SetOnlyPoint(bool value) {
    if (onlyPoint)
        onlyPoint->SetActive(value);
    // The normal look and the only-point look exclude each other.
    if (_renderer)
        _renderer->SetActive(!value);
}

void AnchorPoint::SetDrawable(bool value) {
    isDrawable = value;
    if (undrawPoint)
        undrawPoint->SetActive(!value);
}

void AnchorPoint::ConnectToBaseObj(SceneObject* baseObj, bool drawable, bool isOnlyPoint) {
    SetDrawable(drawable);
    SetOnlyPoint(isOnlyPoint);
    if (!fixedJoint)
        fixedJoint = gameObject().AddComponent<FixedJoint>();
    RigidBody* baseBody = baseObj ? baseObj->GetComponent<RigidBody>() : nullptr;
    if (baseBody && rbd) {
        // The body is made dynamic and brought to rest before the joint connects it, so no speed
        // from earlier use carries over.
        rbd->SetIsKinematic(false);
        rbd->SetVelocity({});
        rbd->SetAngularVelocity({});
        fixedJoint->SetConnectedBody(baseBody);
        fixedJoint->SetEnabled(true);
    } else {
        if (rbd)
            rbd->SetIsKinematic(true);
        fixedJoint->SetConnectedBody(nullptr);
        // A kinematic anchor needs no joint to the world; an enabled one would only add an
        // unsolvable constraint between two immovable bodies.
        fixedJoint->SetEnabled(false);
    }
}

// Parts the template wired are kept. A missing child leaves its handle empty, and the setters then
// skip it.
void AnchorPoint::Awake() {
    if (!rbd)
        rbd = GetComponent<RigidBody>();
    auto child = [this](const char* name) -> SceneObject* {
        Transform* t = transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    if (!_renderer)
        _renderer = child("Look");
    if (!onlyPoint)
        onlyPoint = child("OnlyPoint");
    if (!undrawPoint)
        undrawPoint = child("UndrawPoint");
}

} // namespace spanfall
