/*
 * Checks how scenario JSON becomes typed steps, how bad input is reported, and how expected values
 * are compared with a state. The parser tests feed text through one helper and look either at the
 * resulting scenario or at its list of problems; a refused text yields problems and no scenario.
 * Tables of rows pair each input with the message or result it must give. The last test leaves
 * parsing aside and calls Expectation::Compare directly, where an empty result means the
 * expectation holds.
 */
#include "game/scenario/ScenarioFile.h"
#include "engine/platform/DateTimeText.h"
#include "game/scenario/Expectation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spanfall {
namespace {

// The fixed name "s.json" is what the expected messages begin with; nothing is read from disk.
ScenarioParse Parse(const std::string& text) {
    return ScenarioFileParser::Parse("s.json", text);
}

// One matching line is enough, so a row may quote just the telling part of a message, and further
// problems beside it do not fail the row.
bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& l : lines)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

TEST(ScenarioFileTest, ReadsEveryStepKindAndTheTopLevelOverrides) {
    ScenarioParse p = Parse(R"({
      "seed": 9, "cohort": "PVP", "ads": "close", "levelFile": "levels/x.json", "clock": "2026-03-01 14:59:59",
      "prefs": {"关卡": 10, "volume": 0.5, "whole": 3.0, "NAME": "t"},
      "steps": [
        {"wait": 1.5}, {"press": "playBtn"},
        {"touch": [{"id": 0, "phase": "began", "x": 1, "y": 2}, {"id": 1, "phase": "stationary", "x": 3, "y": 4}]},
        {"tap": [10, 20]}, {"drag": {"from": [0, 0], "to": [5, 5], "seconds": 0.5}},
        {"pinch": {"center": [100, 100], "scale": 0.5, "seconds": 0.2}},
        {"drawBeam": {"from": 0, "to": 3}}, {"doubleTapBeam": {"from": 3, "to": 0}},
        {"key": "ctrl+z"}, {"focus": false}, {"expect": {"status": "PLAYING", "beams.0.start": 0}},
        {"snapshot": "a"}, {"advanceClock": -86400.5}, {"type": "张伟"}
      ]})");
    // The scenario is dereferenced next, so the test must stop here if there is none; the first
    // problem is printed to say why.
    ASSERT_TRUE(p.scenario) << (p.problems.empty() ? "" : p.problems[0]);
    const ScenarioFile& s = *p.scenario;
    EXPECT_EQ(*s.seed, 9u);
    EXPECT_EQ(*s.cohort, "PVP");
    EXPECT_EQ(*s.ads, AdsOutcome::CLOSE);
    EXPECT_EQ(s.levelFile, "levels/x.json");
    EXPECT_EQ(DateTimeText::Format(*s.clock), "2026-03-01 14:59:59");
    // Entries keep the order they have in the text, so indexes 0 to 3 stand for the whole number,
    // 0.5, 3.0 and the string.
    ASSERT_EQ(s.prefs.size(), 4u);
    EXPECT_EQ(s.prefs[0].Type(), PrefsType::Int);
    EXPECT_EQ(std::get<int>(s.prefs[0].value), 10);
    EXPECT_EQ(s.prefs[1].Type(), PrefsType::Float);
    // A number written with a fraction is a float even when the fraction is zero.
    EXPECT_EQ(s.prefs[2].Type(), PrefsType::Float);
    EXPECT_EQ(s.prefs[3].Type(), PrefsType::String);
    // Also guards the loop below, which indexes a table of 14 names by step number. A step added
    // to the text needs its name at the same place in that table and a new count here.
    ASSERT_EQ(s.steps.size(), 14u);
    const char* kinds[] = {"wait",   "press",    "touch",         "tap", "drag",
                           "pinch",  "drawBeam", "doubleTapBeam", "key", "focus",
                           "expect", "snapshot", "advanceClock",  "type"};
    for (size_t i = 0; i < s.steps.size(); ++i)
        EXPECT_STREQ(StepKind(s.steps[i]), kinds[i]);
    // The stationary finger adds no event; the other becomes a press.
    const auto& touch = std::get<TouchStep>(s.steps[2]);
    ASSERT_EQ(touch.events.size(), 1u);
    EXPECT_EQ(touch.events[0].type, TouchEvent::Type::Down);
    // "ctrl+z" is split into the key Z and a list of modifiers, with "ctrl" read as the left
    // control key.
    const auto& key = std::get<KeyStep>(s.steps[8]);
    EXPECT_EQ(key.key, Key::Z);
    EXPECT_EQ(key.modifiers, std::vector<Key>{Key::LeftControl});
    // A clock step may go backwards and carry a fraction: this one is a day and half a second into
    // the past.
    EXPECT_DOUBLE_EQ(std::get<AdvanceClockStep>(s.steps[12]).seconds, -86400.5);
    EXPECT_EQ(std::get<TypeStep>(s.steps[13]).text, "张伟");
}

