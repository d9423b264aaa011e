#include "engine/ui/TextLayout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

struct RichCase {
    const char* input;
    std::vector<std::pair<std::string, bool>> runs; // text, bold
    std::vector<Color> colors;
};

TEST(RichTextTest, TagsSplitRunsAndAnythingElseStaysText) {
    const Color base = Color::White();
    const Color red{1, 0, 0, 1};
    const RichCase cases[] = {
        {"plain", {{"plain", false}}, {base}},
        {"a<color=#FF0000>b</color>c", {{"a", false}, {"b", false}, {"c", false}}, {base, red, base}},
        {"<b>x</b>y", {{"x", true}, {"y", false}}, {base, base}},
        {"<color=#FF0000><b>x</b></color>", {{"x", true}}, {red}},
        {"1 < 2 <i>3</i>", {{"1 < 2 <i>3</i>", false}}, {base}},
        {"<color=#XYZ>bad</color>", {{"<color=#XYZ>bad</color>", false}}, {base}},
        {"<color=#FF000080>half</color>", {{"half", false}}, {{1, 0, 0, 128.0f / 255}}},
    };
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.input);
        std::vector<TextRun> runs = RichText::Parse(c.input, base, false);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first);
            EXPECT_EQ(runs[i].bold, c.runs[i].second);
            EXPECT_EQ(runs[i].color, c.colors[i]);
        }
    }
}

TEST(TextLayoutTest, BreaksAtNewlinesSpacesAndBetweenChineseCharacters) {
    auto advance = [](uint32_t cp) { return cp < 0x80 ? 10.0f : 20.0f; };
    auto lines = [&](const std::string& text, float width) {
        std::vector<std::string> out;
        for (const TextLine& l : TextLayout::Lines({{text, Color::White(), false}}, width, advance)) {
            std::string s;
            for (const TextSegment& seg : l.segments)
                s += seg.text;
            out.push_back(s);
        }
        return out;
    };
    EXPECT_EQ(lines("ab\ncd", 0), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(lines("hello world again", 120), (std::vector<std::string>{"hello world", "again"}));
    EXPECT_EQ(lines("超出预算双击", 80), (std::vector<std::string>{"超出预算", "双击"}));
    EXPECT_EQ(lines("abcdefghij", 35), (std::vector<std::string>{"abc", "def", "ghi", "j"}));
}

TEST(Utf8Test, DamagedBytesBecomeReplacementMarks) {
    EXPECT_EQ(Utf8::Decode("关a"), (std::vector<uint32_t>{0x5173, 'a'}));
    EXPECT_EQ(Utf8::Decode("\xE5\x85"), (std::vector<uint32_t>{0xFFFD, 0xFFFD})) << "cut short";
    EXPECT_EQ(Utf8::Decode("\x80z"), (std::vector<uint32_t>{0xFFFD, 'z'}));
    EXPECT_EQ(Utf8::DropLast("ab关"), "ab");
    std::string out;
    Utf8::Append(out, 0x1F600);
    EXPECT_EQ(Utf8::Decode(out), std::vector<uint32_t>{0x1F600});
}

} // namespace
} // namespace spanfall
