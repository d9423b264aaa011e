/*
 * Checks how touches find widgets and how canvases turn their own units into screen pixels. The
 * touch tests send events at screen positions, run frames and compare the hit result with click
 * counts, because a widget can block a touch without clicking. The layout tests use the plain UI
 * scene, whose 540 x 960 screen shows a 1080 x 1920 reference at half scale. One of them reserves
 * a strip at the bottom of the screen and checks which canvases move up.
 */
#include "UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"

#include <functional>

namespace spanfall {
namespace {

using test::UiTestScene;

struct HitTestTest : UiTestScene {
    int clicks = 0;
    int popupClicks = 0;
    SceneObject* panel = nullptr;
    SceneObject* button = nullptr;
    SceneObject* popupButton = nullptr;

    HitTestTest() {
        // A panel near the bottom of the screen holds the button; the play field is the empty rest.
        panel = Widget("Panel", {0.5f, 0}, {0, 100}, {1000, 400});
        // The panel must not catch touches itself, otherwise a miss on the button would still
        // count as over a widget.
        panel->GetComponent<Image>()->raycastTarget = false;
        button = Widget("Go", {0.5f, 0.5f}, {0, 0}, {300, 150}, panel);
        button->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        // Lies over the middle of the button and is created after it, so it is on top once shown.
        popupButton = Widget("PopupOk", {0.5f, 0.5f}, {0, 0}, {200, 100}, panel);
        popupButton->AddComponent<Button>()->onClick.AddListener([this] { ++popupClicks; });
        popupButton->SetActive(false);
    }
};

// Being over a widget and clicking it are expected separately: a disabled button stops the touch
// from reaching the field but does not click.
struct HitCase {
    const char* name;
    std::function<void(HitTestTest&)> setup;
    bool onPlayField; // touch the empty field instead of the button
    bool expectOver;
    int expectClicks;
    int expectPopupClicks = 0;
};

TEST_F(HitTestTest, TableOfTouches) {
    const HitCase cases[] = {
        {"button over the play field", [](HitTestTest&) {}, false, true, 1},
        {"empty play field", [](HitTestTest&) {}, true, false, 0},
        {"hidden panel", [](HitTestTest& t) { t.panel->SetActive(false); }, false, false, 0},
        {"hidden button itself", [](HitTestTest& t) { t.button->SetActive(false); }, false, false, 0},
        {"disabled button still blocks the field",
         [](HitTestTest& t) { t.button->GetComponent<Button>()->interactable = false; }, false, true, 0},
        {"locked group blocks but does not click",
         [](HitTestTest& t) { t.panel->AddComponent<CanvasGroup>()->interactable = false; }, false, true, 0},
        {"group letting touches through",
         [](HitTestTest& t) { t.panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false, false,
         0},
        {"popup on top takes the touch", [](HitTestTest& t) { t.popupButton->SetActive(true); }, false, true,
         0, 1},
        {"scaled-down button misses its old corner",
         [](HitTestTest& t) {
             t.button->transform().SetLocalScale({0.1f, 0.1f, 1});
         },
         false, true, 1},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        HitTestTest& t = *this;
        // Fresh state for each case.
        panel->SetActive(true);
        button->SetActive(true);
        popupButton->SetActive(false);
        button->GetComponent<Button>()->interactable = true;
        button->transform().SetLocalScale({1, 1, 1});
        for (CanvasGroup* g : panel->GetComponents<CanvasGroup>())
            panel->DestroyComponent(g);
        clicks = popupClicks = 0;
        // Taken before the setup runs, so a case that hides or shrinks the button is still touched
        // at the same point.
        Vector2 at = CenterOf(button);
        c.setup(t);
        if (c.onPlayField)
            at = {270, 800};

        EXPECT_EQ(UI::IsPointerOverWidget(at), c.expectOver);
        // Finger 3 shows that the touch is looked up by its id. The call without an id must give
        // the same answer.
        Touch(TouchEvent::Type::Down, at, 3);
        engine.RunFrames(1);
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(3), c.expectOver);
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.expectOver);
        // The lifted finger still counts as present in the frame that handles the release, and the
        // last check looks one frame later.
        Touch(TouchEvent::Type::Up, at, 3);
        engine.RunFrames(1);
        EXPECT_EQ(clicks, c.expectClicks);
        EXPECT_EQ(popupClicks, c.expectPopupClicks);
        engine.RunFrames(1);
        EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3)) << "a lifted finger is gone the next frame";
    }
    // The scaled case: a point inside the unscaled button but outside the scaled one misses.
    button->transform().SetLocalScale({0.1f, 0.1f, 1});
    // The button covers 150 x 75 pixels, so its half size is 75 x 37.5 and (60, 30) lies inside.
    // At scale 0.1 the half size is 7.5 x 3.75 and the point lies outside.
    Vector2 corner = CenterOf(button) + Vector2{60, 30};
    EXPECT_FALSE(UI::IsPointerOverWidget(corner));
}

