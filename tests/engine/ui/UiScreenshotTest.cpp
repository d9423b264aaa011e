/*
 * Opens a real window, draws a panel with two Chinese texts and two buttons, saves a screenshot
 * and judges the picture by its pixels. The scene is built first, RunWindowed then runs it briefly
 * and writes the PNG, and the widgets' screen rectangles tell where in the picture to look. The
 * checks use wide brightness limits instead of a reference image, so small differences in glyph
 * shapes do not matter. Without a display or a CJK font the test is skipped.
 */
#include "engine/app/Engine.h"
#include "engine/app/WindowedLoop.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/PngReader.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace spanfall {
namespace {

// Pixels clearly brighter than the dark panel: the white glyphs.
int GlyphPixels(const test::PngImage& png, const Rect& r) {
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            std::vector<int> p = png.At(x, y);
            // The sum of the three channels can reach 765. The panel's own colour comes to about
            // 140, far below the limit, so the bare panel counts as nothing.
            if (p[0] + p[1] + p[2] > 450)
                ++count;
        }
    return count;
}

// Run under xvfb-run: a real window, Mesa's OpenGL and ImGui's OpenGL 3 backend.
TEST(UiScreenshotTest, ChineseTextsShowGlyphsInsideTheirRectangles) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    if (Fonts::Locate().empty())
        GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    test::TempDir dir;
    Engine engine({.headless = false});
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    SceneObject* panel = SceneObject::Create("Panel", &root->transform());
    RectTransform::Of(*panel).Place({0.5f, 0.5f}, {0, 0}, {1000, 900});
    panel->AddComponent<Image>()->color = {0.1f, 0.15f, 0.3f, 1};

    // Returns the rectangle rather than the text, because the checks after the run only need to
    // know where on the screen to look.
    auto label = [&](const char* name, const char* text, float y, float size) {
        SceneObject* o = SceneObject::Create(name, &panel->transform());
        RectTransform::Of(*o).Place({0.5f, 0.5f}, {0, y}, {900, 260});
        Text* t = o->AddComponent<Text>();
        t->SetText(text);
        t->fontSize = size;
        return o->GetComponent<RectTransform>();
    };
    RectTransform* title = label("Title", "关卡 12", 250, 110);
    RectTransform* toast = label("Toast", "超出预算!双击一个组件将其删除!", -150, 70);
    // Has no component that draws, so its rectangle must show the bare panel.
    SceneObject* empty = SceneObject::Create("Empty", &panel->transform());
    RectTransform& blank = RectTransform::Of(*empty);
    blank.Place({0.5f, 0}, {0, 20}, {900, 120});

    // Two white buttons between the texts, the second one disabled.
    auto button = [&](const char* name, float x, bool interactable) {
        // The buttons must stay clear of both text rectangles, since their white pixels would be
        // counted as glyphs there.
        SceneObject* o = SceneObject::Create(name, &panel->transform());
        RectTransform::Of(*o).Place({0.5f, 0.5f}, {x, 50}, {200, 80});
        o->AddComponent<Button>()->interactable = interactable;
        o->AddComponent<Image>()->sprite = Sprite::Icon("rounded");
        return o->GetComponent<RectTransform>();
    };
    RectTransform* enabled = button("Enabled", -250, true);
    RectTransform* disabled = button("Disabled", 250, false);

    std::string shot = dir.path + "/ui.png";
    WindowOptions options;
    options.seconds = 0.2;
    options.screenshotPath = shot;
    // Asserted, because without a successful run there may be no picture to read.
    ASSERT_EQ(RunWindowed(engine, options), 0);
    test::PngImage png = test::ReadPng(shot);
    ASSERT_TRUE(png.ok()) << png.error;
    // Screen rectangles are used directly as picture coordinates below, which holds only when one
    // screen pixel is one PNG pixel.
    ASSERT_EQ(png.width, Screen::width());

    for (RectTransform* text : {title, toast}) {
        SCOPED_TRACE(text->name());
        Rect r = text->screenRect();
        int glyphs = GlyphPixels(png, r);
        // Between 2% and 60% of the rectangle must be bright. For a rectangle of 900 x 260 pixels
        // that is more than 4680 and fewer than 140400: missing text fails the first limit, a
        // solid white block the second.
        EXPECT_GT(glyphs, static_cast<int>(r.width * r.height * 0.02f))
            << "glyph pixels inside the text's rectangle";
        EXPECT_LT(glyphs, static_cast<int>(r.width * r.height * 0.6f)) << "glyphs, not a filled block";
    }
    // Samples one pixel at the centre, which lies inside the button's rounded shape, away from its
    // corners.
    auto brightness = [&](RectTransform* rt) {
        std::vector<int> p = png.At(static_cast<int>(rt->screenRect().center().x),
                                    static_cast<int>(rt->screenRect().center().y));
        return p[0] + p[1] + p[2];
    };
    EXPECT_GT(brightness(enabled), 700) << "an enabled button shows its own white";
    EXPECT_LT(brightness(disabled), brightness(enabled) - 200) << "a disabled button looks greyed out";
    EXPECT_EQ(GlyphPixels(png, blank.screenRect()), 0) << "no stray glyphs on the empty part of the panel";
    std::vector<int> panelPixel = png.At(static_cast<int>(blank.screenRect().center().x),
                                         static_cast<int>(blank.screenRect().center().y));
    // Blue is 0.3 and red 0.1 in the panel's colour, while a black or grey picture would have them
    // equal and fail.
    EXPECT_GT(panelPixel[2], panelPixel[0]) << "the panel's dark blue is drawn";
}

} // namespace
} // namespace spanfall
