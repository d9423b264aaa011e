#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace spanfall {

/// Holds the mesh that the object's MeshRenderer draws. Meshes are shared: two filters may
/// hold the same mesh, and rebuilding it changes both.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> shape) : mesh(std::move(shape)) {}
    std::shared_ptr<Mesh> mesh;
};

} // namespace spanfall
