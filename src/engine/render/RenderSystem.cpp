/*
 * Gathers what the scene shows into one RenderFrame per render and drives the backend through it.
 * OnRender runs Collect, which reads camera, light, renderers and particles and calls FitShadow
 * last, then Submit, the overlays between BeginOverlays and EndFrame, and finally the counters.
 * The frame and the matrix cache are members reused from render to render, so Collect must reset
 * them first. Installing a renderer also points the screen capture hook at it, and the hook has to
 * follow the renderer that survives.
 */
#include "engine/render/RenderSystem.h"

#include "engine/platform/Log.h"
#include "engine/platform/ScreenCaptureService.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace spanfall {

namespace {

// FitShadow derives its snapping step from this, so the snapping only lines up with a shadow map
// of this edge length.
constexpr float SHADOW_MAP_TEXELS = 2048;
// Casters up to this far behind the covered view (towards the light) still cast into it.
constexpr float SHADOW_CASTER_REACH = 100;

// Negates z, for going between a space that looks along +z and one that looks along -z.
Matrix4x4 FlipZ() {
    Matrix4x4 m;
    m.m[2][2] = -1;
    return m;
}

} // namespace

RenderSystem::RenderSystem() {
    // The hook holds a bare `this`, so it must not outlive the renderer; the destructor clears it.
    ScreenCaptureService::Install([this](const std::string& path) { return Capture(path); });
}

RenderSystem::~RenderSystem() {
    ScreenCaptureService::Install(nullptr);
}

RenderSystem& RenderSystem::Install(std::unique_ptr<RenderSystem> renderer) {
    Runtime& rt = Runtime::Current();
    if (RenderSystem* existing = rt.FindSystem<RenderSystem>()) {
        Log::Warning("RenderSystem: a renderer is already installed; the new one is dropped");
        // The dropped renderer took over the capture hook in its constructor; give it back.
        renderer.reset();
        // Has to come after reset(): the destructor clears the hook whoever it belongs to, and
        // would wipe this one as well.
        ScreenCaptureService::Install(
            [existing](const std::string& path) { return existing->Capture(path); });
        return *existing;
    }
    return rt.InstallSystem<RenderSystem>(std::move(renderer));
}

RenderSystem* RenderSystem::Current() {
    return Runtime::Exists() ? Runtime::Current().FindSystem<RenderSystem>() : nullptr;
}

// Null and repeated pointers are ignored, so an overlay is drawn once per frame however often it
// is added. The list does not own them.
void RenderSystem::AddOverlay(RenderOverlay* overlay) {
    if (overlay && std::find(overlays.begin(), overlays.end(), overlay) == overlays.end())
        overlays.push_back(overlay);
}

void RenderSystem::RemoveOverlay(RenderOverlay* overlay) {
    std::erase(overlays, overlay);
}

// Finds the matrix to draw a transform with, computing it at most once per frame. The override is
// asked first, then the provider; a pose from either stands for the whole parent chain, with only
// the scale taken from the transform. Otherwise the local pose is placed under the parent's
// matrix, found the same way, so children of an interpolated body move with it. The returned
// reference lasts until Collect clears the cache.
const Matrix4x4& RenderSystem::WorldMatrix(const Transform& t, float interpolation) {
    auto found = worldCache.find(&t);
    if (found != worldCache.end())
        return found->second;
    Matrix4x4 m;
    Vector3 p;
    Quaternion q;
    if ((poseOverride && poseOverride(t.gameObject(), interpolation, p, q)) ||
        (poseProvider && poseProvider(t.gameObject(), interpolation, p, q)))
        m = Matrix4x4::TRS(p, q, t.lossyScale());
    else if (t.parent())
        m = WorldMatrix(*t.parent(), interpolation) *
            Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    else
        m = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return worldCache.emplace(&t, m).first->second;
}

