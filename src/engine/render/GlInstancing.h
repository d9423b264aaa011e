#pragma once

#include "engine/render/RenderFrame.h"

#include <vector>

namespace spanfall {

/// Draws the items that share a mesh and a texture with one instanced call: every item's
/// model matrix, normal matrix, colour, texture scale and offset and flags go into one
/// buffer of per-instance attributes (locations 3 to 12 of the programs). Needs the GL
/// context current; Release before it goes away.
class GlInstancing {
public:
    struct Batch {
        const Mesh* mesh = nullptr;
        const Texture* texture = nullptr;
        int first = 0, count = 0;
    };

    GlInstancing();
    ~GlInstancing();
    GlInstancing(const GlInstancing&) = delete;
    GlInstancing& operator=(const GlInstancing&) = delete;

    /// Uploads `items` in `order` and groups neighbours with the same mesh (and texture,
    /// unless `meshOnly`, as for the shadow pass) into batches. `receiveShadows` false
    /// turns shadow lookups off for every item.
    const std::vector<Batch>& Prepare(const std::vector<DrawItem>& items, const std::vector<int>& order,
                                      bool meshOnly, bool receiveShadows);
    /// Draws one batch with the mesh's vertex array bound.
    void Draw(const Batch& batch, unsigned meshVao, int indexCount);
    void Release();

private:
    unsigned vbo = 0;
    size_t capacityBytes = 0;
    std::vector<float> data;
    std::vector<Batch> batches;
};

} // namespace spanfall
