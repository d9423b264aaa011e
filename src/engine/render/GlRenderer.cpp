/*
 * Draws each frame's data into an offscreen target through a chain of passes and copies the result
 * to the window. Submit makes sure the target fits, fills the shadow map and draws the scene;
 * BeginOverlays then sets up 2D state on the same target, and EndFrame resolves and copies it. The
 * passes share GL state, the order list and the instancing buffer, so each sets what it needs and
 * finishes before the next begins. Once ReleaseGpu has cleared gpuLive, the frame calls return
 * without touching GL.
 */
#include "engine/render/GlRenderer.h"

#include "engine/platform/Log.h"
#include "engine/render/GlApi.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GpuContext.h"
#include "engine/render/PngWriter.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace spanfall {

namespace {

// GPU copies of meshes and textures not drawn for this many frames are freed.
constexpr uint64_t EVICT_AFTER_FRAMES = 300;

void SetMatrix(int location, const Matrix4x4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m.Data());
}
void SetColor3(int location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}
void SetVector3(int location, Vector3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}

} // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create() {
    // Checked before construction, because the constructor already compiles shaders that declare
    // the needed GLSL version.
    int version = GlApi::Version();
    if (version < GlApi::NeededVersion()) {
        Log::Error("OpenGL " + std::to_string(GlApi::NeededVersion() / 10) + "." +
                   std::to_string(GlApi::NeededVersion() % 10) + " is needed; this context offers " +
                   std::to_string(version / 10) + "." + std::to_string(version % 10));
        return nullptr;
    }
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    // Returning here destroys the unfinished renderer, and its destructor removes the release hook
    // and frees whatever GL objects were made.
    if (!renderer->Ready())
        return nullptr;
    Log::Info(std::string("OpenGL renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
              ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return renderer;
}

GlRenderer::GlRenderer() {
    lit = std::make_unique<GlProgram>("lit", GlShaders::LIT_VERTEX, GlShaders::LIT_FRAGMENT);
    depth = std::make_unique<GlProgram>("depth", GlShaders::DEPTH_VERTEX, GlShaders::DEPTH_FRAGMENT);
    sky = std::make_unique<GlProgram>("sky", GlShaders::SKY_VERTEX, GlShaders::SKY_FRAGMENT);
    particle =
        std::make_unique<GlProgram>("particle", GlShaders::PARTICLE_VERTEX, GlShaders::PARTICLE_FRAGMENT);
    // The built-in textures are all painted now, at start-up, not on the first frame that needs one.
    Texture::Builtin("white");

    instancing = std::make_unique<GlInstancing>();
    // A core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes, as in DrawSky.
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glEnableVertexAttribArray(0);
    // Each vertex is 7 floats, three of position and four of colour: 28 bytes, with the colour
    // from byte 12. The vertex array remembers particleVbo, so DrawParticles can resize that
    // buffer without setting the attributes again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);

    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // The default minifying filter expects mipmaps, which this texture lacks. Linear filtering
    // together with the compare mode lets the GPU blend neighbouring comparisons, which softens
    // shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of a depth test instead of the depth: it passes where the
    // reference is no farther from the light than the stored value.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // glDrawBuffers, not glDrawBuffer: the one that OpenGL ES has too.
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("OpenGL: the shadow map framebuffer is incomplete");
        glDeleteFramebuffers(1, &shadowFbo);
        // A zero name makes Ready return false, so Create hands out no renderer.
        shadowFbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samplesOffered = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &samplesOffered);
    maxSamples = samplesOffered;
    // The hook captures this, so it has to be removed before the object goes; the destructor does
    // that first.
    releaseHook = GpuContext::AddReleaseHook([this] { ReleaseGpu(); });
}

bool GlRenderer::Ready() const {
    return lit->valid() && depth->valid() && sky->valid() && particle->valid() && shadowFbo != 0;
}

GlRenderer::~GlRenderer() {
    GpuContext::RemoveReleaseHook(releaseHook);
    ReleaseGpu();
}

