#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace spanfall {

class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent, with the ordered
/// list of children. World-space values are computed through the parent chain.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner; }

    Vector3 localPosition() const { return localPos; }
    Quaternion localRotation() const { return localRot; }
    Vector3 localScale() const { return localScl; }
    Vector3 localEulerAngles() const { return localRot.EulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    /// World scale, ignoring any skew from rotated parents.
    Vector3 lossyScale() const;
    void SetPosition(Vector3 worldPosition);
    void SetRotation(Quaternion worldRotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// Sets world position and rotation together (what physics writes back each step).
    void SetPositionAndRotation(Vector3 worldPosition, Quaternion worldRotation);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    Matrix4x4 localToWorldMatrix() const;
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const {
        return rotation().Inverse() * worldDirection;
    }

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    /// Rotates by Euler angles about the object's own axes (self) or the world's.
    void Rotate(Vector3 eulerDegrees, bool inWorldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

    Transform* parent() const { return parentTransform; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, else the local one.
    /// A parent that is this transform or one of its descendants is refused with a log line.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(childList.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return childList; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    /// The first direct child with that name, or null.
    Transform* Find(const std::string& childName) const;
    Transform* root();

    /// Increases on every change of this transform's local values; physics uses it to
    /// notice that game code moved an object.
    uint64_t revision() const { return rev; }

private:
    friend class SceneObject;
    void DetachFromParent();

    SceneObject& owner;
    Vector3 localPos{};
    Quaternion localRot{};
    Vector3 localScl{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    uint64_t rev = 0;
};

} // namespace spanfall