TEST_F(HitTestTest, PressThatLeavesTheButtonDoesNotClickAndSelectionFollowsPresses) {
    Vector2 at = CenterOf(button);
    // Pressed on the button and released on the field. Selection is set by the press, so the
    // button is selected although it was not clicked.
    Tap(at, {270, 800});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), button);
    // A press on empty space clears the selection.
    Tap({270, 800});
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(HitTestTest, ButtonsClickByNameForScripts) {
    EXPECT_TRUE(UI::ClickButton("Go"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UI::FindWidget<Button>("PopupOk"), popupButton->GetComponent<Button>())
        << "inactive widgets are still found";
    EXPECT_FALSE(UI::ClickButton("PopupOk")) << "a hidden button does not click";
    button->GetComponent<Button>()->interactable = false;
    EXPECT_FALSE(UI::ClickButton("Go"));
    EXPECT_FALSE(UI::ClickButton("NoSuchButton"));
    // Still the one click from the first call: the three refused calls added nothing.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popupClicks, 0);
}

struct LayoutCase {
    const char* name;
    // sizeDelta is added to the span between the anchors. With anchors from 0 to 1 across 1080
    // units, a width of -100 gives 980 units, or 490 pixels.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expectPixels; // on the 540 x 960 screen: half a pixel per canvas unit
};

// Uses the base scene directly as its fixture. TEST_F builds a class name from this argument, so
// it has to be an unqualified name.
TEST_F(UiTestScene, AnchoredLayoutMapsReferenceUnitsToPixels) {
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -40}, {100, 100}, {10, 890, 50, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 300}, {0, 5, 540, 150}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::Create(c.name, &canvas->transform());
        RectTransform& rt = RectTransform::Of(*o);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        // Computes the rectangles directly, so no frame has to run first.
        UISystem::Current().Layout();
        Rect r = rt.screenRect();
        EXPECT_NEAR(r.x, c.expectPixels.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expectPixels.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expectPixels.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expectPixels.height, 1e-3f);
    }
}

TEST_F(UiTestScene, CanvasScaleFollowsWidthHeightOrABlend) {
    Canvas& c = *canvas;
    c.scaleMode = Canvas::ScaleMode::MATCH;
    // 0 follows the width alone, 540 / 1080 = 0.5, and 1 follows the height alone, 1920 / 1920 =
    // 1.
    c.matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(c.ScaleFactor(540, 1920), 0.5f);
    c.matchWidthOrHeight = 1;
    EXPECT_FLOAT_EQ(c.ScaleFactor(540, 1920), 1.0f);
    c.matchWidthOrHeight = 0.5f;
    // The blend is geometric: the square root of 0.5 * 1 is 0.7071, where a plain average would
    // give 0.75. In the last check the factors 2 and 0.5 cancel to 1.
    EXPECT_NEAR(c.ScaleFactor(540, 1920), 0.70710678f, 1e-5f);
    EXPECT_FLOAT_EQ(c.ScaleFactor(2160, 960), 1.0f) << "twice as wide, half as tall: the blend stays at 1";
}

