#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace spanfall {

/// One mesh to draw this frame. The pointers are valid until the frame's render ends.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 model;
    bool castShadows = true;
    bool receiveShadows = true;
    float viewDepth = 0; ///< distance in front of the camera, for sorting see-through items
};

struct ParticleQuad {
    Vector3 position;
    float size = 0.1f;
    Color color;
};

/// Everything the frame draws, collected from the scene by the RenderSystem's bookkeeping;
/// a backend only turns it into pixels.
struct RenderFrame {
    int width = 0, height = 0;
    Matrix4x4 view, projection, viewProjection, inverseViewProjection;
    Vector3 cameraPosition;
    Vector3 cameraRight{1, 0, 0}, cameraUp{0, 1, 0};

    Vector3 lightDirection{0, -1, 0}; ///< the way the light travels
    Color lightColor;
    float lightIntensity = 1;
    bool shadows = false;
    float shadowStrength = 0.8f;
    Matrix4x4 lightViewProjection;

    bool drawSky = true;
    Color clearColor;
    Color skyTop, skyHorizon, skyGround;
    Color ambientSky, ambientGround;

    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent; ///< back to front
    std::vector<ParticleQuad> particles;
    int shadowCasters = 0;
};

} // namespace spanfall
