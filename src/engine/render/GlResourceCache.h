#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace spanfall {

/// The GPU copies of meshes and textures, keyed by the CPU object and refreshed whenever
/// its revision changes (a runtime mesh rebuilt in place is uploaded again before it is
/// drawn). Revisions are unique across objects, so a new mesh at a freed one's address is
/// never mistaken for it. Needs the GL context current; Release before it goes away.
class GlResourceCache {
public:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        uint64_t revision = 0;
        uint64_t lastUsed = 0;
    };

    GlResourceCache();

    void BeginFrame() { ++frameNumber; }
    /// The mesh's vertex array, uploaded or refreshed as needed.
    const GpuMesh& Upload(const Mesh& mesh);
    /// Binds the texture (white when null) to the active texture unit; returns its name.
    unsigned Bind(const Texture* texture);
    /// Frees copies not used for `unusedFrames` frames.
    void Evict(uint64_t unusedFrames);
    void Release();

private:
    struct GpuTexture {
        unsigned id = 0;
        uint64_t revision = 0;
        uint64_t lastUsed = 0;
    };
    static void DeleteMesh(const GpuMesh& gpu);

    std::shared_ptr<Texture> white;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const Texture*, GpuTexture> textures;
    uint64_t frameNumber = 0;
};

} // namespace spanfall
