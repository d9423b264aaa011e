#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace spanfall {

/// Column-major 4x4 matrix (m[column][row]), as OpenGL expects it.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    /// Right-handed perspective with a vertical field of view in degrees; depth maps to [-1, 1].
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    /// View matrix of an eye at `eye` looking along its rotation's +z.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;  ///< with the perspective divide
    Vector3 MultiplyVector(Vector3 v) const; ///< ignores translation
    /// Returns the inverse; a singular matrix gives the identity.
    Matrix4x4 Inverse() const;
    const float* Data() const { return &m[0][0]; }
};

} // namespace spanfall
