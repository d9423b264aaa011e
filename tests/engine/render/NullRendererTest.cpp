/*
 * Runs scenes through a renderer that needs no GPU and inspects the RenderFrame it gathers. The
 * fixture installs the renderer, sets the screen size and places a camera; each test builds
 * objects, calls Frame and reads lastFrame or stats. The tests cover sorting, poses supplied from
 * outside, overlays, particles, captures, the shadow volume and quality levels. The last test has
 * no renderer at all and checks that a capture is then refused.
 */
#include "engine/render/NullRenderer.h"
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
#include "support/PngReader.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spanfall {
namespace {

// Notes each call as text such as "540x960 none", so a whole run of frames can be compared in one
// go.
struct RecordingOverlay : RenderOverlay {
    std::vector<std::string> calls;
    void DrawOverlay(int w, int h, bool gpu) override {
        calls.push_back(std::to_string(w) + "x" + std::to_string(h) + (gpu ? " gpu" : " none"));
    }
};

// A runtime with the null renderer and a camera looking at the origin from the front.
struct NullRendererTest : ::testing::Test {
    Runtime runtime;
    RenderSystem* renderer = nullptr;
    void SetUp() override {
        Screen::SetSize(540, 960);
        // Install takes over ownership; the fixture keeps only a borrowed pointer for its calls.
        renderer = &RenderSystem::Install(std::make_unique<NullRenderer>());
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->transform().SetPosition({0, 0, -10});
    }
    void TearDown() override { Screen::Reset(); }
    // The clock moves first so that Update sees this frame's time step, and drawing comes last so
    // that the frame shows what Update changed. Only active components are updated.
    void Frame(float dt = 1.0f / 60) {
        runtime.clock.BeginFrame(dt);
        runtime.scenes.ForEachScene(
            [](Scene& s) { s.ForEachActiveComponent([](Component& c) { c.Update(); }); });
        // The fixed 0.5 is the interpolation factor, which a pose provider receives as its t.
        renderer->OnRender(0.5f);
    }
    // The matrix keeps its translation in the last index group, m[3][0] to m[3][2]; reading
    // m[0][3] and so on would miss it.
    static Vector3 Translation(const Matrix4x4& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }
};

TEST_F(NullRendererTest, CollectsWhatIsVisibleAndSortsSeeThroughItemsBackToFront) {
    CreatePrimitive(PrimitiveType::Cube, "solid");
    CreatePrimitive(PrimitiveType::Cube, "hidden")->SetActive(false);
    CreatePrimitive(PrimitiveType::Sphere, "disabled")->GetComponent<MeshRenderer>()->SetEnabled(false);
    SceneObject* glassNear = CreatePrimitive(PrimitiveType::Cube, "glass near");
    // An alpha below 1 is what moves the cube from the opaque list to the transparent one.
    glassNear->GetComponent<MeshRenderer>()->material().color = {1, 1, 1, 0.5f};
    glassNear->transform().SetPosition({0, 0, -2});
    SceneObject* glassFar = CreatePrimitive(PrimitiveType::Cube, "glass far");
    glassFar->GetComponent<MeshRenderer>()->material().color = {1, 1, 1, 0.5f};
    glassFar->transform().SetPosition({0, 0, 5});
    // A renderer with no mesh to draw must be passed over without adding an item.
    SceneObject::Create("no mesh")->AddComponent<MeshRenderer>();

    Frame();
    const RenderFrame& f = renderer->lastFrame();
    // Of the six objects only "solid" is left here: two are glass, one is inactive, one has its
    // renderer disabled and one has no mesh.
    EXPECT_EQ(f.opaque.size(), 1u);
    ASSERT_EQ(f.transparent.size(), 2u);
    // Seen from z = -10 the far cube is 15 away and the near one 8. Blending needs the far one
    // first, although it was created second.
    EXPECT_EQ(Translation(f.transparent[0].model).z, 5) << "the far one is drawn first";
    // Only the solid cube casts a shadow; the glass cubes are not counted.
    EXPECT_EQ(f.shadowCasters, 1);
    EXPECT_EQ(renderer->stats().frames, 1u);
}

TEST_F(NullRendererTest, PoseProviderOverridesTheTransformAndChildrenFollow) {
    SceneObject* body = CreatePrimitive(PrimitiveType::Cube, "body");
    SceneObject* child = CreatePrimitive(PrimitiveType::Cube, "child", &body->transform());
    child->transform().SetLocalPosition({0, 1, 0});
    body->transform().SetPosition({5, 0, 0});
    float seenInterpolation = -1;
    renderer->SetPoseProvider([&](const SceneObject& o, float t, Vector3& p, Quaternion& q) {
        // False means the provider has no pose for this object, so the child keeps its own offset
        // from its parent.
        if (&o != body)
            return false;
        seenInterpolation = t;
        p = {1, 2, 3};
        q = Quaternion::Identity();
        return true;
    });
    Frame();
    const RenderFrame& f = renderer->lastFrame();
    ASSERT_EQ(f.opaque.size(), 2u);
    EXPECT_EQ(Translation(f.opaque[0].model), (Vector3{1, 2, 3}));
    // The child's offset (0, 1, 0) is added to the drawn pose (1, 2, 3); from the body's real
    // position it would be at (5, 1, 0).
    EXPECT_EQ(Translation(f.opaque[1].model), (Vector3{1, 3, 3}))
        << "a child rides on its parent's drawn pose";
    EXPECT_EQ(seenInterpolation, 0.5f);
    EXPECT_EQ(body->transform().position(), (Vector3{5, 0, 0})) << "drawing never moves the object";
}

TEST_F(NullRendererTest, OverlaysDrawAfterTheSceneEveryFrameWithoutGpu) {
    RecordingOverlay first, second;
    renderer->AddOverlay(&first);
    renderer->AddOverlay(&second);
    // Adding the same overlay again must not make it draw twice: the list below holds one call of
    // it per frame.
    renderer->AddOverlay(&first);
    Frame();
    // The size is looked up anew for each frame, so overlays see the change at once.
    Screen::SetSize(600, 800);
    Frame();
    renderer->RemoveOverlay(&second);
    Frame();
    EXPECT_EQ(first.calls, (std::vector<std::string>{"540x960 none", "600x800 none", "600x800 none"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"540x960 none", "600x800 none"}));
}

TEST_F(NullRendererTest, ParticleBurstStaysNearItsOriginThenDeactivatesItsObject) {
    SceneObject* sparks = SceneObject::Create("sparks");
    sparks->transform().SetPosition({2, 0, 0});
    ParticleSettings s;
    s.count = 30;
    s.emissionRadius = 0.5f;
    // With no speed and no gravity the particles stay where they were emitted, so the radius alone
    // limits their distance from the object.
    s.speedMin = s.speedMax = 0;
    s.gravity = {};
    s.lifetimeSeconds = 0.5f;
    auto* effect = sparks->AddComponent<ParticleEffect>(s);
    Frame();
    ASSERT_EQ(renderer->lastFrame().particles.size(), 30u);
    for (const ParticleQuad& q : renderer->lastFrame().particles)
        EXPECT_LE(Vector3::Distance(q.position, {2, 0, 0}), 0.5f + 1e-4f);
    // A lifetime of 0.5 seconds is 30 frames at 60 per second. The limit of 40 leaves some room
    // and still ends the loop if the effect never finishes.
    for (int i = 0; i < 40 && sparks->activeSelf(); ++i)
        Frame();
    EXPECT_FALSE(sparks->activeSelf());
    EXPECT_FALSE(effect->isPlaying());
    Frame();
    EXPECT_TRUE(renderer->lastFrame().particles.empty());
    sparks->SetActive(true);
    // Checked before another Frame or Play, so activating the object has to start the burst by
    // itself.
    EXPECT_EQ(effect->particles().size(), 30u) << "a pooled effect bursts again when reused";

    LogCapture log;
    effect->settings.emissionRadius = NAN;
    effect->settings.gravity = {0, INFINITY, 0};
    // The burst started by SetActive used the good settings, so the effect is played again with
    // the bad ones in place.
    effect->Play();
    Frame();
    EXPECT_TRUE(log.Contains("non-finite"));
    for (const ParticleQuad& q : renderer->lastFrame().particles)
        ASSERT_TRUE(q.position.IsFinite()) << "bad settings never reach the screen";
}

TEST_F(NullRendererTest, CaptureWritesTheFrameSizeInTheClearColour) {
    test::TempDir dir;
    // A solid colour and no objects make each pixel predictable: {1, 0, 0, 1} has to come out as
    // 255, 0, 0.
    Camera::main()->clearFlags = Camera::ClearFlags::SolidColor;
    Camera::main()->backgroundColor = {1, 0, 0, 1};
    Screen::SetSize(64, 48);
    Frame();
    std::string path = dir.path + "/shot_64_48.png";
    ASSERT_TRUE(ScreenCaptureService::Capture(path)) << "the renderer serves the platform's capture";
    test::PngImage png = test::ReadPng(path);
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.width, 64);
    EXPECT_EQ(png.height, 48);
    EXPECT_EQ(png.At(10, 10), (std::vector<int>{255, 0, 0}));
    // A path whose folder does not exist must be reported as a failure to the caller.
    EXPECT_FALSE(ScreenCaptureService::Capture(dir.path + "/missing/folder/x.png"));
}

