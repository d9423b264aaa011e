/*
 * Feeds level and environment texts to the loader and whole directories to the library, and checks
 * both what is read and how faults are told. A load gives back either a value or a list of problem
 * lines, led by the file's name or path. Many tests start from GoodLevel, a document that passes,
 * and change one thing in it, so that a refusal can come only from that change. The library tests
 * go further and check what a single file cannot show: names across files and the number of
 * levels.
 */
#include "engine/platform/IO.h"
#include "game/levels/LevelFileLoader.h"
#include "game/levels/LevelLibrary.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>

namespace spanfall {
namespace {

using nlohmann::json;

// Falls back to the working directory when SPANFALL_SOURCE_DIR is not set; getenv then returns
// null, which must not reach std::string.
std::string ShippedLevels() {
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    return std::string(source ? source : ".") + "/data/levels";
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}

TEST(LevelFileTest, EveryShippedLevelLoads) {
    LevelLibrary lib = LevelLibrary::Load(ShippedLevels());
    EXPECT_TRUE(lib.problems.empty()) << Joined(lib.problems);
    // Level numbers past the end repeat the levels from the sixth on, so fewer than six main
    // levels would leave nothing to repeat.
    EXPECT_GE(lib.mainLevels.size(), 6u);
    EXPECT_GE(lib.famousLevels.size(), 2u);
    for (const auto* list : {&lib.mainLevels, &lib.famousLevels})
        for (const LevelFile& level : *list) {
            EXPECT_FALSE(level.environment.empty()) << level.path;
            EXPECT_GT(level.star_2_cost, 0) << level.path;
            int hints = 0;
            for (const PointDef& p : level.points)
                hints += static_cast<int>(p.hints.size());
            EXPECT_GT(hints, 0) << level.path << " has no hint beams to build";
        }
    // The fifth main level is the first bonus level: coins need a spot to fall from.
    ASSERT_GE(lib.mainLevels.size(), 5u);
    EXPECT_TRUE(lib.mainLevels[4].coinSpot.has_value());
}

/// A small level that passes every check.
json GoodLevel() {
    // Points are referred to by their place in the list, from 0: the hint joins 0 to 2 and the
    // beam 2 to 1. The load and the lose volume are well apart, the crate's underside at 0.5 and
    // the volume's top at -10 + 4 / 2 = -8. The cases below count on these numbers, so a change
    // here can change which problem they raise.
    return json::parse(R"({
        "title": "test", "difficult": "EASY", "environment": null,
        "totalCost": 100, "star_1_cost": 80, "star_2_cost": 60,
        "totalMass": 50, "fallModeMassOffset": 10, "increaseDiffMassfOffset": 0,
        "haveHint": true, "isDrawModeFree": true, "deleteCount": 2,
        "camera": {"start": [0, 2, 15], "up": 8, "down": -2},
        "drawingSurface": {"center": [0, 0, 0], "size": [30, 20, 0.1]},
        "points": [
            {"position": [-4, 0, 0], "isBase": true, "hints": [{"to": 2, "type": "WOOD"}]},
            {"position": [4, 0, 0], "isBase": true},
            {"position": [0, 0, 0], "isBase": false, "beams": [{"to": 1, "type": "IRON"}]}
        ],
        "loads": [{"name": "crate", "shape": "box", "size": [1, 1, 1], "position": [0, 1, 0]}],
        "loseVolumes": [{"center": [0, -10, 0], "size": [100, 4, 100]}]
    })");
}

TEST(LevelFileTest, GoodLevelReadsEveryField) {
    json doc = GoodLevel();
    // The good level has no decks, so the plank that baseObj names has to be added too; a name
    // that matches no load or deck is refused.
    doc["decks"] =
        json::parse(R"([{"name": "plank", "shape": "box", "size": [2, 0.2, 1], "position": [0, 0, 0]}])");
    doc["points"][0]["baseObj"] = "plank";
    doc["coinSpot"] = json::parse(R"({"position": [0, 5, 0], "radius": 2})");
    auto load = LevelFileLoader::ParseLevel("good.json", doc.dump());
    ASSERT_TRUE(load.value) << Joined(load.problems);
    const LevelFile& l = *load.value;
    EXPECT_EQ(l.totalCost, 100);
    EXPECT_EQ(l.points.size(), 3u);
    EXPECT_EQ(l.points[0].baseObj, "plank");
    EXPECT_EQ(l.points[2].beams[0].type, BeamType::IRON);
    EXPECT_TRUE(l.points[1].isDrawable); // optional, defaults to true
    EXPECT_FLOAT_EQ(l.coinSpot->radius, 2);
    EXPECT_FALSE(l.camera.left.has_value());
}

struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* message; ///< what the one problem line must contain after "bad.json: "
};

class BrokenLevelTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevelTest, GivesOneClearLine) {
    json doc = GoodLevel();
    GetParam().breakIt(doc);
    // A discarded value has no JSON text, so the NotJson case sends an unclosed brace instead.
    auto load = LevelFileLoader::ParseLevel("bad.json", doc.is_discarded() ? "{" : doc.dump());
    EXPECT_FALSE(load.value);
    // Exactly one line: a fault must not bring follow-up problems in other fields with it.
    ASSERT_EQ(load.problems.size(), 1u) << Joined(load.problems);
    EXPECT_EQ(load.problems[0].rfind("bad.json: ", 0), 0u) << load.problems[0];
    EXPECT_NE(load.problems[0].find(GetParam().message), std::string::npos) << load.problems[0];
}

// The values are chosen to hit one rule each. 4294967297 is 2^32 + 1, which would come out as 1, a
// budget in range, if cut to 32 bits. A star_2_cost of 90 is under the budget of 100 but above the
// 80 of star_1_cost. A beam has no direction: one from point 1 to 2 repeats the one from 2 to 1 in
// the good level. Camera down 9 is above up 8, and the misspelt havehint is refused although
// haveHint is there as well.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevelTest,
    ::testing::Values(
        BrokenCase{"NotJson", [](json& d) { d = json(json::value_t::discarded); },
                   "bad.json: not valid JSON"},
        BrokenCase{"LoadInALoseVolume",
                   [](json& d) {
                       // The volume is 4 high, so at centre y 2 it spans 0 to 4 and takes in the
                       // crate at y 1.
                       d["loseVolumes"][0]["center"] = json::array({0, 2, 0});
                   },
                   "loads[0].position: starts inside loseVolumes[0]"},
        BrokenCase{"TooMuchScenery",
                   [](json& d) {
                       json box = json::parse(
                           R"({"shape": "box", "size": [1, 1, 1], "position": [0, 0, 0], "solid": false})");
                       d["scenery"] = json::array();
                       for (int i = 0; i < 1001; ++i)
                           d["scenery"].push_back(box);
                   },
                   "scenery: has 1001 elements, at most 1000"},
        BrokenCase{"BudgetBeyondTheIntRange", [](json& d) { d["totalCost"] = 4294967297; },
                   "totalCost: 4294967297 is out of range 1..1000000"},
        BrokenCase{"MissingBudget", [](json& d) { d.erase("totalCost"); }, "totalCost: missing (required)"},
        BrokenCase{"BudgetAsText", [](json& d) { d["totalCost"] = "100"; },
                   "totalCost: must be a whole number, not a string"},
        BrokenCase{"BudgetZero", [](json& d) { d["totalCost"] = 0; },
                   "totalCost: 0 is out of range 1..1000000"},
        BrokenCase{"Difficulty", [](json& d) { d["difficult"] = "easy"; },
                   "difficult: \"easy\" is not a difficulty (EASY, MEDIUM, HARD)"},
        BrokenCase{"StarsAboveEachOther", [](json& d) { d["star_2_cost"] = 90; },
                   "star_2_cost: 90 is above star_1_cost 80"},
        BrokenCase{"MisspeltField", [](json& d) { d["havehint"] = true; }, "havehint: unknown field"},
        BrokenCase{"HintToNowhere", [](json& d) { d["points"][0]["hints"][0]["to"] = 9; },
                   "points[0].hints[0].to: 9 is not a point index (the level has 3 points)"},
        BrokenCase{"HintToItself", [](json& d) { d["points"][0]["hints"][0]["to"] = 0; },
                   "points[0].hints[0].to: a beam cannot start and end at the same point"},
        BrokenCase{"BeamKind", [](json& d) { d["points"][2]["beams"][0]["type"] = "STEEL"; },
                   "points[2].beams[0].type: \"STEEL\" is not a beam kind (WOOD, IRON, SUPER)"},
        BrokenCase{"BeamListedTwice",
                   [](json& d) { d["points"][1]["beams"] = json::parse(R"([{"to": 2, "type": "WOOD"}])"); },
                   "points[2].beams: the beam to point 1 is already listed on that point"},
        BrokenCase{"ShortPosition",
                   [](json& d) {
                       d["points"][1]["position"] = json::array({4, 0});
                   },
                   "points[1].position: must be a list of 3 numbers"},
        BrokenCase{"NoBaseFlag", [](json& d) { d["points"][1].erase("isBase"); },
                   "points[1].isBase: missing (required)"},
        BrokenCase{"NoLoad", [](json& d) { d["loads"] = json::array(); },
                   "loads: a level needs at least one load object"},
        BrokenCase{"NoLoseVolume", [](json& d) { d["loseVolumes"] = json::array(); },
                   "loseVolumes: a level needs at least one lose volume"},
        BrokenCase{"UnknownShape", [](json& d) { d["loads"][0]["shape"] = "cone"; },
                   "loads[0].shape: \"cone\" is not a shape (box, sphere, capsule)"},
        BrokenCase{"FlatCapsule",
                   [](json& d) {
                       d["loads"][0]["shape"] = "capsule";
                       // The good level's 1 by 1 by 1 would do for a capsule, being as high as it
                       // is wide, so the size is changed as well: 1 high and 2 wide.
                       d["loads"][0]["size"] = json::array({2, 1, 2});
                   },
                   "loads[0].size: a capsule must be at least as high (y) as it is wide (x)"},
        BrokenCase{"NegativeSize", [](json& d) { d["loads"][0]["size"][1] = -1; },
                   "loads[0].size[1]: -1 is out of range 0.01..500"},
        BrokenCase{"UnknownTexture", [](json& d) { d["loads"][0]["texture"] = "marble"; },
                   "loads[0].texture: \"marble\" is not a texture"},
        BrokenCase{"BadColour",
                   [](json& d) {
                       d["loads"][0]["color"] = json::array({1, 2, 0});
                   },
                   "loads[0].color[1]: 2 is out of range 0..1"},
        BrokenCase{"BaseObjectUnknown", [](json& d) { d["points"][0]["baseObj"] = "raft"; },
                   "points[0].baseObj: \"raft\" names no load object or deck plank"},
        BrokenCase{"BaseObjectOnFreePoint", [](json& d) { d["points"][2]["baseObj"] = "crate"; },
                   "points[2].baseObj: only a base point (isBase true) can be fixed to an object"},
        BrokenCase{"OneTurningMarker",
                   [](json& d) {
                       // Only left is given, and the problem is told on right, the marker that is
                       // absent.
                       d["camera"]["left"] = json::array({-10, 0, -10});
                   },
                   "camera.right: the turning limits need both left and right markers"},
        BrokenCase{"CameraLimitsUpsideDown", [](json& d) { d["camera"]["down"] = 9; },
                   "camera.down: the lower limit is above the upper limit"},
        BrokenCase{"EnvironmentNumber", [](json& d) { d["environment"] = 3; },
                   "environment: must be a name or null, not a whole number"},
        BrokenCase{"NoDrawingSurface", [](json& d) { d.erase("drawingSurface"); },
                   "drawingSurface: missing (required)"},
        BrokenCase{"CoinSpotRadius",
                   [](json& d) { d["coinSpot"] = json::parse(R"({"position": [0, 5, 0]})"); },
                   "coinSpot.radius: missing (required)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three faults in unrelated places: a required field gone, a number out of range and an unknown
// beam kind. The loader must carry on after the first, so that one load lists them all.
TEST(LevelFileTest, EveryProblemIsReportedAtOnce) {
    json doc = GoodLevel();
    doc.erase("title");
    doc["deleteCount"] = -1;
    doc["points"][0]["hints"][0]["type"] = "GLASS";
    auto load = LevelFileLoader::ParseLevel("bad.json", doc.dump());
    EXPECT_FALSE(load.value);
    EXPECT_EQ(load.problems.size(), 3u) << Joined(load.problems);
}

TEST(LevelFileTest, MissingFileIsAProblemNotACrash) {
    auto load = LevelFileLoader::LoadLevel("/nonexistent/level.json");
    EXPECT_FALSE(load.value);
    ASSERT_EQ(load.problems.size(), 1u);
    EXPECT_EQ(load.problems[0], "/nonexistent/level.json: no such file");
}

// Texts no JSON value can stand for, each refused with one line, fast.
TEST(LevelFileTest, HostileTextsAreRefusedWithOneLine) {
    const std::string good = GoodLevel().dump();
    std::string duplicate = good;
    // Replacing zero characters inserts. The second key has to go in as text, because a json
    // object holds a key only once and dump could not write it twice.
    duplicate.replace(duplicate.find("\"totalCost\":"), 0, "\"totalCost\":5,");
    // Each text hits one limit. The 200000 brackets stay under the size limit of 1048576 bytes and
    // so reach the depth check, while 2 << 20 is 2097152 bytes, over the size limit. 1e400 is
    // beyond the largest double, about 1.8e308, so the parser itself refuses it.
    const std::pair<std::string, std::string> cases[] = {
        {duplicate, "bad.json: totalCost: the key appears twice in one object"},
        {"{\"title\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "bad.json: nested deeper than 64 levels"},
        {std::string(2 << 20, '['), "bad.json: larger than 1048576 bytes"},
        {R"({"totalCost": 1e400})", "bad.json: not valid JSON: number overflow"},
    };
    for (const auto& [text, problem] : cases) {
        auto load = LevelFileLoader::ParseLevel("bad.json", text);
        EXPECT_FALSE(load.value);
        ASSERT_EQ(load.problems.size(), 1u) << problem;
        EXPECT_NE(load.problems[0].find(problem), std::string::npos) << load.problems[0];
    }
    test::TempDir dir;
    const std::string big = dir.path + "/big.json";
    // 8 << 20 is 8388608 bytes, eight times the limit. Here the text comes from disk, so the size
    // rule is checked through LoadLevel too, with the file's path in front of the message.
    IO::CrtFile(big, std::string(8 << 20, '['));
    EXPECT_EQ(LevelFileLoader::LoadLevel(big).problems,
              std::vector<std::string>{big + ": larger than 1048576 bytes"});
}

TEST(LevelFileTest, ABoundWrittenInTheFileIsWithinItsOwnRange) {
    json doc = GoodLevel();
    // 0.1 has no exact binary form, and the float nearest to it is slightly larger than the double
    // nearest to it. A lower bound held as float and compared with the value read as double would
    // refuse the very number the rule allows.
    doc["movingScenery"] = json::parse(
        R"([{"shape": "box", "size": [1, 1, 1], "position": [0, 5, 0], "solid": true, "offset": [0, 1, 0], "seconds": 0.1}])");
    auto load = LevelFileLoader::ParseLevel("good.json", doc.dump());
    EXPECT_TRUE(load.value) << Joined(load.problems);
}

TEST(LevelFileTest, AnEnvironmentNamesOnlyAnAmbienceLoopOfTheSoundBank) {
    struct Case {
        const char* ambience;
        const char* problem; ///< empty: the file loads with that loop
    };
    // The prefix is not enough: ambience_trumpet has it and is refused all the same, so a name has
    // to be on the list that the message for go begins to quote.
    const Case cases[] = {
        {"ambience_desert", ""},
        {"go", "ambience: \"go\" is not an ambience loop (ambience_alien, ambience_desert, "},
        {"ambience_trumpet", "ambience: \"ambience_trumpet\" is not an ambience loop"},
    };
    for (const Case& c : cases) {
        // json::array() is written out because empty braces would not make a JSON array; the outer
        // braces become one object of four keys.
        json env = {{"name", "island"},
                    {"sky", {0.5, 0.7, 0.9}},
                    {"scenery", json::array()},
                    {"ambience", c.ambience}};
        auto load = LevelFileLoader::ParseEnvironment("island.json", env.dump());
        if (std::string(c.problem).empty()) {
            ASSERT_TRUE(load.value) << Joined(load.problems);
            EXPECT_EQ(load.value->ambience, c.ambience);
        } else {
            ASSERT_EQ(load.problems.size(), 1u) << c.ambience << ": " << Joined(load.problems);
            EXPECT_NE(load.problems[0].find(c.problem), std::string::npos) << load.problems[0];
        }
    }
    auto plain = LevelFileLoader::ParseEnvironment("plain.json", R"({"name": "plain", "sky": [0.5, 0.7, 0.9],
        "scenery": []})");
    ASSERT_TRUE(plain.value);
    EXPECT_EQ(plain.value->ambience, "") << "no loop of its own: the general tracks";
}

TEST(LevelFileTest, LibraryChecksEnvironmentsAndLevelCounts) {
    test::TempDir dir;
    IO::CrtDir(dir.path + "/main");
    IO::CrtDir(dir.path + "/famous");
    IO::CrtDir(dir.path + "/environments");
    json level = GoodLevel();
    // The name is a valid string, but the only environment file is meadow, so the fault shows up
    // when the library compares the files.
    level["environment"] = "moon";
    IO::CrtFile(dir.path + "/main/level_01.json", level.dump());
    IO::CrtFile(dir.path + "/environments/meadow.json", R"({"name": "meadow", "sky": [0.5, 0.7, 0.9],
        "scenery": []})");
    LevelLibrary lib = LevelLibrary::Load(dir.path);
    // The order counts, as the lines are read by index: the level's own problem, then the main
    // count of 1, then the empty famous directory.
    ASSERT_EQ(lib.problems.size(), 3u) << Joined(lib.problems);
    EXPECT_NE(lib.problems[0].find("level_01.json: environment: \"moon\" is not an environment"),
              std::string::npos);
    EXPECT_NE(lib.problems[1].find("1 main levels; the game needs more than five"), std::string::npos);
    EXPECT_NE(lib.problems[2].find("no famous building"), std::string::npos);
}

} // namespace
} // namespace spanfall
