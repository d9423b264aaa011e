/*
 * Checks which font the UI draws with and when its glyph atlas is rebuilt. Labels are placed on
 * the test canvas and frames are run, after which the tests read the UI system's fallback flag,
 * vertex count and build count. The chosen font file is static state in Fonts, so the fixture
 * resets it after each test.
 */
#include "UiTestScene.h"

#include "engine/platform/Log.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Text.h"

#include "support/TestEnvironment.h"

#include <filesystem>
#include <fstream>

namespace spanfall {
namespace {

struct FontsTest : test::UiTestScene {
    // Runs before the base fixture is torn down, so the engine still exists when the font is
    // reset.
    ~FontsTest() override { Fonts::SetFontFile(""); }

    Text* Label(const std::string& text) {
        SceneObject* o = SceneObject::Create("Label", &canvas->transform());
        RectTransform::Of(*o).Place({0.5f, 0.5f}, {0, 0}, {900, 200});
        Text* t = o->AddComponent<Text>();
        t->SetText(text);
        return t;
    }
};

TEST_F(FontsTest, UnusableFontFilesFallBackToLatinWithOneClearLine) {
    test::TempDir dir;
    std::string garbage = dir.path + "/garbage.ttf";
    std::ofstream(garbage) << "this is not a font at all";
    // A real font cut short: its table directory points past the end of the file.
    std::string truncated = dir.path + "/truncated.ttf";
    // If no Chinese font is installed there is nothing to cut short, and the garbage file takes
    // its place in the list below.
    std::string real = Fonts::Locate();
    if (!real.empty()) {
        std::ifstream in(real, std::ios::binary);
        std::string head(4096, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::ofstream(truncated, std::ios::binary) << head;
    }
    const std::string files[] = {dir.path + "/missing.ttf", garbage, real.empty() ? garbage : truncated};
    Text* label = Label("关卡 12");
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // A new capture for each file, so a fallback message from an earlier file cannot satisfy
        // the check.
        LogCapture log;
        Fonts::SetFontFile(file);
        engine.RunFrames(2);
        EXPECT_TRUE(UISystem::Current().usingFallbackFont());
        EXPECT_TRUE(log.Contains("Latin")) << "the fallback is reported";
        EXPECT_GT(UISystem::Current().lastVertexCount(), 0) << "the label is still drawn";
        EXPECT_FALSE(Fonts::IsChineseFont(file));
    }
    // The last unusable file is still selected, so this frame draws plain Latin text with the
    // fallback font.
    label->SetText("Level 12");
    engine.RunFrames(1);
}

TEST_F(FontsTest, ChineseFontIsFoundAndTheAtlasGrowsOnlyForNewCharacters) {
    std::string found = Fonts::Locate();
    if (found.empty())
        GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    EXPECT_TRUE(Fonts::IsChineseFont(found));
    Label("关卡 12");
    // Setting the text registers its characters at once, before a frame has drawn them.
    EXPECT_TRUE(Fonts::Has(U'关'));
    engine.RunFrames(1);
    EXPECT_FALSE(UISystem::Current().usingFallbackFont());
    // Read after a frame has run, so the first build is already counted.
    int builds = UISystem::Current().atlasBuilds();
    Label("12 关");
    engine.RunFrames(3);
    EXPECT_EQ(UISystem::Current().atlasBuilds(), builds) << "known characters need no rebuild";
    // Several new characters arrive in one call, and the three frames after it may cost one
    // rebuild between them.
    Fonts::AddGlyphs("超出预算!双击一个组件将其删除!");
    engine.RunFrames(3);
    EXPECT_EQ(UISystem::Current().atlasBuilds(), builds + 1) << "one rebuild for a batch of new characters";
}

TEST_F(FontsTest, WrappedChineseLinesFitTheirWidget) {
    if (Fonts::Locate().empty())
        GTEST_SKIP() << "no CJK font installed";
    Text* t = Label("超出预算!双击一个组件将其删除!");
    // At size 100 some sixteen full-width characters need about 1600 canvas units. The label is
    // 900 wide, so the text has to wrap.
    t->fontSize = 100;
    engine.RunFrames(1);
    float widthPixels = t->GetComponent<RectTransform>()->screenRect().width;
    ASSERT_GT(t->lines().size(), 1u);
    // Line widths and the screen rectangle are both in pixels, so they compare directly.
    for (const TextLine& line : t->lines())
        EXPECT_LE(line.width, widthPixels + 0.01f);
}

} // namespace
} // namespace spanfall
