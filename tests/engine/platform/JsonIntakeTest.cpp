/*
 * Checks reading of JSON that may be malformed, too large or of the wrong shape. JsonIntake parses
 * a text or loads a file under limits, and JsonField then walks the result and converts values
 * with range checks. Neither reports by exception here: a failed step adds a line to the intake's
 * Problems, beginning with the file name and, for fields, the path. The tests mostly compare those
 * lines, so the wording is part of what is fixed. The last test covers the UTF-8 repair used on
 * such messages.
 */
#include "engine/platform/JsonIntake.h"
#include "engine/platform/Utf8.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace spanfall {
namespace {

std::vector<std::string> ParseProblems(const std::string& text, JsonLimits limits = {}) {
    // The name serves as the prefix of the problem lines; Parse opens no file.
    JsonIntake intake("f.json", limits);
    intake.Parse(text);
    return intake.Problems();
}

struct BrokenText {
    std::string text;
    std::string problem;
};

// Mutations of a small good document, each to the one line that refuses it.
TEST(JsonIntakeTest, RefusesEachBrokenTextWithOneLine) {
    // The object is level 1 and the first bracket, at column 7, is level 2. Level 65, the first
    // one over the limit of 64, is therefore the 64th bracket, at column 6 + 64 = 70.
    const std::string deep = "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The problems are matched as parts of the line, so some give just its stable beginning. In
    // the cut-off array, column 12 is one past the last of 11 characters. Paths name members with
    // dots and elements with indexes, as in p[1].y.z.
    const BrokenText cases[] = {
        {"", "f.json: the file is empty"},
        {" \n", "f.json: the file is empty"},
        {R"({"a": [1, 2)", "f.json: not valid JSON at line 1, column 12: syntax error"},
        {"{\"a\": 1,\n \"b\" 2}", "f.json: not valid JSON at line 2, column"},
        {R"({"a": 1e400})", "f.json: not valid JSON: number overflow parsing '1e400'"},
        {R"({"a": -1e400})", "number overflow"},
        {deep, "f.json: nested deeper than 64 levels at line 1, column 70"},
        {R"({"a": 1, "a": 2})", "f.json: a: the key appears twice in one object"},
        {R"({"p": [{"x": 1}, {"x": 1, "y": {"z": 0, "z": 0}}]})", "f.json: p[1].y.z: the key appears twice"},
        {R"([[0], {"k": 0, "k": 1}])", "f.json: [1].k: the key appears twice"},
        {"{\"a\": \"\xFF\"}", "f.json: not valid JSON at line 1"},
        {"{\"a\": 1} x", "f.json: not valid JSON"},
    };
    for (const BrokenText& c : cases) {
        std::vector<std::string> problems = ParseProblems(c.text);
        ASSERT_EQ(problems.size(), 1u) << c.text.substr(0, 40);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        // The message must be valid UTF-8 and short even when the input holds a stray byte or
        // 200,000 brackets.
        EXPECT_EQ(ValidUtf8(problems[0]), problems[0]);
        EXPECT_LT(problems[0].size(), 300u);
    }
}

TEST(JsonIntakeTest, LimitsBytesMembersAndDepthAsConfigured) {
    // The limits are given in the order bytes, depth, members. This text is 12 bytes long, over
    // the limit of 10.
    EXPECT_EQ(ParseProblems(R"({"a": 12345})", {10, 64, 1000}),
              std::vector<std::string>{"f.json: larger than 10 bytes"});
    EXPECT_EQ(ParseProblems(R"({"o": {"a": 1, "b": 2, "c": 3}})", {100, 64, 2}),
              std::vector<std::string>{"f.json: o: has more than 2 members"});
    EXPECT_EQ(ParseProblems("[[[1]]]", {100, 2, 10}),
              std::vector<std::string>{"f.json: nested deeper than 2 levels at line 1, column 3"});
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    EXPECT_TRUE(ParseProblems(R"([["[[[\"{{{"]])", {100, 2, 10}).empty());
}

TEST(JsonIntakeTest, LoadRefusesMissingOddAndOversizedFiles) {
    test::TempDir dir;
    const std::string big = dir.path + "/big.json", good = dir.path + "/good.json";
    std::ofstream(big) << "[" << std::string(5000, ' ') << "]";
    std::ofstream(good) << R"({"a": 1})";
    struct Case {
        // /dev/zero can be opened and never ends, so the kind of file has to be checked and not
        // just its size. The big file has 5002 bytes against a limit of 1000.
        std::string path, problem;
    } cases[] = {{dir.path + "/none.json", "no such file"},
                 {dir.path, "not a regular file"},
                 {"/dev/zero", "not a regular file"},
                 {big, "larger than 1000 bytes"}};
    for (const Case& c : cases) {
        JsonIntake intake(c.path, {1000, 64, 1000});
        EXPECT_FALSE(intake.Load());
        ASSERT_EQ(intake.Problems().size(), 1u);
        EXPECT_EQ(intake.Problems()[0], c.path + ": " + c.problem);
    }
    JsonIntake intake(good, {1000, 64, 1000});
    EXPECT_TRUE(intake.Load());
    EXPECT_EQ(intake.Root()["a"].Int(0, 1), 1);
}

struct FieldCase {
    const char* text;
    std::string problem;
};

TEST(JsonFieldTest, ReadsNumbersIntoTheirTypeWithoutWrapOrRounding) {
    // 4294967299 is 2^32 + 3 and would wrap to 3, inside the range, if it were cut to 32 bits
    // before the check; 2^64 - 1 would likewise turn into -1. A value written as 3.0 is refused
    // although it is whole.
    const FieldCase ints[] = {
        {"3", ""},
        {"4294967299", "v: 4294967299 is out of range 0..3"},
        {"18446744073709551615", "v: 18446744073709551615 is out of range 0..3"},
        {"-9223372036854775808", "v: -9223372036854775808 is out of range 0..3"},
        {"-1", "v: -1 is out of range 0..3"},
        {"3.0", "v: must be a whole number, not a number"},
        {"\"3\"", "v: must be a whole number, not a string"},
        {"null", "v: must be a whole number, not null"},
    };
    for (const FieldCase& c : ints) {
        // A new intake for each case, since problems add up over its life.
        JsonIntake intake("f.json");
        ASSERT_TRUE(intake.Parse(std::string(R"({"v": )") + c.text + "}"));
        std::optional<int> v = intake.Root()["v"].Int(0, 3);
        EXPECT_EQ(v.has_value(), c.problem.empty()) << c.text;
        EXPECT_EQ(intake.Problems(), c.problem.empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{"f.json: " + c.problem})
            << c.text;
    }
    // 1e39 fits a double but not a float, so the range must be checked before narrowing.
    const FieldCase floats[] = {
        {"0.1", ""},
        {"600", ""},
        {"0.0999", "v: 0.0999 is out of range 0.1..600"},
        {"1e39", "v: 1e+39 is out of range 0.1..600"},
        {"true", "v: must be a number, not a boolean"},
    };
    for (const FieldCase& c : floats) {
        JsonIntake intake("f.json");
        ASSERT_TRUE(intake.Parse(std::string(R"({"v": )") + c.text + "}"));
        // 0.1f is slightly larger than the double 0.1, yet the text "0.1" must be accepted as the
        // lower bound. Comparing the parsed double directly with the widened float would refuse
        // it.
        std::optional<float> v = intake.Root()["v"].Float(0.1f, 600);
        EXPECT_EQ(v.has_value(), c.problem.empty()) << c.text;
        if (!c.problem.empty()) {
            EXPECT_EQ(intake.Problems(), std::vector<std::string>{"f.json: " + c.problem});
        }
    }
}

TEST(JsonFieldTest, ChecksMembersListsAndNamesEveryPath) {
    JsonIntake intake("f.json");
    ASSERT_TRUE(intake.Parse(R"({"points": [{"at": [1, 2], "colour": 1}], "list": [1, 2, 3]})"));
    JsonField root = intake.Root();
    JsonField point = root["points"].At(0);
    // The first list holds the required members, the second the optional ones. One call reports
    // both faults: isBase is absent and "colour" is in neither list.
    EXPECT_FALSE(point.Object({"at", "isBase"}, {"color"}));
    EXPECT_TRUE(root["list"].List(3));
    EXPECT_FALSE(root["list"].List(2));
    EXPECT_FALSE(root["missing"].String());
    // Going to an element that is not there and asking whether it exists adds no problem, unlike
    // asking a missing field for a string.
    EXPECT_FALSE(point["at"].At(5).Exists());
    EXPECT_EQ(point["at"].At(1).Int(0, 9), 2);
    EXPECT_EQ(root["points"].Elements().size(), 1u);
    // Members come in the order of the text; sorted by name, "list" would be first.
    EXPECT_EQ(root.Members()[1].first, "list");
    // The lines stand in the order of the calls above, and an earlier failure does not stop later
    // checks.
    EXPECT_EQ(intake.Problems(), (std::vector<std::string>{
                                     "f.json: points[0].isBase: missing (required)",
                                     "f.json: points[0].colour: unknown field",
                                     "f.json: list: has 3 elements, at most 2",
                                     "f.json: missing: missing (required)",
                                 }));
}

TEST(JsonFieldTest, DumpsShortValidUtf8) {
    JsonIntake intake("f.json");
    ASSERT_TRUE(intake.Parse(R"({"s": "关卡关卡关卡", "n": [1, 2, 3]})"));
    EXPECT_EQ(intake.Root()["n"].Dump(), "[1,2,3]");
    // Cut between whole characters (3 bytes each), never inside one.
    EXPECT_EQ(intake.Root()["s"].Dump(8), "\"关卡...");
    EXPECT_EQ(intake.Root()["none"].Dump(), "nothing");
}

TEST(Utf8Test, ReplacesEveryMalformedByte) {
    // Each bad byte becomes its own U+FFFD (EF BF BD), so a cut-off two-byte piece gives two. The
    // longer cases are an overlong form, a surrogate and a code point above U+10FFFF. The literals
    // are split before "b" because a hex escape would take it in as another digit.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"关卡", "关卡"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\x80", "\xEF\xBF\xBD"},
        {"\xE5\x85", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ValidUtf8(in), out);
}

} // namespace
} // namespace spanfall
