#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/scene/Component.h"

#include <vector>

namespace spanfall {

/// A perspective camera looking along its transform's forward (+z), with +x to the right
/// and +y up on screen. Screen points are in pixels from the bottom left of the screen;
/// their z is the distance in front of the camera along its forward, in world units.
class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor };

    Camera();
    ~Camera() override;

    /// Vertical field of view in degrees; values outside (1, 179) are clamped.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    /// The enabled camera tagged "MainCamera" on an active object, else the first enabled
    /// camera; null when there is none.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// World to camera space, with the camera looking down -z as OpenGL expects.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    /// The inverse of WorldToScreenPoint: `screenPoint.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    /// The ray from the near plane through the screen point (x, y in pixels).
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ScreenPointToRay(Vector2 screenPoint) const {
        return ScreenPointToRay(Vector3{screenPoint.x, screenPoint.y, 0});
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    float ClampedFov() const;
};

} // namespace spanfall