TEST(ScenarioFileTest, EveryProblemNamesItsStepAndWhatIsWrong) {
    struct Row {
        const char* text;
        const char* fragment;
    };
    // Steps are numbered from 1 in the messages, while entries inside a step count from 0, as in
    // "step 1 (touch)[0]". Columns count from 1 as well: the first text is 11 characters long, so
    // the error at its end is given as column 12.
    const Row rows[] = {
        {R"({"steps": [)", "s.json: not valid JSON at line 1, column 12"},
        {R"([1, 2])", "s.json: must be an object, not a list"},
        {R"({})", "s.json: steps: missing (required)"},
        {R"({"steps": [], "speed": 2})", "s.json: speed: unknown field"},
        {R"({"seed": -1, "steps": []})", "s.json: seed: -1 is out of range 0..4294967295"},
        {R"({"ads": "maybe", "steps": []})", "s.json: ads: wants reward, close or unavailable"},
        {R"({"prefs": {"k": [1]}, "steps": []})",
         "s.json: prefs.k: wants a whole number, a number with a fraction or a string, not [1]"},
        {R"({"prefs": {"k": 3000000000}, "steps": []})",
         "prefs.k: 3000000000 is out of range -2147483648..2147483647"},
        {R"({"steps": [{"wait": -1}]})", "s.json: step 1 (wait): -1 is out of range 0..3600"},
        {R"({"steps": [{"wait": 1, "press": "a"}]})", "step 1: wants an object with exactly one key"},
        {R"({"steps": [{"wait": 1}, {"fly": 1}]})", "step 2 (fly): unknown step \"fly\""},
        {R"({"steps": [{"press": ""}]})", "step 1 (press): wants a widget name"},
        {R"({"steps": [{"tap": [1]}]})", "step 1 (tap): wants a screen position [x, y]"},
        {R"({"steps": [{"drawBeam": {"from": 2}}]})", "step 1 (drawBeam).to: missing (required)"},
        {R"({"steps": [{"drawBeam": {"from": 2, "to": 2}}]})", "\"from\" and \"to\" are the same point"},
        {R"({"steps": [{"doubleTapBeam": {"from": -1, "to": 2}}]})",
         "step 1 (doubleTapBeam).from: -1 is out of range 0..2147483647"},
        {R"({"steps": [{"drag": {"from": [0, 0], "to": [1, 1]}}]})",
         "step 1 (drag).seconds: missing (required)"},
        {R"({"steps": [{"pinch": {"center": [0, 0], "scale": 0, "seconds": 1}}]})",
         "step 1 (pinch).scale: 0 is out of range 0.001..1000"},
        {R"({"steps": [{"touch": [{"id": 0, "phase": "hover", "x": 0, "y": 0}]}]})",
         "step 1 (touch)[0].phase: wants began, moved, stationary, ended or canceled, not \"hover\""},
        {R"({"steps": [{"touch": [{"id": 1, "phase": "began", "x": 0, "y": 0}, {"id": 1, "phase": "ended", "x": 0, "y": 0}]}]})",
         "finger 1 appears twice in one frame"},
        {R"({"steps": [{"key": "hyper+a"}]})", "step 1 (key): unknown modifier \"hyper\""},
        {R"({"steps": [{"key": "f13"}]})", "step 1 (key): unknown key \"f13\""},
        {R"({"clock": "2026-03-01T14:59:59", "steps": []})", "s.json: clock: wants a local date and time"},
        {R"({"clock": 1772377199, "steps": []})", "s.json: clock: wants a local date and time"},
        {R"({"steps": [{"advanceClock": "1h"}]})", "step 1 (advanceClock): wants a number of seconds"},
        {R"({"steps": [{"focus": "yes"}]})", "step 1 (focus): wants true or false"},
        {R"({"steps": [{"type": 12}]})", "step 1 (type): wants the text to type"},
        {R"({"steps": [{"expect": {"speed": 1}}]})", "step 1 (expect): unknown state field \"speed\""},
        {R"({"steps": [{"expect": {"beams..kind": "WOOD"}}]})", "has an empty part"},
        {R"({"steps": [{"expect": {"usedCost": {"min": "a"}}}]})", "\"min\" wants a number"},
        {R"({"steps": [{"snapshot": "a"}, {"snapshot": "a"}]})",
         "step 2 (snapshot): the name \"a\" is taken"},
    };
    for (const Row& r : rows) {
        ScenarioParse p = Parse(r.text);
        // Expectations rather than assertions, so one wrong row does not hide the rows after it.
        EXPECT_FALSE(p.scenario) << r.text;
        EXPECT_TRUE(AnyContains(p.problems, r.fragment))
            << r.text << "\n  wanted: " << r.fragment
            << "\n  got: " << (p.problems.empty() ? "" : p.problems[0]);
    }
}

