/*
 * Tracks the enabled renderers in one shared list and manages whether each uses a shared material
 * or a private copy. Enabling adds a renderer to the list; disabling or destroying it takes it
 * out, so no dangling pointer is left there.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace spanfall {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> active;
    return active;
}
void Unregister(MeshRenderer* r) {
    std::erase(Registry(), r);
}
} // namespace

MeshRenderer::MeshRenderer() : materialRef(std::make_shared<Material>()) {}
MeshRenderer::MeshRenderer(std::shared_ptr<Material> shared)
    : materialRef(shared ? std::move(shared) : std::make_shared<Material>()) {}
MeshRenderer::~MeshRenderer() {
    Unregister(this);
}

// Copies the material on the first call only; later calls return the same copy. Even a caller that
// just reads cuts this renderer off from later changes to the shared material.
Material& MeshRenderer::material() {
    if (!ownsCopy) {
        materialRef = std::make_shared<Material>(*materialRef);
        ownsCopy = true;
    }
    return *materialRef;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> shared) {
    materialRef = shared ? std::move(shared) : std::make_shared<Material>();
    // Makes the next material() call copy again instead of editing the new shared material.
    ownsCopy = false;
}

void MeshRenderer::OnEnable() {
    // Guards against a second entry if enabled twice.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end())
        Registry().push_back(this);
}

void MeshRenderer::OnDisable() {
    Unregister(this);
}

const std::vector<MeshRenderer*>& MeshRenderer::Active() {
    return Registry();
}

SceneObject* CreatePrimitive(PrimitiveType type, const std::string& name, Transform* parent) {
    std::shared_ptr<Mesh> mesh = Mesh::Primitive(type);
    SceneObject* object = SceneObject::Create(name.empty() ? mesh->name : name, parent);
    object->AddComponent<MeshFilter>(mesh);
    object->AddComponent<MeshRenderer>();
    return object;
}

} // namespace spanfall
