#include "engine/app/Engine.h"
#include "engine/app/WindowedLoop.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "support/PngReader.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace spanfall {
namespace {

// Sets or clears an environment variable for the length of a scope.
struct ScopedEnv {
    std::string name;
    std::string saved;
    bool had;
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        const char* old = std::getenv(variable);
        had = old != nullptr;
        if (had)
            saved = old;
        if (value)
            setenv(variable, value, 1);
        else
            unsetenv(variable);
    }
    ~ScopedEnv() {
        if (had)
            setenv(name.c_str(), saved.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST(WindowSmokeTest, WithoutADisplayOneLineSuggestsHeadlessAndTheStatusIsOne) {
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    Engine engine({.headless = false});
    LogCapture log;
    EXPECT_EQ(RunWindowed(engine, {}), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("--headless"));
}

int Brightness(const std::vector<int>& rgb) {
    return rgb[0] + rgb[1] + rgb[2];
}

TEST(WindowSmokeTest, LitBoxShowsUpRedWhereTheCameraPutsItWithItsShadow) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    test::TempDir dir;
    Engine engine({.headless = false});

    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* camera = cam->AddComponent<Camera>();
    cam->transform().SetPosition({0, 3, -6});
    cam->transform().LookAt({0, 0.5f, 0});
    // Light from the upper left, slightly from the camera's side: the shadow falls to the right.
    SceneObject* sun = SceneObject::Create("Sun");
    sun->AddComponent<Light>()->shadowStrength = 0.9f;
    sun->transform().SetEulerAngles({40, 60, 0});
    SceneObject* ground = CreatePrimitive(PrimitiveType::Plane, "Ground");
    ground->GetComponent<MeshRenderer>()->material().color = {0.7f, 0.7f, 0.7f, 1};
    SceneObject* box = CreatePrimitive(PrimitiveType::Cube, "Box");
    box->transform().SetPosition({0, 0.5f, 0});
    box->GetComponent<MeshRenderer>()->material().color = {0.9f, 0.1f, 0.1f, 1};

    std::string shot = dir.path + "/smoke.png";
    WindowOptions options;
    options.seconds = 0.2;
    options.screenshotPath = shot;
    ASSERT_EQ(RunWindowed(engine, options), 0);

    test::PngImage png = test::ReadPng(shot);
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.width, Screen::width());
    EXPECT_EQ(png.height, Screen::height());
    EXPECT_EQ(png.width, 540) << "Xvfb has no high-DPI scaling: pixels are window coordinates";
    EXPECT_EQ(png.height, 960);

    auto pixelAt = [&](Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return png.At(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    std::vector<int> boxPixel = pixelAt({0, 0.5f, -0.5f});
    EXPECT_GT(boxPixel[0], 80) << "the box's front face is lit red";
    EXPECT_GT(boxPixel[0], 2 * boxPixel[1]);
    EXPECT_GT(boxPixel[0], 2 * boxPixel[2]);
    std::vector<int> sky = png.At(png.width / 2, png.height - 5);
    EXPECT_GT(sky[2], sky[0]) << "the sky above is blue";

    // The shadow of a point just below the box's top centre, and its mirror image beside the box.
    Vector3 l = sun->transform().forward();
    Vector3 top{0, 0.9f, 0};
    Vector3 shade = top + l * (top.y / -l.y);
    std::vector<int> shaded = pixelAt(shade), lit = pixelAt({-shade.x, 0, shade.z});
    EXPECT_LT(Brightness(shaded) * 4, Brightness(lit) * 3) << "the box casts its shadow on the ground";
}

} // namespace
} // namespace spanfall
