/*
 * Paints Image and Text widgets into a painter that records calls instead of drawing, then
 * compares the recorded kinds, rectangles, colours and positions with expected ones. Each test
 * makes a widget, sets its public fields and calls Paint directly with a rectangle, a tint and a
 * scale of 1, so no canvas or layout takes part. Glyph widths come from the painter's Advance,
 * which makes line widths simple sums that do not depend on an installed font.
 */
#include "engine/app/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace spanfall {
namespace {

// Records what widgets draw; every character is 10 pixels wide.
struct RecordingPainter : Painter {
    // One drawing call. Shapes fill `rect` and leave `at` zero; text does the reverse, with `at`
    // as its top left corner. `text` holds the characters, or the name for an icon.
    struct Call {
        std::string kind;
        Rect rect;
        Color color;
        std::string text;
        Vector2 at;
    };
    std::vector<Call> calls;

    void FillRect(const Rect& r, Color c, float) override { calls.push_back({"rect", r, c, "", {}}); }
    void TextureRect(const Rect& r, const Texture&, Vector2, Vector2, Color c) override {
        calls.push_back({"texture", r, c, "", {}});
    }
    // Knows a single name. A false return records nothing, which leaves it to the Image to draw
    // its fallback.
    bool Icon(const std::string& name, const Rect& r, Color c) override {
        if (name != "star")
            return false;
        calls.push_back({"icon", r, c, name, {}});
        return true;
    }
    void Glyphs(std::string_view utf8, Vector2 topLeft, float, Color c) override {
        calls.push_back({"text", {}, c, std::string(utf8), topLeft});
    }
    float Advance(uint32_t, float) override { return 10; }
    void PushClip(const Rect&) override {}
    void PopClip() override {}
};

struct PaintTest : ::testing::Test {
    Engine engine;
    // Each call creates a new object, so settings from one table case cannot leak into the next.
    template <class T> T& Make() { return *SceneObject::Create("widget")->AddComponent<T>(); }
};

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    Rect expect; // empty width: nothing drawn
};

// A quarter of the 200-pixel width is 50 pixels. From the left it starts at x = 100, from the
// right at 100 + 200 - 50 = 250. An amount of 3 is held to the full area, and with no fill method
// the 0.3 has no effect.
TEST_F(PaintTest, ImageFillShowsItsShareFromItsOrigin) {
    const Rect area{100, 50, 200, 40};
    const FillCase cases[] = {
        {"no fill", FillMethod::None, FillOrigin::Left, 0.3f, area},
        {"quarter from the left", FillMethod::Horizontal, FillOrigin::Left, 0.25f, {100, 50, 50, 40}},
        {"quarter from the right", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {250, 50, 50, 40}},
        {"overfull is full", FillMethod::Horizontal, FillOrigin::Left, 3, area},
        {"empty draws nothing", FillMethod::Horizontal, FillOrigin::Left, 0, {}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image& image = Make<Image>();
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        image.color = {1, 0, 0, 1};
        RecordingPainter p;
        // The tint multiplies the image's colour: red with alpha 1 times white with alpha 0.5
        // gives red at 0.5.
        image.Paint(p, area, {1, 1, 1, 0.5f}, 1);
        if (c.expect.width == 0) {
            EXPECT_TRUE(p.calls.empty());
            continue;
        }
        ASSERT_EQ(p.calls.size(), 1u);
        EXPECT_EQ(p.calls[0].rect, c.expect);
        EXPECT_EQ(p.calls[0].color, (Color{1, 0, 0, 0.5f})) << "the tint's alpha fades the colour";
    }
}

TEST_F(PaintTest, IconsDrawByNameAndAnUnknownOneIsAPlainRectangleLoggedOnce) {
    Image& image = Make<Image>();
    image.sprite = Sprite::Icon("star");
    RecordingPainter p;
    image.Paint(p, {0, 0, 10, 10}, Color::White(), 1);
    ASSERT_EQ(p.calls.size(), 1u);
    EXPECT_EQ(p.calls[0].kind, "icon");

    // Capturing starts after the known icon was painted, so the one expected line belongs to the
    // two paints of the unknown name.
    LogCapture log;
    image.sprite = Sprite::Icon("unicorn");
    image.Paint(p, {0, 0, 10, 10}, Color::White(), 1);
    image.Paint(p, {0, 0, 10, 10}, Color::White(), 1);
    EXPECT_EQ(p.calls.back().kind, "rect");
    EXPECT_EQ(log.Lines().size(), 1u);
}

struct AlignCase {
    TextAnchor anchor;
    Vector2 expectTopLeft; // of the 40-pixel line "abcd" (20 px tall) in a 100 x 60 box at (0, 0)
};

// The y axis points up, so the top of the box is y = 60. Centred, the 40 x 20 line starts at x =
// (100 - 40) / 2 = 30 with its top at (60 + 20) / 2 = 40. At the lower right it starts at 100 - 40
// = 60 with its top at 20.
TEST_F(PaintTest, TextAlignsItsLinesInsideItsRectangle) {
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, {0, 60}},
        {TextAnchor::MiddleCenter, {30, 40}},
        {TextAnchor::LowerRight, {60, 20}},
        {TextAnchor::MiddleRight, {60, 40}},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        Text& text = Make<Text>();
        text.SetText("abcd");
        text.fontSize = 20;
        text.alignment = c.anchor;
        RecordingPainter p;
        text.Paint(p, {0, 0, 100, 60}, Color::White(), 1);
        ASSERT_EQ(p.calls.size(), 1u);
        EXPECT_EQ(p.calls[0].at, c.expectTopLeft);
    }
}

