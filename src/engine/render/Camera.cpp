/*
 * Builds view and projection matrices from the transform and the clip settings, and converts
 * between screen pixels and world points. Enabled cameras register in one shared list, which main
 * searches in the order they were enabled. The point conversions work out the perspective
 * themselves from ClampedFov and aspect, so a change to the projection has to be made there as
 * well as in projectionMatrix.
 */
#include "engine/render/Camera.h"

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spanfall {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> enabled;
    return enabled;
}

// Our world has +z forward while OpenGL's eye looks down -z.
Matrix4x4 FlipZ() {
    Matrix4x4 m;
    m.m[2][2] = -1;
    return m;
}
} // namespace

Camera::Camera() = default;
Camera::~Camera() {
    // A destroyed camera left in the list would be a dangling pointer for main to follow. If
    // OnDisable has already removed it, this does nothing.
    std::erase(Cameras(), this);
}

void Camera::OnEnable() {
    if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end())
        Cameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->gameObject().tag == "MainCamera")
            return c;
    return Cameras().empty() ? nullptr : Cameras().front();
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
float Camera::ClampedFov() const {
    // NaN and infinity fall back to 60; finite values are clamped, so 200 becomes 179.
    return std::isfinite(fieldOfView) ? Mathf::Clamp(fieldOfView, 1, 179) : 60;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The scale is left out, so a scaled object does not stretch the view. The flip is applied
    // last, in camera space.
    return FlipZ() * Matrix4x4::TRS(t.position(), t.rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    float n = std::max(1e-4f, nearClipPlane);
    // Keeps the far plane beyond the near one, as equal planes would make the projection divide by
    // zero: near 0.3 with far 0.1 gives a far of 0.3003.
    float f = std::max(n * 1.001f, farClipPlane);
    return Matrix4x4::Perspective(ClampedFov(), aspect(), n, f);
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    const Transform& t = transform();
    Vector3 local = t.rotation().Inverse() * (p - t.position());
    // Degrees times pi / 360 is half the angle in radians. At 60 degrees this is tan 30, about
    // 0.577: half the view's height at distance 1.
    float halfHeight = std::tan(ClampedFov() * std::numbers::pi_v<float> / 360.0f);
    float depth = local.z;
    // Points behind the camera mirror through it, as a projection does.
    float d = std::fabs(depth) < 1e-6f ? 1e-6f : depth;
    float ndcX = local.x / (d * halfHeight * aspect());
    float ndcY = local.y / (d * halfHeight);
    return {(ndcX + 1) * 0.5f * static_cast<float>(pixelWidth()),
            (ndcY + 1) * 0.5f * static_cast<float>(pixelHeight()), depth};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    const Transform& t = transform();
    float halfHeight = std::tan(ClampedFov() * std::numbers::pi_v<float> / 360.0f);
    float ndcX = s.x / static_cast<float>(pixelWidth()) * 2 - 1;
    float ndcY = s.y / static_cast<float>(pixelHeight()) * 2 - 1;
    // Multiplying by s.z undoes the perspective division, so at a z of 0 every pixel gives the
    // camera's own position.
    Vector3 local{ndcX * halfHeight * aspect() * s.z, ndcY * halfHeight * s.z, s.z};
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    // The caller's z is ignored: two depths one unit apart on the same pixel give the ray its
    // start and direction.
    Vector3 nearPoint = ScreenToWorldPoint({s.x, s.y, std::max(1e-4f, nearClipPlane)});
    Vector3 farPoint = ScreenToWorldPoint({s.x, s.y, std::max(1e-4f, nearClipPlane) + 1});
    return Ray(nearPoint, farPoint - nearPoint);
}

} // namespace spanfall
