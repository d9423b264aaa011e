#include "engine/ui/TextLayout.h"
#include "engine/ui/RichText.h"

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

// The text of each line laid out with ASCII 10 pixels wide and everything else 20.
std::vector<std::string> lines(const std::string& text, float width) {
    auto advance = [](uint32_t cp) { return cp < 0x80 ? 10.0f : 20.0f; };
    std::vector<std::string> out;
    for (const TextLine& l : TextLayout::Lines({{text, Color::White(), false}}, width, advance)) {
        std::string s;
        for (const TextSegment& seg : l.segments)
            s += seg.text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayoutTest, BreaksAtNewlinesSpacesAndBetweenChineseCharacters) {
    EXPECT_EQ(lines("ab\ncd", 0), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(lines("hello world again", 120), (std::vector<std::string>{"hello world", "again"}));
    EXPECT_EQ(lines("超出预算双击", 80), (std::vector<std::string>{"超出预算", "双击"}));
    EXPECT_EQ(lines("abcdefghij", 35), (std::vector<std::string>{"abc", "def", "ghi", "j"}));
}

TEST(TextLayoutTest, ClosingPunctuationNeverStartsALine) {
    using Lines = std::vector<std::string>;
    // Four wide characters fit a line of 80; the fifth would start the next one.
    const std::pair<const char*, Lines> cases[] = {
        {"超出预算，双击", {"超出预", "算，双击"}},
        {"超出预算。", {"超出预", "算。"}},
        {"超出预算！", {"超出预", "算！"}},
        {"超出预算？", {"超出预", "算？"}},
        {"超出预算、双", {"超出预", "算、双"}},
        {"「超出预」』", {"「超出", "预」』"}}, // two closers in a row go together
        {"（超出预）》", {"（超出", "预）》"}},
        {"超出预算!双击", {"超出预", "算!双击"}}, // the game's texts close with ASCII marks too
        {"超出预算双击", {"超出预算", "双击"}},   // no punctuation: the plain break
        {"，，，，，", {"，，，，", "，"}},       // nothing but punctuation still breaks
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(lines(text, 80), expected) << text;
}

} // namespace
} // namespace spanfall