TEST_F(NullRendererTest, ShadowFrustumCoversTheNearViewAndCastersTowardsTheLight) {
    Camera* camera = Camera::main();
    camera->transform().SetPosition({4, 6, -12});
    camera->transform().SetEulerAngles({25, -20, 0});
    SceneObject* sun = SceneObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform().SetEulerAngles({50, 30, 0});
    CreatePrimitive(PrimitiveType::Cube, "caster");
    Frame();
    const RenderFrame& f = renderer->lastFrame();
    ASSERT_TRUE(f.shadows);
    // The light's matrix maps the volume it covers to -1 to 1 on each axis, so one coordinate
    // beyond 1 puts the point outside the shadow map.
    auto inside = [&](Vector3 p) {
        Vector3 ndc = f.lightViewProjection.MultiplyPoint(p);
        return std::fabs(ndc.x) <= 1 && std::fabs(ndc.y) <= 1 && std::fabs(ndc.z) <= 1;
    };
    // Points the camera sees, out to the shadow distance, lie in the shadow map...
    for (float distance : {1.0f, 10.0f, 30.0f, renderer->settings.shadowDistance * 0.95f})
        for (Vector2 s : {Vector2{5, 5}, Vector2{270, 480}, Vector2{535, 955}}) {
            // The pixels are two opposite corners, 5 in from the edge, and the centre; the third
            // coordinate is the depth. Going 40 units against the light's forward then leads
            // towards the light.
            Vector3 p = camera->ScreenToWorldPoint({s.x, s.y, distance});
            EXPECT_TRUE(inside(p)) << "distance " << distance << " at " << s.x << "," << s.y;
            // ... and so does whatever stands between them and the light, up to a tall tower.
            EXPECT_TRUE(inside(p - sun->transform().forward() * 40)) << "caster above " << distance;
        }
    // At three times the shadow distance, on the centre line, a point has to fall outside.
    Vector3 far = camera->ScreenToWorldPoint({270, 480, renderer->settings.shadowDistance * 3});
    EXPECT_FALSE(inside(far)) << "the map is spent on the near view, not the whole world";
}