void RenderSystem::Collect(float interpolation) {
    frame.width = Screen::width();
    frame.height = Screen::height();
    frame.opaque.clear();
    frame.transparent.clear();
    frame.particles.clear();
    // Transforms move between renders, and a freed one's address may be reused, so no matrix may
    // be carried over.
    worldCache.clear();

    Camera* camera = Camera::main();
    Vector3 camForward{0, 0, 1};
    if (camera) {
        const Transform& ct = camera->transform();
        frame.view = camera->worldToCameraMatrix();
        frame.projection = camera->projectionMatrix();
        frame.cameraPosition = ct.position();
        camForward = ct.forward();
        frame.cameraRight = ct.right();
        frame.cameraUp = ct.up();
        frame.drawSky = camera->clearFlags == Camera::ClearFlags::Skybox;
        frame.clearColor = camera->backgroundColor;
    } else {
        // No camera: look at the origin from the front, so a scene still shows something.
        frame.cameraPosition = {0, 1, -10};
        frame.view = FlipZ() * Matrix4x4::TRS(frame.cameraPosition, {}, Vector3::One()).Inverse();
        frame.projection = Matrix4x4::Perspective(
            60, static_cast<float>(frame.width) / static_cast<float>(frame.height), 0.3f, 1000);
        frame.cameraRight = {1, 0, 0};
        frame.cameraUp = {0, 1, 0};
        frame.drawSky = true;
        frame.clearColor = settings.skyHorizon;
    }
    frame.viewProjection = frame.projection * frame.view;
    frame.inverseViewProjection = frame.viewProjection.Inverse();
    frame.skyTop = settings.skyTop;
    frame.skyHorizon = settings.skyHorizon;
    frame.skyGround = settings.skyGround;
    frame.ambientSky = settings.ambientSky;
    frame.ambientGround = settings.ambientGround;

    Light* light = Light::main();
    if (light) {
        frame.lightDirection = light->transform().forward().Normalized();
        frame.lightColor = light->color;
        // A NaN or infinite intensity counts as 1 and a negative one as 0.
        frame.lightIntensity = std::isfinite(light->intensity) ? std::max(0.0f, light->intensity) : 1.0f;
        frame.shadows = light->shadows;
        frame.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    } else {
        frame.lightDirection = Vector3{0.35f, -0.8f, 0.5f}.Normalized();
        frame.lightColor = Color::White();
        frame.lightIntensity = 1;
        frame.shadows = true;
        frame.shadowStrength = 0.8f;
    }
    // The quality level can only switch shadows off; a light that casts none stays that way.
    frame.shadows = frame.shadows && QualitySettings::shadows();
    // A zero vector would leave FitShadow without an axis to aim the light along.
    if (frame.lightDirection.SqrMagnitude() == 0)
        frame.lightDirection = {0, -1, 0};

    int casters = 0;
    for (MeshRenderer* r : MeshRenderer::Active()) {
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh || !filter->mesh->IsDrawable())
            continue;
        DrawItem item;
        item.mesh = filter->mesh.get();
        item.material = r->sharedMaterial().get();
        item.model = WorldMatrix(r->transform(), interpolation);
        item.castShadows = r->castShadows;
        item.receiveShadows = r->receiveShadows;
        // m[3] is the translation column, so the depth is that of the object's origin, not of its
        // nearest surface.
        Vector3 at{item.model.m[3][0], item.model.m[3][1], item.model.m[3][2]};
        item.viewDepth = Vector3::Dot(at - frame.cameraPosition, camForward);
        if (item.castShadows && !item.material->transparent())
            ++casters;
        (item.material->transparent() ? frame.transparent : frame.opaque).push_back(item);
    }
    // Farthest first, so that nearer surfaces blend over those behind them: depths 5 and 12 are
    // drawn as 12, 5. Items of equal depth come in no fixed order.
    std::sort(frame.transparent.begin(), frame.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
    frame.shadowCasters = frame.shadows ? casters : 0;

    for (ParticleEffect* effect : ParticleEffect::Active())
        for (const ParticleEffect::Particle& p : effect->particles())
            frame.particles.push_back({p.position, effect->settings.size, effect->ColorOf(p)});

    // Needs the view and light direction set above. Without shadows, `lightViewProjection` keeps
    // its value from an earlier frame and must not be used.
    if (frame.shadows)
        FitShadow();
}