// Texts that once crashed the runner or were played wrongly: each is refused with one line.
TEST(ScenarioFileTest, HostileTextsAreRefusedWithOneLine) {
    // 100,000 nested lists, far past the limit of 64. They sit under the unknown field "junk", yet
    // the single problem wanted is the depth, so the text must be refused before its fields are
    // looked at.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Owned strings, because the row with the deep nesting is joined together at run time.
    struct Row {
        std::string text, problem;
    };
    // The rows sit just where a number stops fitting. 1e400 is too large for a double, so it fails
    // as JSON, while 1e30 can be read and fails on the range of a position. In "f4294967297" the
    // number is 2^32 + 1, which would wrap round to 1 in 32 bits and pass for F1; it must stay an
    // unknown key.
    const Row rows[] = {
        {R"({"seed": 1e400, "steps": []})", "s.json: not valid JSON: number overflow parsing '1e400'"},
        {R"({"steps": [{"wait": 1e400}]})", "s.json: not valid JSON: number overflow parsing '1e400'"},
        {R"({"steps": [{"expect": {"coins": 1e400}}]})",
         "s.json: not valid JSON: number overflow parsing '1e400'"},
        {R"({"steps": [], "junk": )" + deep + "}", "s.json: nested deeper than 64 levels at line 1, column"},
        {R"({"steps": [{"expect": {"store": {"COIN": {"min": "x"}}}}]})",
         "s.json: step 1 (expect): \"store\": \"min\" wants a number, not \"x\""},
        {R"({"steps": [{"expect": {"beams": [{"startForce": {"max": null}}]}}]})",
         "\"max\" wants a number, not null"},
        {R"({"steps": [{"key": "f4294967297"}]})", "s.json: step 1 (key): unknown key \"f4294967297\""},
        {R"({"steps": [{"key": "f99999999999"}]})", "s.json: step 1 (key): unknown key \"f99999999999\""},
        {R"({"steps": [{"wait": 4e7}]})", "s.json: step 1 (wait): 4e+07 is out of range 0..3600"},
        {R"({"steps": [{"drag": {"from": [0, 0], "to": [1, 1], "seconds": 1e9}}]})",
         "s.json: step 1 (drag).seconds: 1e+09 is out of range 0..3600"},
        {R"({"steps": [{"tap": [1e30, 0]}]})",
         "s.json: step 1 (tap)[0]: 1e+30 is out of range -1e+06..1e+06"},
        {R"({"steps": [], "steps": []})", "s.json: steps: the key appears twice in one object"},
    };
    for (const Row& r : rows) {
        ScenarioParse p = Parse(r.text);
        // Only the first 60 characters are printed, or the nested text would flood the output.
        EXPECT_FALSE(p.scenario) << r.text.substr(0, 60);
        // Exactly one problem is wanted here, unlike in the table test above, and this must hold
        // before the first entry is read.
        ASSERT_EQ(p.problems.size(), 1u) << r.text.substr(0, 60);
        EXPECT_NE(p.problems[0].find(r.problem), std::string::npos) << p.problems[0];
    }
    // The highest function key these tests accept: "f13" is refused above, so a stricter check on
    // key names must still let this one through.
    EXPECT_EQ(ScenarioFileParser::KeyByName("f12"), Key::F12);
}