void GlRenderer::ReleaseGpu() {
    // Runs from the release hook and again from the destructor; the flag lets the second call
    // return before it touches a context that may be gone.
    if (!gpuLive)
        return;
    gpuLive = false;
    resources.Release();
    // The instancing buffer and the programs delete their GL objects in their destructors, so they
    // are reset here, while the context is still current, and not left to the members' own
    // destruction.
    instancing.reset();
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &particleVao);
    glDeleteBuffers(1, &particleVbo);
    glDeleteTextures(1, &shadowTexture);
    glDeleteFramebuffers(1, &shadowFbo);
    DeleteFrameTarget();
    lit.reset();
    depth.reset();
    sky.reset();
    particle.reset();
}

void GlRenderer::EnsureFrameTarget(int width, int height) {
    // A request for 8 samples where the context offers 4 gives 4, and a request for 0 gives 1. The
    // inner max keeps the upper bound from falling below the lower, which std::clamp requires.
    int wanted = std::clamp(QualitySettings::antiAliasing(), 1, std::max(1, maxSamples));
    // The target is rebuilt when the size or the sample count changes, so a new quality setting
    // takes effect on the next frame.
    if (frameFbo && width == frameWidth && height == frameHeight && wanted == samples)
        return;
    DeleteFrameTarget();
    samples = wanted;
    glGenFramebuffers(1, &frameFbo);
    glGenRenderbuffers(1, &frameColor);
    glGenRenderbuffers(1, &frameDepth);
    // One sample means no multisampling, which GL takes as 0. Colour and depth must use the same
    // count, or the framebuffer is incomplete.
    int storedSamples = samples > 1 ? samples : 0;
    glBindRenderbuffer(GL_RENDERBUFFER, frameColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, frameDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameDepth);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // glReadPixels cannot read a multisampled framebuffer, so captures need a single-sample copy.
    // It has no depth, as EndFrame resolves colour alone.
    if (samples > 1) {
        glGenFramebuffers(1, &resolveFbo);
        glGenRenderbuffers(1, &resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete)
        Log::Error("OpenGL: the frame target of " + std::to_string(width) + " x " + std::to_string(height) +
                   " is incomplete");
    // The size is stored even after a failure, so the same error is not logged again every frame.
    frameWidth = width;
    frameHeight = height;
}

void GlRenderer::DeleteFrameTarget() {
    // GL ignores a delete of name 0, so this also works before the first target exists and when
    // there is no resolve buffer.
    glDeleteFramebuffers(1, &frameFbo);
    glDeleteRenderbuffers(1, &frameColor);
    glDeleteRenderbuffers(1, &frameDepth);
    glDeleteFramebuffers(1, &resolveFbo);
    glDeleteRenderbuffers(1, &resolveColor);
    // The zeros matter: EnsureFrameTarget tests frameFbo to see whether a target exists, and
    // FinishedFrame tests resolveFbo to choose what to read.
    frameFbo = frameColor = frameDepth = resolveFbo = resolveColor = 0;
}

void GlRenderer::DrawShadows(const RenderFrame& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    // Cleared before the early return, so that a frame without casters does not keep the last
    // one's shadows. The clear obeys the depth mask, which Submit has turned on.
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!frame.shadows || frame.shadowCasters == 0)
        return;
    // Both faces cast, so thin planes and open runtime meshes still throw a shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on steep slopes, so that lit surfaces do
    // not shadow themselves through rounding.
    glPolygonOffset(2.0f, 4.0f);
    depth->Use();
    SetMatrix(depth->Uniform("uLightViewProjection"), frame.lightViewProjection);
    order.clear();
    for (size_t i = 0; i < frame.opaque.size(); ++i)
        if (frame.opaque[i].castShadows)
            order.push_back(static_cast<int>(i));
    SortByMesh(frame.opaque, order);
    // Batches by mesh alone, so casters that differ just in texture share a call.
    for (const GlInstancing::Batch& batch : instancing->Prepare(frame.opaque, order, true, false)) {
        const GlResourceCache::GpuMesh& gpu = resources.Upload(*batch.mesh);
        instancing->Draw(batch, gpu.vao, gpu.indexCount);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::DrawSky(const RenderFrame& frame) {
    // The sky neither tests nor writes depth, so every mesh drawn later covers it whatever its
    // distance. Both settings are restored below for the mesh passes.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    sky->Use();
    SetMatrix(sky->Uniform("uInverseViewProjection"), frame.inverseViewProjection);
    SetColor3(sky->Uniform("uTop"), frame.skyTop);
    SetColor3(sky->Uniform("uHorizon"), frame.skyHorizon);
    SetColor3(sky->Uniform("uGround"), frame.skyGround);
    SetVector3(sky->Uniform("uLightDirection"), frame.lightDirection);
    SetColor3(sky->Uniform("uLightColor"), frame.lightColor);
    glBindVertexArray(emptyVao);
    // No attributes are supplied, so the vertex shader has to place these three vertices itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::DrawMeshes(const RenderFrame& frame, const std::vector<DrawItem>& items, bool sortable) {
    if (items.empty())
        return;
    lit->Use();
    SetMatrix(lit->Uniform("uViewProjection"), frame.viewProjection);
    SetMatrix(lit->Uniform("uLightViewProjection"), frame.lightViewProjection);
    SetVector3(lit->Uniform("uLightDirection"), frame.lightDirection);
    // Intensity is multiplied into the colour here; DrawSky passes the light's colour without it.
    float k = frame.lightIntensity;
    glUniform3f(lit->Uniform("uLightColor"), frame.lightColor.r * k, frame.lightColor.g * k,
                frame.lightColor.b * k);
    SetColor3(lit->Uniform("uAmbientSky"), frame.ambientSky);
    SetColor3(lit->Uniform("uAmbientGround"), frame.ambientGround);
    glUniform1f(lit->Uniform("uShadowStrength"), frame.shadowStrength);
    glUniform1i(lit->Uniform("uTexture"), 0);
    glUniform1i(lit->Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // Unit 0 becomes active again because uTexture reads from it; a texture bound while unit 1 was
    // active would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
    order.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = static_cast<int>(i);
    // Opaque items draw in any order, so like ones are grouped; see-through ones keep
    // their back-to-front order and only neighbours that match share a call.
    if (sortable)
        SortByMesh(items, order);
    // When DrawShadows has drawn nothing, the receive flag is 0 for every item, whatever the item
    // asks for.
    bool receive = frame.shadows && frame.shadowCasters > 0;
    for (const GlInstancing::Batch& batch : instancing->Prepare(items, order, false, receive)) {
        const GlResourceCache::GpuMesh& gpu = resources.Upload(*batch.mesh);
        resources.Bind(batch.texture);
        instancing->Draw(batch, gpu.vao, gpu.indexCount);
    }
}

void GlRenderer::SortByMesh(const std::vector<DrawItem>& items, std::vector<int>& indices) {
    // Addresses serve just to bring equal items together, so the order of the groups means
    // nothing. std::less is used because a plain < between unrelated pointers has no guaranteed
    // order. Mesh comes before texture, so the shadow pass, which ignores textures, still gets one
    // run per mesh.
    std::stable_sort(indices.begin(), indices.end(), [&](int a, int b) {
        const DrawItem& x = items[static_cast<size_t>(a)];
        const DrawItem& y = items[static_cast<size_t>(b)];
        if (x.mesh != y.mesh)
            return std::less<const Mesh*>()(x.mesh, y.mesh);
        return std::less<const Texture*>()(x.material->mainTexture.get(), y.material->mainTexture.get());
    });
}

void GlRenderer::DrawParticles(const RenderFrame& frame) {
    if (frame.particles.empty())
        return;
    std::vector<float> v;
    // Two triangles per particle: 6 vertices of 7 floats, or 42 floats each.
    v.reserve(frame.particles.size() * 6 * 7);
    for (const ParticleQuad& q : frame.particles) {
        // Half the size along the camera's right and up axes, so the quad faces the camera and is
        // q.size wide and high.
        Vector3 r = frame.cameraRight * (q.size * 0.5f), u = frame.cameraUp * (q.size * 0.5f);
        Vector3 corners[4] = {q.position - r - u, q.position - r + u, q.position + r + u, q.position + r - u};
        // The corners run bottom left, top left, top right, bottom right; the two triangles share
        // the diagonal from 0 to 2.
        for (int i : {0, 1, 2, 0, 2, 3})
            v.insert(v.end(),
                     {corners[i].x, corners[i].y, corners[i].z, q.color.r, q.color.g, q.color.b, q.color.a});
    }
    particle->Use();
    SetMatrix(particle->Uniform("uViewProjection"), frame.viewProjection);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    // This capacity counts floats, not bytes. 100 particles need 4200 and reserve 8400, so up to
    // 200 fit before the next reallocation.
    if (v.size() > particleCapacity) {
        particleCapacity = v.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity * sizeof(float)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data());
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size() / 7));
    glEnable(GL_CULL_FACE);
}

void GlRenderer::Submit(const RenderFrame& frame) {
    if (!gpuLive)
        return;
    resources.BeginFrame();
    EnsureFrameTarget(frame.width, frame.height);
    // The last frame's overlays left depth testing off and may have left other state changed, so
    // the basics are set anew. A scissor left on would also limit the clears.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    DrawShadows(frame);

    // DrawShadows leaves its own framebuffer and viewport set, even when it returns early, so both
    // are set again here.
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glViewport(0, 0, frame.width, frame.height);
    Color c = frame.drawSky ? frame.skyHorizon : frame.clearColor;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (frame.drawSky)
        DrawSky(frame);

    // Our triangles wind clockwise seen from the front.
    glEnable(GL_CULL_FACE);
    // Set every frame, because BeginOverlays switches to counter-clockwise.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    DrawMeshes(frame, frame.opaque, true);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against opaque depth but write none, so one does not
    // block another drawn after it. Particles come last and blend over the see-through meshes.
    glDepthMask(GL_FALSE);
    DrawMeshes(frame, frame.transparent, false);
    DrawParticles(frame);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    resources.Evict(EVICT_AFTER_FRAMES);
    // Capture refuses to write a file until this is set, as the target has no picture before the
    // first frame.
    drewFrame = true;
}

void GlRenderer::BeginOverlays() {
    if (!gpuLive)
        return;
    // Overlays draw into the same offscreen frame, in a plain 2D state.
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glViewport(0, 0, frameWidth, frameHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::EndFrame() {
    if (!gpuLive)
        return;
    // Blits are clipped by the scissor rectangle, so one left by an overlay would crop the picture
    // in the window.
    glDisable(GL_SCISSOR_TEST);
    // The resolve has to come before the copy: with multisampling, FinishedFrame is resolveFbo,
    // which holds the previous frame until this blit.
    if (resolveFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
        glBlitFramebuffer(0, 0, frameWidth, frameHeight, 0, 0, frameWidth, frameHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FinishedFrame());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, frameWidth, frameHeight, 0, 0, frameWidth, frameHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::Capture(const std::string& path) {
    if (!drewFrame || !gpuLive) {
        Log::Warning("ScreenCapture: nothing has been drawn yet; " + path + " not written");
        return false;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FinishedFrame());
    // Packs rows without padding to match the buffer's size. With GL's default alignment of 4, a
    // row 5 pixels wide would take 16 bytes instead of 15, and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The rows arrive bottom first, the reverse of the order in a PNG.
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return PngWriter::Write(path, frameWidth, frameHeight, 3, pixels, true);
}

unsigned GlRenderer::TextureName(const Texture& texture) {
    return gpuLive ? resources.Bind(&texture) : 0;
}

} // namespace spanfall