// Covers the view out to the shadow distance with a square, texel-snapped light frustum so
// shadow edges do not crawl as the camera pans.
void RenderSystem::FitShadow() {
    float farDistance = std::max(1.0f, settings.shadowDistance);
    float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    float fov = 60;
    float nearDistance = 0.3f;
    if (Camera* camera = Camera::main()) {
        fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
        nearDistance = std::max(1e-3f, camera->nearClipPlane);
        // The camera's far plane can shorten the range but not extend it: with a shadow distance
        // of 60, a far plane at 1000 gives 60 and one at 20 gives 20.
        farDistance = std::min(farDistance, std::max(nearDistance * 2, camera->farClipPlane));
    }
    // The inverse takes the corners of the clip cube, -1 to 1 on each axis, back to the eight
    // world-space corners of the covered view.
    Matrix4x4 slice = (Matrix4x4::Perspective(fov, aspect, nearDistance, farDistance) * frame.view).Inverse();
    Vector3 corners[8];
    Vector3 centre;
    int n = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                corners[n] = slice.MultiplyPoint({x, y, z});
                centre += corners[n++];
            }
    centre = centre / 8.0f;
    float radius = 0;
    for (const Vector3& c : corners)
        radius = std::max(radius, Vector3::Distance(c, centre));
    // A sphere around the corners keeps its size when the camera turns, and rounding up hides
    // small float differences, so the texel size stays steady from frame to frame.
    radius = std::ceil(radius);

    // Within about 8 degrees of vertical, world up is nearly parallel to the light and gives no
    // stable rotation, so forward takes its place.
    Vector3 up = std::fabs(frame.lightDirection.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
    Quaternion lightRotation = Quaternion::LookRotation(frame.lightDirection, up);
    Matrix4x4 worldToLight = Matrix4x4::TRS({}, lightRotation, Vector3::One()).Inverse();
    Vector3 c = worldToLight.MultiplyPoint(centre);
    // A radius of 64 makes a texel 128 / 2048 = 0.0625 units wide, and a centre at x = 10.1 snaps
    // down to 10.0625. The centre thus moves in whole texels only.
    float texel = 2 * radius / SHADOW_MAP_TEXELS;
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The near side is pulled back towards the light by the caster reach, while the far side ends
    // with the sphere.
    Matrix4x4 ortho = Matrix4x4::Orthographic(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                              c.z - radius - SHADOW_CASTER_REACH, c.z + radius);
    frame.lightViewProjection = ortho * FlipZ() * worldToLight;
}

void RenderSystem::OnRender(float interpolation) {
    Collect(interpolation);
    Submit(frame);
    BeginOverlays();
    // Indexing with a fresh size check lets an overlay add another one while it draws, which could
    // invalidate iterators.
    for (size_t i = 0; i < overlays.size(); ++i)
        overlays[i]->DrawOverlay(frame.width, frame.height, hasGpu());
    EndFrame();
    // Updated after the overlays, so an overlay that reads stats() while drawing sees the previous
    // frame's numbers. Only `frames` accumulates; the rest describe this render.
    ++counters.frames;
    counters.drawItems = static_cast<int>(frame.opaque.size() + frame.transparent.size());
    counters.shadowCasters = frame.shadowCasters;
    counters.transparentItems = static_cast<int>(frame.transparent.size());
    counters.particles = static_cast<int>(frame.particles.size());
    counters.overlays = static_cast<int>(overlays.size());
}

} // namespace spanfall
