#include "engine/app/Engine.h"
#include "engine/app/WindowedLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/SceneObject.h"
#include "support/PngReader.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace spanfall {
namespace {

// A 2 x 2 wall in the z = 0 plane from x = left to x = left + 2, facing a camera at -z.
void SetWall(Mesh& mesh, float left) {
    mesh.SetVertices({{left, -1, 0}, {left, 1, 0}, {left + 2, 1, 0}, {left + 2, -1, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    mesh.RecalculateNormals();
}

// Moves the wall from the left half of the view to the right half on its third frame, as
// the game rebuilds a beam's mesh while the player drags it.
struct WallMover : Component {
    std::shared_ptr<Mesh> mesh;
    int frame = 0;
    void Update() override {
        if (++frame == 3)
            SetWall(*mesh, 0);
    }
};

// Ends the run after a number of frames, however long the frames take on a busy machine.
struct QuitAfterFrames : Component {
    int left;
    explicit QuitAfterFrames(int frames) : left(frames) {}
    void Update() override {
        if (--left == 0)
            Engine::Quit();
    }
};

// A camera at z = -5 looking at the origin over a black background.
Camera* BlackBackdropCamera() {
    SceneObject* cam = SceneObject::Create("Main Camera");
    Camera* camera = cam->AddComponent<Camera>();
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
    cam->transform().SetPosition({0, 0, -5});
    return camera;
}

// Each case opens the real window for a few frames and reads back its screenshot.
struct RenderSmokeTest : ::testing::Test {
    test::TempDir dir;
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
    }
};

TEST_F(RenderSmokeTest, RuntimeMeshRebuiltInPlaceIsDrawnInItsNewShape) {
    Engine engine({.headless = false});
    Camera* camera = BlackBackdropCamera();

    auto mesh = std::make_shared<Mesh>("wall");
    SetWall(*mesh, -2);
    SceneObject* wall = SceneObject::Create("Wall");
    wall->AddComponent<MeshFilter>(mesh);
    Material& material = wall->AddComponent<MeshRenderer>()->material();
    material.color = {0, 0, 1, 1};
    material.unlit = true;
    wall->AddComponent<WallMover>()->mesh = mesh;

    WindowOptions options;
    SceneObject::Create("stop")->AddComponent<QuitAfterFrames>(6);
    options.screenshotPath = dir.path + "/wall.png";
    ASSERT_EQ(RunWindowed(engine, options), 0);
    test::PngImage png = test::ReadPng(options.screenshotPath);
    ASSERT_TRUE(png.ok()) << png.error;
    Vector3 left = camera->WorldToScreenPoint({-1, 0, 0}), right = camera->WorldToScreenPoint({1, 0, 0});
    EXPECT_EQ(png.At(static_cast<int>(right.x), static_cast<int>(right.y)), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(png.At(static_cast<int>(left.x), static_cast<int>(left.y)), (std::vector<int>{0, 0, 0}))
        << "the old shape must not linger on the GPU";
}

TEST_F(RenderSmokeTest, TextureScaleTilesTheMainTexture) {
    Engine engine({.headless = false});
    Camera* camera = BlackBackdropCamera();

    // A two-texel texture, red then green, tiled twice across a wall.
    auto stripes = std::make_shared<Texture>("stripes", 2, 1);
    stripes->SetPixel(0, 0, {1, 0, 0, 1});
    stripes->SetPixel(1, 0, {0, 1, 0, 1});
    auto mesh = std::make_shared<Mesh>("wall");
    SetWall(*mesh, -1);
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    SceneObject* wall = SceneObject::Create("Wall");
    wall->AddComponent<MeshFilter>(mesh);
    Material& material = wall->AddComponent<MeshRenderer>()->material();
    material.mainTexture = stripes;
    material.unlit = true;
    material.SetTextureScale("_MainTex", {2, 1});

    WindowOptions options;
    SceneObject::Create("stop")->AddComponent<QuitAfterFrames>(2);
    options.screenshotPath = dir.path + "/stripes.png";
    ASSERT_EQ(RunWindowed(engine, options), 0);
    test::PngImage png = test::ReadPng(options.screenshotPath);
    ASSERT_TRUE(png.ok()) << png.error;
    const std::vector<int> red{255, 0, 0}, green{0, 255, 0};
    // Texel centres of the four stripes, in wall coordinates from x = -1 to 1.
    const std::pair<float, std::vector<int>> expected[] = {
        {-0.75f, red}, {-0.25f, green}, {0.25f, red}, {0.75f, green}};
    for (const auto& [x, colour] : expected) {
        Vector3 s = camera->WorldToScreenPoint({x, 0, 0});
        std::vector<int> seen = png.At(static_cast<int>(s.x), static_cast<int>(s.y));
        // Filtering blends a hair of the neighbouring texel in.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(seen[static_cast<size_t>(c)], colour[static_cast<size_t>(c)], 8) << "at x = " << x;
    }
}

// Lowers the quality level on the second frame, as the game does on a slow machine.
struct LowerQuality : Component {
    int frame = 0;
    void Update() override {
        if (++frame == 2)
            QualitySettings::SetQualityLevel(QualitySettings::LOW);
    }
};

TEST_F(RenderSmokeTest, LoweringTheQualityMidRunKeepsDrawing) {
    Engine engine({.headless = false});
    Camera* camera = BlackBackdropCamera();
    auto mesh = std::make_shared<Mesh>("wall");
    SetWall(*mesh, -1);
    SceneObject* wall = SceneObject::Create("Wall");
    wall->AddComponent<MeshFilter>(mesh);
    Material& material = wall->AddComponent<MeshRenderer>()->material();
    material.color = {0, 0, 1, 1};
    material.unlit = true;
    SceneObject::Create("slow machine")->AddComponent<LowerQuality>();
    SceneObject::Create("stop")->AddComponent<QuitAfterFrames>(4);

    WindowOptions options;
    options.screenshotPath = dir.path + "/low.png";
    int status = RunWindowed(engine, options);
    QualitySettings::SetQualityLevel(QualitySettings::HIGH);
    ASSERT_EQ(status, 0);
    test::PngImage png = test::ReadPng(options.screenshotPath);
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.width, 540);
    Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_EQ(png.At(static_cast<int>(centre.x), static_cast<int>(centre.y)), (std::vector<int>{0, 0, 255}));
}

} // namespace
} // namespace spanfall
