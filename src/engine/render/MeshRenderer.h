#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace spanfall {

/// Draws the object's MeshFilter mesh with a material while the object is active and the
/// renderer enabled. `material()` gives this renderer its own copy on first use (so one
/// beam can change colour alone); `sharedMaterial` is the one several renderers share.
class MeshRenderer : public Component {
public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<Material> shared);
    ~MeshRenderer() override;

    Material& material();
    const std::shared_ptr<Material>& sharedMaterial() const { return materialRef; }
    void SetSharedMaterial(std::shared_ptr<Material> shared);

    bool castShadows = true;
    bool receiveShadows = true;

    void OnEnable() override;
    void OnDisable() override;

    /// Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& Active();

private:
    std::shared_ptr<Material> materialRef;
    bool ownsCopy = false;
};

/// Creates an active object with a built-in mesh and a white material, like the editor's
/// "create primitive" (no collider: physics adds its own).
SceneObject* CreatePrimitive(PrimitiveType type, const std::string& name = "", Transform* parent = nullptr);

} // namespace spanfall
