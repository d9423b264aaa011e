#pragma once

#include "engine/math/Quaternion.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/EngineSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace spanfall {

class SceneObject;
class Transform;

/// Something drawn on top of the 3D scene every frame (the UI). `hasGpu` says whether an
/// OpenGL context is current; without one the overlay does its bookkeeping only.
struct RenderOverlay {
    virtual ~RenderOverlay() = default;
    virtual void DrawOverlay(int pixelWidth, int pixelHeight, bool hasGpu) = 0;
};

/// Colours of the sky backdrop and the ambient light.
struct RenderSettings {
    Color skyTop{0.28f, 0.52f, 0.86f, 1};
    Color skyHorizon{0.78f, 0.87f, 0.96f, 1};
    Color skyGround{0.55f, 0.60f, 0.62f, 1};
    Color ambientSky{0.50f, 0.53f, 0.60f, 1};
    Color ambientGround{0.32f, 0.30f, 0.27f, 1};
    /// Shadows cover the view out to this distance from the camera.
    float shadowDistance = 60;
};

struct RenderStats {
    uint64_t frames = 0;
    int drawItems = 0;
    int shadowCasters = 0;
    int transparentItems = 0;
    int particles = 0;
    int overlays = 0;
};

/// The renderer as the frame loop sees it: every OnRender it collects what the scene shows
/// (enabled MeshRenderers on active objects, particles, the main camera and light) into a
/// RenderFrame, hands it to the backend, then draws the overlays. Two backends: the OpenGL
/// one and a null one for headless runs that does the same bookkeeping without a GPU.
/// Install one per engine with Install; find it with FindSystem<RenderSystem>().
class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    /// Installs `renderer` as the running engine's RenderSystem.
    static RenderSystem& Install(std::unique_ptr<RenderSystem> renderer);
    /// The running engine's renderer, or null.
    static RenderSystem* Current();

    /// Asks where a scene object stands at this render, `interpolation` of the way from the
    /// last fixed step to the next; returns false to use the Transform's pose. Physics plugs
    /// in its interpolated bodies here.
    using PoseProvider = std::function<bool(const SceneObject&, float interpolation, Vector3& outPosition,
                                            Quaternion& outRotation)>;
    void SetPoseProvider(PoseProvider provider) { poseProvider = std::move(provider); }
    /// Poses asked before the provider's while set (a replay of recorded motion drawn over a
    /// live world); an empty function removes it. The scene itself is left untouched.
    void SetPoseOverride(PoseProvider override) { poseOverride = std::move(override); }

    /// Overlays draw in the order added; an overlay must be removed before it dies.
    void AddOverlay(RenderOverlay* overlay);
    void RemoveOverlay(RenderOverlay* overlay);

    /// Writes the last drawn frame to a PNG file; false (with a log line) when it cannot.
    virtual bool Capture(const std::string& path) = 0;
    virtual bool hasGpu() const = 0;

    RenderSettings settings;
    const RenderStats& stats() const { return counters; }
    const RenderFrame& lastFrame() const { return frame; }

    void OnRender(float interpolation) final;

protected:
    /// Draws the collected frame.
    virtual void Submit(const RenderFrame& frame) = 0;
    /// Called around the overlays: the GL backend binds its frame and presents it after.
    virtual void BeginOverlays() {}
    virtual void EndFrame() {}

private:
    void Collect(float interpolation);
    const Matrix4x4& WorldMatrix(const Transform& t, float interpolation);
    void FitShadow();

    PoseProvider poseProvider;
    PoseProvider poseOverride;
    std::vector<RenderOverlay*> overlays;
    RenderFrame frame;
    RenderStats counters;
    std::unordered_map<const Transform*, Matrix4x4> worldCache;
};

} // namespace spanfall
