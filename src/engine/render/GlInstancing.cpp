/*
 * Packs every draw item into a fixed run of floats, uploads them all to one buffer and draws
 * neighbours that match with a single call. Prepare fills the buffer and returns the batches; Draw
 * then points the mesh's vertex array at one batch's part of it. Both the batches and the buffer
 * are overwritten by the next Prepare, so a pass has to draw all its batches before another is
 * prepared.
 */
#include "engine/render/GlInstancing.h"

#include "engine/render/GlApi.h"
namespace spanfall {

namespace {

// Per instance: model (16), normal matrix (9), colour (4), texture scale and offset (4),
// flags (receives shadows, unlit).
constexpr int FLOATS_PER_INSTANCE = 35;
constexpr GLsizei STRIDE = FLOATS_PER_INSTANCE * sizeof(float);

// The inverse transpose of the model's upper 3x3, so normals stay perpendicular under the
// non-uniform scale of stretched beams.
void AppendNormalMatrix(const Matrix4x4& model, std::vector<float>& out) {
    Matrix4x4 inv = model.Inverse();
    // Swapping the indices while reading the inverse does the transposing.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.push_back(inv.m[r][c]);
}

} // namespace

GlInstancing::GlInstancing() {
    glGenBuffers(1, &vbo);
}

GlInstancing::~GlInstancing() {
    Release();
}

void GlInstancing::Release() {
    if (vbo)
        glDeleteBuffers(1, &vbo);
    // With the name at 0, the destructor's call after an explicit Release does nothing.
    vbo = 0;
}

const std::vector<GlInstancing::Batch>& GlInstancing::Prepare(const std::vector<DrawItem>& items,
                                                              const std::vector<int>& order, bool meshOnly,
                                                              bool receiveShadows) {
    data.clear();
    batches.clear();
    for (int index : order) {
        const DrawItem& item = items[static_cast<size_t>(index)];
        const Material& m = *item.material;
        const Texture* texture = meshOnly ? nullptr : m.mainTexture.get();
        // The index of the instance about to be added: 70 floats already stored make it instance
        // 2.
        int at = static_cast<int>(data.size() / FLOATS_PER_INSTANCE);
        // Looks at the last batch alone, so meshes A, A, B, A give three batches; callers sort
        // first where the order is free.
        if (batches.empty() || batches.back().mesh != item.mesh || batches.back().texture != texture)
            batches.push_back({item.mesh, texture, at, 0});
        ++batches.back().count;
        data.insert(data.end(), item.model.Data(), item.model.Data() + 16);
        AppendNormalMatrix(item.model, data);
        Vector2 s = m.mainTextureScale(), o = m.mainTextureOffset();
        data.insert(data.end(), {m.color.r, m.color.g, m.color.b, m.color.a, s.x, s.y, o.x, o.y,
                                 receiveShadows && item.receiveShadows ? 1.0f : 0.0f, m.unlit ? 1.0f : 0.0f});
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    size_t bytes = data.size() * sizeof(float);
    // Storage grows to twice the need, so a slowly growing scene does not reallocate each time: 10
    // items take 1400 bytes and reserve 2800.
    if (bytes > capacityBytes) {
        capacityBytes = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
    return batches;
}

void GlInstancing::Draw(const Batch& batch, unsigned meshVao, int indexCount) {
    glBindVertexArray(meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    auto attribute = [&](GLuint location, GLint size, int floatOffset) {
        // The batch's start goes into the attribute offsets, as the draw call below takes no first
        // instance. For first = 2, the colour at float 25 begins at byte (2 * 35 + 25) * 4 = 380.
        size_t offset =
            (static_cast<size_t>(batch.first) * FLOATS_PER_INSTANCE + static_cast<size_t>(floatOffset)) *
            sizeof(float);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, STRIDE, reinterpret_cast<void*>(offset));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    };
    // A matrix attribute takes one location per column: the model uses 3 to 6 and the normal
    // matrix 7 to 9.
    for (GLuint column = 0; column < 4; ++column)
        attribute(3 + column, 4, static_cast<int>(column) * 4);
    for (GLuint column = 0; column < 3; ++column)
        attribute(7 + column, 3, 16 + static_cast<int>(column) * 3);
    attribute(10, 4, 25);
    attribute(11, 4, 29);
    attribute(12, 2, 33);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
}

} // namespace spanfall
