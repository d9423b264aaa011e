/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by recursing up the parent chain. World setters convert their input through the parent's inverse
 * and then go through the local setters, which raise the revision. Nothing is cached, so moving a
 * parent needs no update of its children, but their revisions do not change either. SetParent and
 * DetachFromParent keep the parent pointer and the parent's child list in step.
 */
#include "engine/scene/Transform.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace spanfall {

void Transform::SetLocalPosition(Vector3 p) {
    localPos = p;
    ++rev;
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalizing keeps rounding errors from building up when Rotate multiplies onto the stored
    // value again and again.
    localRot = q.Normalized();
    ++rev;
}

void Transform::SetLocalScale(Vector3 s) {
    localScl = s;
    ++rev;
}

Vector3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

Quaternion Transform::rotation() const {
    return parentTransform ? (parentTransform->rotation() * localRot).Normalized() : localRot;
}

Vector3 Transform::lossyScale() const {
    return parentTransform ? Vector3::Scale(parentTransform->lossyScale(), localScl) : localScl;
}

void Transform::SetPosition(Vector3 worldPosition) {
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(Quaternion worldRotation) {
    // World is parent * local, so local is inverse(parent) * world; quaternion products do not
    // commute, so the order matters.
    SetLocalRotation(parentTransform ? parentTransform->rotation().Inverse() * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPos, localRot, localScl);
    return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scales, rotates, then translates. With scale 2, position (1, 0, 0), no rotation and no
    // parent, the point (2, 0, 0) becomes (5, 0, 0).
    Vector3 local = localRot * Vector3::Scale(localScl, p) + localPos;
    return parentTransform ? parentTransform->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    // Undoes TransformPoint from the outside in: ancestors first, then position, rotation and
    // scale, so (5, 0, 0) in that example goes back through (4, 0, 0) to (2, 0, 0). An axis with
    // zero scale yields 0 instead of a division by zero.
    Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(worldPoint) : worldPoint;
    Vector3 unrotated = localRot.Inverse() * (inParent - localPos);
    auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScl.x), safeDiv(unrotated.y, localScl.y), safeDiv(unrotated.z, localScl.z)};
}

void Transform::Rotate(Vector3 eulerDegrees, bool inWorldSpace) {
    Quaternion delta = Quaternion::Euler(eulerDegrees);
    // The side of the product picks the axes: delta on the left turns about the world's, on the
    // right about the object's own.
    if (inWorldSpace)
        SetRotation(delta * rotation());
    else
        SetLocalRotation(localRot * delta);
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the pivot, then the object itself. Half a turn about the y axis
    // through (1, 0, 0) carries an object from (3, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // A target at the transform's own position gives no direction, so the rotation is left as it
    // is.
    if (dir.SqrMagnitude() > 0)
        SetRotation(Quaternion::LookRotation(dir, worldUp));
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent relies on
    // that to refuse self-parenting.
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == &other)
            return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform)
        return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("cannot parent " + owner.name + " under its own descendant " + newParent->owner.name);
        return;
    }
    // Must be read before detaching, because these values are computed through the old parent
    // chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parentTransform = newParent;
    if (newParent)
        newParent->childList.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 2 under a parent of world scale 4 becomes local scale 0.5. Where the
        // parent's scale is 0, the world value is stored unchanged.
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::One();
        auto safeDiv = [](float v, float s) { return s != 0 ? v / s : v; };
        SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // Raised even when the local values were kept, since the new parent can change the world pose.
    ++rev;
    owner.RefreshActiveInHierarchy();
}

void Transform::DetachFromParent() {
    if (!parentTransform)
        return;
    auto& siblings = parentTransform->childList;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parentTransform = nullptr;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("child index " + std::to_string(index) + " out of range on " + owner.name);
        return nullptr;
    }
    return childList[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform)
        return 0;
    auto& s = parentTransform->childList;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform)
        return;
    auto& s = parentTransform->childList;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The transform has already left the list, so the size is one less than childCount gave. With
    // children A, B, C, SetAsLastSibling on A passes 3, which is clamped to 2 and yields B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parentTransform)
        SetSiblingIndex(parentTransform->childCount());
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : childList)
        if (c->owner.name == childName)
            return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform)
        t = t->parentTransform;
    return t;
}

} // namespace spanfall
