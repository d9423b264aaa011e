/*
 * Keeps one set of GL objects per mesh or texture in two maps keyed by the CPU object's address.
 * Upload and Bind create the objects on first use, resend the data when the stored revision
 * differs from the source's, and stamp the entry with the current frame number. Evict compares
 * those stamps with the frame counter that BeginFrame advances, so its ages are only right if
 * BeginFrame runs once per frame. Release drops everything while the context is still current.
 */
#include "engine/render/GlResourceCache.h"

#include "engine/render/GlApi.h"
namespace spanfall {

GlResourceCache::GlResourceCache() : white(Texture::Builtin("white")) {}

const GlResourceCache::GpuMesh& GlResourceCache::Upload(const Mesh& mesh) {
    // Inserts a zeroed entry for a mesh not seen before. References into an unordered_map survive
    // rehashing, so the returned one holds until Evict or Release erases the entry.
    GpuMesh& gpu = meshes[&mesh];
    // Stamped before the early return; otherwise a mesh that is drawn every frame but never
    // changes would age and be evicted.
    gpu.lastUsed = frameNumber;
    if (gpu.vao && gpu.revision == mesh.revision())
        return gpu;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        // Eight floats make 32 bytes a vertex: position at byte 0, normal at 12, uv at 24. The
        // interleaving loop below must write them in this order.
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    } else {
        // The vertex array remembers its element buffer but not the current GL_ARRAY_BUFFER, so
        // only the vertex buffer has to be bound again.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    std::vector<float> interleaved;
    interleaved.reserve(mesh.vertices().size() * 8);
    for (size_t i = 0; i < mesh.vertices().size(); ++i) {
        Vector3 p = mesh.vertices()[i], n = mesh.normals()[i];
        Vector2 uv = mesh.uv()[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    std::vector<GLuint> indices(mesh.triangles().begin(), mesh.triangles().end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later element buffer binding elsewhere cannot replace the one recorded in
    // this vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(indices.size());
    gpu.revision = mesh.revision();
    return gpu;
}

unsigned GlResourceCache::Bind(const Texture* texture) {
    if (!texture)
        texture = white.get();
    GpuTexture& gpu = textures[texture];
    gpu.lastUsed = frameNumber;
    if (!gpu.id) {
        glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } else {
        glBindTexture(GL_TEXTURE_2D, gpu.id);
    }
    if (gpu.revision != texture->revision()) {
        // Rows are read as tightly packed, whatever alignment was set on the context before.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        gpu.revision = texture->revision();
    }
    return gpu.id;
}

void GlResourceCache::Evict(uint64_t unusedFrames) {
    // Checked now and then: a sweep every frame would cost more than it frees.
    if (frameNumber % 60 != 0)
        return;
    std::erase_if(meshes, [&](auto& entry) {
        // With unusedFrames 120 at frame 600, a mesh last used at frame 480 has age 120 and goes;
        // one used at 481 stays.
        if (frameNumber - entry.second.lastUsed < unusedFrames)
            return false;
        DeleteMesh(entry.second);
        return true;
    });
    std::erase_if(textures, [&](auto& entry) {
        // The white fallback stays however long it goes unused.
        if (entry.first == white.get() || frameNumber - entry.second.lastUsed < unusedFrames)
            return false;
        glDeleteTextures(1, &entry.second.id);
        return true;
    });
}

void GlResourceCache::Release() {
    for (auto& [mesh, gpu] : meshes)
        DeleteMesh(gpu);
    for (auto& [texture, gpu] : textures)
        glDeleteTextures(1, &gpu.id);
    // Emptied so that no deleted GL name is left behind; a later Upload or Bind starts from a
    // fresh entry.
    meshes.clear();
    textures.clear();
}

void GlResourceCache::DeleteMesh(const GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ebo);
}

} // namespace spanfall
