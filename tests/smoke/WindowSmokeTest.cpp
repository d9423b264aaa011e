/*
 * Runs the engine's windowed loop for real and checks its outside effects: the exit status and log
 * line without a display, the pixels of a saved screenshot, and the handling of focus and quit
 * events. RunWindowed blocks until the run ends, so what must happen during a run is done by
 * components and an overlay, and the tests read their recorded state afterwards. The picture test
 * turns world points into pixels through the same camera that drew them. The two tests that need a
 * window skip themselves when DISPLAY is unset or empty.
 */
#include "engine/app/Engine.h"
#include "engine/app/WindowedLoop.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "support/PngReader.h"
#include "support/TestEnvironment.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace spanfall {
namespace {

// Sets or clears an environment variable for the length of a scope.
struct ScopedEnv {
    std::string name;
    std::string saved;
    // Tells a variable that was unset from one set to an empty string, so the destructor restores
    // the right one of the two.
    bool had;
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        const char* old = std::getenv(variable);
        had = old != nullptr;
        // The old text must be copied into saved before setenv or unsetenv runs, as either may
        // invalidate the pointer getenv returned.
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
    // SDL_VIDEODRIVER goes too, because it can steer SDL to a video driver even when there is no
    // display.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
        driver("SDL_VIDEODRIVER", nullptr);
    Engine engine({.headless = false});
    LogCapture log;
    EXPECT_EQ(RunWindowed(engine, {}), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("--headless"));
}

// Paints a green square in the bottom-left corner with plain GL, as the UI draws on top.
struct CornerOverlay : RenderOverlay {
    int gpuCalls = 0;
    void DrawOverlay(int, int, bool hasGpu) override {
        if (!hasGpu)
            return;
        ++gpuCalls;
        // glClear ignores the viewport but obeys the scissor box, so just 16 by 16 pixels from
        // GL's bottom-left origin turn green; left enabled, the scissor test would clip later
        // clears too.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 16, 16);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

// Sends window events into the running loop as the desktop would, and records what the
// components were told.
struct DesktopScript : Component {
    int frame = 0;
    std::vector<bool> focus;
    void Update() override {
        ++frame;
        SDL_Event e{};
        if (frame == 3 || frame == 5) {
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = SDL_GetWindowID(GpuContext::NativeWindow());
            e.window.event = frame == 3 ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
            // SDL copies the event into its queue, so the local may go out of scope; the loop
            // meets it when it next polls.
            SDL_PushEvent(&e);
        } else if (frame == 8) {
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        }
    }
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
};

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

    CornerOverlay overlay;

    std::string shot = dir.path + "/smoke.png";
    WindowOptions options;
    options.seconds = 0.2;
    options.screenshotPath = shot;
    bool overlayAdded = false;
    // The renderer exists once the loop runs: hook the overlay in on the first Update.
    struct AddOverlay : Component {
        CornerOverlay* overlay;
        bool* added;
        AddOverlay(CornerOverlay* o, bool* a) : overlay(o), added(a) {}
        // Hooking in at Start, before the first frame is drawn, is what lets gpuCalls equal the
        // frame count.
        void Start() override {
            RenderSystem::Current()->AddOverlay(overlay);
            *added = true;
        }
    };
    SceneObject::Create("ui")->AddComponent<AddOverlay>(&overlay, &overlayAdded);
    ASSERT_EQ(RunWindowed(engine, options), 0);
    ASSERT_TRUE(overlayAdded);
    uint64_t frames = RenderSystem::Current()->stats().frames;
    EXPECT_GE(frames, 2u) << "0.2 s of game time is more than one frame, even a clamped one";
    EXPECT_EQ(static_cast<uint64_t>(overlay.gpuCalls), frames)
        << "overlays draw every frame with the context current";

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
    // Follows the light ray from top down to the ground at y 0: if l.y were -0.6, the factor would
    // be 0.9 / 0.6 = 1.5 and the resulting y would be 0.9 - 0.9 = 0.
    Vector3 shade = top + l * (top.y / -l.y);
    // The camera stands at x 0, so negating x gives a point equally far from it on the side the
    // light comes from.
    std::vector<int> shaded = pixelAt(shade), lit = pixelAt({-shade.x, 0, shade.z});
    // Integer form of shaded below three quarters of lit: with lit at 400, shaded passes at 299
    // and fails at 300.
    EXPECT_LT(Brightness(shaded) * 4, Brightness(lit) * 3) << "the box casts its shadow on the ground";
    EXPECT_EQ(png.At(4, 4), (std::vector<int>{0, 255, 0}))
        << "the overlay lands on top of the captured frame";
    // The overlay is a local declared after the engine and dies before it, so the renderer must
    // drop its pointer here.
    RenderSystem::Current()->RemoveOverlay(&overlay);
}

TEST(WindowSmokeTest, FocusChangesReachComponentsAndClosingEndsCleanly) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    Engine engine({.headless = false});
    auto* script = SceneObject::Create("desktop")->AddComponent<DesktopScript>();
    WindowOptions options; // no time limit: only the close ends the run
    EXPECT_EQ(RunWindowed(engine, options), 0);
    // The desktop may report the new window's own focus around ours: look for ours in order.
    auto lost = std::find(script->focus.begin(), script->focus.end(), false);
    ASSERT_NE(lost, script->focus.end()) << "focus loss reached the component";
    // Searching on from the loss ignores an earlier gain: true, false, true passes, while true,
    // false fails.
    EXPECT_NE(std::find(lost, script->focus.end(), true), script->focus.end()) << "and focus came back";
    // The quit is pushed inside the Update of frame 8, so 8 is the least count, and 9 allows one
    // more Update.
    EXPECT_GE(script->frame, 8);
    EXPECT_LE(script->frame, 9) << "the frame after the close request is not run";
    EXPECT_EQ(GpuContext::NativeWindow(), nullptr) << "the window is gone";
    EXPECT_FALSE(RenderSystem::Current()->hasGpu());
    engine.RunFrames(2); // the engine carries on without the GPU
}

} // namespace
} // namespace spanfall
