#pragma once

#include "engine/render/GlInstancing.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlResourceCache.h"
#include "engine/render/RenderSystem.h"

#include <memory>

namespace spanfall {

/// The OpenGL 3.3 core renderer. Each frame: the shadow map from the light, then the sky,
/// opaque meshes, see-through meshes back to front and particles into an offscreen frame,
/// then the overlays into the same frame, which is finally copied to the window. Keeping
/// the frame offscreen is what lets a capture read the last drawn frame at any moment.
///
/// Edges are smoothed with multisampling as QualitySettings asks, where the context offers it.
///
/// Needs the window's GL context current on the calling thread for its whole life; the
/// windowed loop presents (swaps) after each frame. When the window's context is released
/// (GpuContext::Release) the renderer frees its GL objects and goes on without a GPU.
class GlRenderer : public RenderSystem {
public:
    /// Null, with a log line, when the context lacks what the renderer needs.
    static std::unique_ptr<GlRenderer> Create();
    ~GlRenderer() override;

    bool Capture(const std::string& path) override;
    /// False once the context was released; the renderer then only keeps the books.
    bool hasGpu() const override { return gpuLive; }
    /// The GL name of `texture`'s GPU copy, uploaded or refreshed as needed, for overlays
    /// that draw it; 0 once the context was released.
    unsigned TextureName(const Texture& texture);

protected:
    void Submit(const RenderFrame& frame) override;
    void BeginOverlays() override;
    void EndFrame() override;

private:
    GlRenderer();
    bool Ready() const;
    void EnsureFrameTarget(int width, int height);
    void DeleteFrameTarget();
    unsigned FinishedFrame() const { return resolveFbo ? resolveFbo : frameFbo; }
    void DrawShadows(const RenderFrame& frame);
    void DrawSky(const RenderFrame& frame);
    void DrawMeshes(const RenderFrame& frame, const std::vector<DrawItem>& items, bool sortable);
    static void SortByMesh(const std::vector<DrawItem>& items, std::vector<int>& indices);
    void DrawParticles(const RenderFrame& frame);
    void ReleaseGpu();

    std::unique_ptr<GlProgram> lit, depth, sky, particle;
    unsigned emptyVao = 0;
    unsigned shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 2048;
    // The frame is drawn multisampled into frameFbo, then resolved into resolveFbo (when
    // multisampling is on), which captures read and which is copied to the window.
    unsigned frameFbo = 0, frameColor = 0, frameDepth = 0;
    unsigned resolveFbo = 0, resolveColor = 0;
    int samples = 1;
    int maxSamples = 1;
    int frameWidth = 0, frameHeight = 0;
    unsigned particleVao = 0, particleVbo = 0;
    size_t particleCapacity = 0;
    GlResourceCache resources;
    std::unique_ptr<GlInstancing> instancing;
    std::vector<int> order;
    bool drewFrame = false;
    bool gpuLive = true;
    int releaseHook = 0;
};

} // namespace spanfall
