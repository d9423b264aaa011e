#include "engine/platform/Utf8.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

TEST(Utf8Test, OnlyShortestFormsOfScalarValuesDecode) {
    const uint32_t X = 0xFFFD;
    const std::pair<const char*, std::vector<uint32_t>> cases[] = {
        {"\xC0\x80", {X, X}},               // overlong U+0000
        {"\xC1\xBF", {X, X}},               // overlong U+007F
        {"\xE0\x80\x80", {X, X, X}},        // overlong in three bytes
        {"\xF0\x8F\xBF\xBF", {X, X, X, X}}, // overlong U+FFFF in four
        {"\xED\xA0\x80", {X, X, X}},        // surrogate U+D800
        {"\xED\xBF\xBF", {X, X, X}},        // surrogate U+DFFF
        {"\xED\x9F\xBF", {0xD7FF}},         // just below the surrogates
        {"\xEE\x80\x80", {0xE000}},         // just above them
        {"\xF4\x8F\xBF\xBF", {0x10FFFF}},   // the last code point
        {"\xF4\x90\x80\x80", {X, X, X, X}}, // U+110000
        {"\xF7\xBF\xBF\xBF"
         "a",
         {X, X, X, X, 'a'}},        // far past the end of Unicode
        {"\xEF\xBF\xBD", {0xFFFD}}, // the mark itself is fine
        {"\xC2\x80", {0x80}},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(Utf8::Decode(bytes), expected) << ::testing::PrintToString(std::string(bytes));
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