TEST(ScenarioFileTest, ReportsEveryProblemOfTheFileAtOnce) {
    // The seed, the first step and the second step are each wrong and give one problem apiece; the
    // valid third step adds none. Parsing therefore has to go on after a fault instead of stopping
    // at the first.
    ScenarioParse p = Parse(R"({"seed": "x", "steps": [{"wait": -1}, {"tap": 3}, {"wait": 1}]})");
    EXPECT_FALSE(p.scenario);
    EXPECT_EQ(p.problems.size(), 3u);
}

TEST(ScenarioFileTest, AMissingFileIsNamed) {
    ScenarioParse p = ScenarioFileParser::Load("/no/such/scenario.json");
    EXPECT_FALSE(p.scenario);
    ASSERT_EQ(p.problems.size(), 1u);
    // Compared in full: the path stands as it was passed in, and a missing file gives this line
    // alone, with no complaint about JSON.
    EXPECT_EQ(p.problems[0], "/no/such/scenario.json: no such file");
}

TEST(ExpectationTest, PathsAndOperators) {
    // The store has a key of its own called "length", and the cost is slightly off a whole number;
    // both are there for rows below.
    Expectation::Json state = Expectation::Json::parse(R"({
        "status": "PLAYING", "usedCost": 100.00001, "toasts": ["a", "超出预算!"],
        "store": {"关卡": 2, "length": 7},
        "beams": [{"kind": "WOOD", "start": 0, "end": {"free": [1, 2, 0]}, "startForce": 12.5}]})");
    struct Row {
        const char* field;
        const char* expected;
        bool holds;
    };
    // A negative index counts from the end, so "toasts.-1" is the second of two. "length" gives
    // the size of a list, 2 for the toasts, but in the store the real key wins and gives 7.
    // "contains" looks for an element in a list, a part of a string or a key of an object. The
    // cost 100.00001 passes for 100 but not for 100.1, so small differences are forgiven. A plain
    // object must name every key: {"kind": "WOOD"} alone does not match the beam, though operators
    // may be nested inside a full one.
    const Row rows[] = {
        {"status", R"("PLAYING")", true},
        {"status", R"("RUNNING")", false},
        {"usedCost", "100", true},
        {"usedCost", "100.1", false},
        {"toasts.-1", R"("超出预算!")", true},
        {"toasts.length", "2", true},
        {"toasts", R"({"contains": "a"})", true},
        {"toasts", R"({"contains": "b"})", false},
        {"toasts.1", R"({"contains": "预算"})", true},
        {"store.关卡", R"({"not": 1})", true},
        {"store.length", "7", true},
        {"store", R"({"contains": "关卡"})", true},
        {"beams.0.startForce", R"({"min": 10, "max": 13})", true},
        {"beams.0.startForce", R"({"max": 12})", false},
        {"beams.0.end.free", "[1, 2, 0]", true},
        {"beams.0", R"({"kind": "WOOD", "start": 0, "end": {"free": [1, 2, 0]}, "startForce": {"min": 0}})",
         true},
        {"beams.0", R"({"kind": "WOOD"})", false},
        {"beams.3.kind", R"("WOOD")", false},
        {"status.x", R"("a")", false},
    };
    for (const Row& r : rows) {
        // The result is set only on a mismatch, hence the negation. A path that leads nowhere,
        // such as a fourth beam or a field inside a string, counts as a mismatch too and does not
        // throw.
        auto miss = Expectation::Compare(state, r.field, Expectation::Json::parse(r.expected));
        EXPECT_EQ(!miss, r.holds) << r.field << " " << r.expected;
    }
    // The two kinds of mismatch can be told apart: a path that does not exist clears the present
    // flag, while a differing value is handed back in actual for the report.
    auto absent = Expectation::Compare(state, "beams.3.kind", "WOOD");
    ASSERT_TRUE(absent);
    EXPECT_FALSE(absent->present);
    auto wrong = Expectation::Compare(state, "status", "RUNNING");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->actual, "PLAYING");
}

} // namespace
} // namespace spanfall