struct ExpandCase {
    int width, height;
    float expectScale;
    Vector2 expectUnits; // the canvas: the reference, plus the spare units of the longer side
};

// EXPAND takes the smaller of the two ratios. For 800 x 600 these are 0.741 and 0.3125, so the
// scale is 0.3125 and the canvas becomes 2560 x 1920 units. For 1080 x 3000 the width decides and
// the height gets the spare units.
TEST_F(UiTestScene, AnExpandedCanvasHoldsTheWholeReferenceOnAnyScreen) {
    const ExpandCase cases[] = {
        {540, 960, 0.5f, {1080, 1920}},
        {540, 700, 700 / 1920.0f, {540 * 1920 / 700.0f, 1920}},
        {800, 600, 600 / 1920.0f, {800 * 1920 / 600.0f, 1920}},
        {1080, 3000, 1, {1080, 3000}},
    };
    ASSERT_EQ(canvas->scaleMode, Canvas::ScaleMode::EXPAND) << "the default";
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(c.width, c.height), c.expectScale);
        Rect units = canvas->CanvasRect(c.width, c.height);
        EXPECT_NEAR(units.width, c.expectUnits.x, 0.01f);
        EXPECT_NEAR(units.height, c.expectUnits.y, 0.01f);
    }
}

TEST_F(UiTestScene, AReservedStripKeepsCanvasesAboveItUnlessOneCoversIt) {
    SceneObject* bottom = Widget("BottomButton", {0.5f, 0}, {0, 0}, {200, 100});
    bottom->AddComponent<Button>();
    SceneObject* overlay = SceneObject::Create("Overlay");
    Canvas* covering = overlay->AddComponent<Canvas>();
    covering->coversReservedStrip = true;
    // Places the overlay above the game's canvas.
    covering->sortOrder = 1;
    SceneObject* strip = SceneObject::Create("Strip", &overlay->transform());
    RectTransform::Of(*strip).Place({0.5f, 0}, {}, {1080, 120});
    strip->AddComponent<Image>();

    // The reserved height is in pixels. It matches the strip: 120 units at half scale are 60
    // pixels.
    UISystem::Current().SetReservedBottom(60);
    UISystem::Current().Layout();
    Rect button = bottom->GetComponent<RectTransform>()->screenRect();
    Rect banner = strip->GetComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(banner.y, 0) << "the covering canvas lays out on the whole screen";
    EXPECT_FLOAT_EQ(banner.height, 60);
    EXPECT_FLOAT_EQ(button.y, 60) << "the bottom of the game's canvas is the top of the strip";
    // The game's canvas has 540 x 900 pixels left. The height ratio 900 / 1920 = 0.46875 is below
    // 0.5, so the button is 46.875 pixels high.
    EXPECT_NEAR(button.height, 100 * 900 / 1920.0f, 1e-3f)
        << "the rest of the screen holds the whole reference";
    // Both directions must account for the strip: y = 40 maps to 60 + 40 * 0.46875 = 78.75 pixels
    // and back. These values are exact in binary, which is why plain equality works.
    EXPECT_EQ(canvas->ScreenToCanvasPoint(canvas->CanvasToScreenPoint({30, 40})).y, 40);
    EXPECT_FLOAT_EQ(canvas->CanvasToScreenPoint({0, 0}).y, 60);

    EXPECT_EQ(UISystem::Current().Raycast(banner.center())->object, strip) << "the strip takes its touches";
    UISystem::Current().SetReservedBottom(0);
    // The new reserve reaches the rectangles through this layout pass.
    UISystem::Current().Layout();
    EXPECT_FLOAT_EQ(bottom->GetComponent<RectTransform>()->screenRect().y, 0) << "the strip is given back";
}

} // namespace
} // namespace spanfall