TEST_F(PaintTest, RichTextDrawsEachRunInItsColourAndBoldTwice) {
    Text& text = Make<Text>();
    text.SetText("a<color=#00FF00>b</color><b>c</b>");
    text.alignment = TextAnchor::UpperLeft;
    text.fontSize = 20;
    RecordingPainter p;
    text.Paint(p, {0, 0, 100, 60}, Color::White(), 1);
    // Three runs make four calls, because the bold "c" is drawn twice. "b" starts at x = 10, right
    // after the one 10-pixel character before it.
    ASSERT_EQ(p.calls.size(), 4u);
    EXPECT_EQ(p.calls[0].text, "a");
    EXPECT_EQ(p.calls[1].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(p.calls[1].at.x, 10);
    EXPECT_EQ(p.calls[2].text, "c");
    EXPECT_EQ(p.calls[3].text, "c");
    EXPECT_GT(p.calls[3].at.x, p.calls[2].at.x) << "the second pass of bold is offset";
}

// Characters half as wide as they are tall, so that a smaller size is a narrower line.
struct ScalingPainter : RecordingPainter {
    float Advance(uint32_t, float size) override { return size * 0.5f; }
};

// Twelve characters at size 20 need 120 pixels, so the size drops to 20 * 100 / 120, about 16.7.
// Twenty characters would need size 10, below the floor of 14; there each is 7 pixels wide,
// fourteen take 98, and the ellipsis uses one of those places, leaving thirteen letters. A line
// break becomes a space, so the text stays on one line.
TEST_F(PaintTest, FitWidthShrinksALongLineThenCutsItWithAnEllipsis) {
    struct Case {
        const char* text;
        const char* drawn;
        float size;
    };
    // A 100-pixel box at size 20: ten characters fit; down to 0.7 of the size, fourteen.
    const Case cases[] = {
        {"abcd", "abcd", 20},
        {"abcdefghijkl", "abcdefghijkl", 20 * 100.0f / 120},
        {"abcdefghijklmnopqrst", "abcdefghijklm\u2026", 14},
        {"ab\ncd", "ab cd", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& text = Make<Text>();
        text.SetText(c.text);
        text.fontSize = 20;
        text.fitWidth = true;
        ScalingPainter p;
        text.Paint(p, {0, 0, 100, 60}, Color::White(), 1);
        ASSERT_EQ(p.calls.size(), 1u) << "one line";
        EXPECT_EQ(p.calls[0].text, c.drawn);
        // Read after Paint, it shows the size really used: the height of the single line equals
        // the shrunken font size.
        Rect ink = text.PaintedRect({0, 0, 100, 60});
        EXPECT_LE(ink.width, 100.01f);
        EXPECT_NEAR(ink.height, c.size, 1e-3f);
    }
}

} // namespace
} // namespace spanfall