TEST_F(NullRendererTest, LowQualityTurnsShadowsOff) {
    CreatePrimitive(PrimitiveType::Cube, "caster");
    struct Case {
        int level;
        bool shadows;
        int samples;
    };
    LogCapture log;
    // Level 7 does not exist: it is logged, and HIGH is in force afterwards with its shadows and
    // four samples.
    for (Case c : {Case{QualitySettings::LOW, false, 1}, Case{QualitySettings::MEDIUM, true, 1},
                   Case{QualitySettings::HIGH, true, 4}, Case{7, true, 4}}) {
        QualitySettings::SetQualityLevel(c.level);
        Frame();
        EXPECT_EQ(renderer->lastFrame().shadows, c.shadows) << "level " << c.level;
        // The cube is there at every level, so a count of 0 means that casters are not gathered at
        // all when shadows are off.
        EXPECT_EQ(renderer->stats().shadowCasters, c.shadows ? 1 : 0);
        EXPECT_EQ(QualitySettings::antiAliasing(), c.samples);
    }
    EXPECT_TRUE(log.Contains("level 7"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::HIGH);
}

TEST(RenderSystemTest, WithoutRendererCaptureIsRefusedWithALogLine) {
    Runtime runtime;
    LogCapture log;
    // A bare Runtime brings no renderer, and one installed by an earlier test must not still be
    // current.
    EXPECT_EQ(RenderSystem::Current(), nullptr);
    EXPECT_FALSE(ScreenCaptureService::Capture("/tmp/never.png"));
    EXPECT_FALSE(log.Lines().empty());
}

} // namespace
} // namespace spanfall
