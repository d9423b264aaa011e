/*
 * Checks how the proof section of a level file is read against the level it belongs to. SmallLevel
 * supplies the points, hints and limits that a proof is checked against, WithProof wraps proof
 * text into a whole file, and LevelProofLoader::Parse returns either a proof or a list of problem
 * lines. The first tests read well-formed proofs field by field; the last is a table of broken
 * texts, each of which must yield no proof and a line naming the field at fault.
 */
#include "game/validation/LevelProofLoader.h"
#include "game/levels/LevelFileLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace spanfall {
namespace {

/// Three points: two anchors and a free point with a hint beam from each anchor.
LevelFile SmallLevel() {
    LevelFile level;
    // Problem lines begin with this name, as the expected texts below show.
    level.path = "small.json";
    // Caps fallRemoval: one removed beam is accepted, while the table's proof with two is refused.
    level.deleteCount = 1;
    // Floor for a recorded cheapestCost: 50 and 80 are allowed, 40 is not.
    level.star_2_cost = 50;
    // Valid point indices are therefore 0 to 2, so a beam to point 7 is refused.
    level.points.resize(3);
    level.points[0].isBase = true;
    level.points[1].isBase = true;
    level.points[0].hints.push_back({2, BeamType::WOOD});
    // The only iron hint; turning it to wood leaves a hint solution without iron, which the margin
    // test relies on.
    level.points[1].hints.push_back({2, BeamType::IRON});
    return level;
}

// The argument is pasted in as raw JSON, neither quoted nor checked, so broken text reaches the
// parser unchanged.
std::string WithProof(const std::string& proof) {
    return "{\"proof\": " + proof + "}";
}

TEST(LevelProofLoaderTest, ReadsDesignsOfBothKindsAndTheFallRemoval) {
    ProofLoad load = LevelProofLoader::Parse(SmallLevel(), WithProof(R"({"hintStars": 2,
            "mustFail": [{"name": "none", "beams": []},
                         {"name": "across", "beams": [{"from": 0, "to": 1, "type": "IRON"}]},
                         {"name": "half", "hintsWithout": [{"from": 1, "to": 2}]}],
            "fallRemoval": [{"from": 0, "to": 2}]})"));
    // The message is built only on failure, and a failure may come without problem lines, hence
    // the check before front().
    ASSERT_TRUE(load.proof) << (load.problems.empty() ? "" : load.problems.front());
    const LevelProof& p = *load.proof;
    EXPECT_EQ(p.hintStars, 2);
    ASSERT_EQ(p.mustFail.size(), 3u);
    // A design gives its beams outright or as the hints minus some links; fromHints tells which of
    // the two lists to read. Designs keep their order in the file, so index 1 is "across" and
    // index 2 is "half".
    EXPECT_FALSE(p.mustFail[1].fromHints);
    ASSERT_EQ(p.mustFail[1].beams.size(), 1u);
    EXPECT_EQ(p.mustFail[1].beams[0].type, BeamType::IRON);
    EXPECT_TRUE(p.mustFail[2].fromHints);
    ASSERT_EQ(p.mustFail[2].hintsWithout.size(), 1u);
    EXPECT_EQ(p.mustFail[2].hintsWithout[0].from, 1);
    ASSERT_EQ(p.fallRemoval.size(), 1u);
    EXPECT_EQ(p.fallRemoval[0].to, 2);
    EXPECT_FALSE(p.search) << "a level not yet built against shortcuts records no search";
}

TEST(LevelProofLoaderTest, ReadsWhatTheSearchMustFind) {
    ProofLoad load = LevelProofLoader::Parse(SmallLevel(), WithProof(R"({"hintStars": 1,
            "mustFail": [{"name": "none", "beams": []}], "fallRemoval": [{"from": 0, "to": 2}],
            "search": {"depth": 4, "cheapestCost": 80, "kinds": ["WOOD"]}})"));
    ASSERT_TRUE(load.proof) << (load.problems.empty() ? "" : load.problems.front());
    ASSERT_TRUE(load.proof->search);
    EXPECT_EQ(load.proof->search->depth, 4);
    // Must be at least the level's star_2_cost of 50, which 80 is.
    EXPECT_EQ(load.proof->search->cheapestCost, 80);
    EXPECT_EQ(load.proof->search->kinds, std::vector<BeamType>{BeamType::WOOD});
}

TEST(LevelProofLoaderTest, AnIronMarginIsAskedOnlyOfAHintSolutionWithIron) {
    struct Case {
        BeamType secondHint;
        const char* margin;
        // The expected ironMargin value; not looked at when a problem is expected.
        bool read;
        // Empty when the proof must load, otherwise a part of the first problem line.
        const char* problem;
    };
    // Only a true margin needs iron among the hints: false loads with wood alone. The last row
    // gives a number where a boolean belongs, and its expected text stops before the part that
    // describes the value found.
    const Case cases[] = {
        {BeamType::IRON, "true", true, ""},
        {BeamType::WOOD, "false", false, ""},
        {BeamType::WOOD, "true", false,
         "proof.ironMargin: the hint solution has no iron beam to weigh against wood"},
        {BeamType::IRON, "1", false, "proof.ironMargin: must be true or false, not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.margin);
        LevelFile level = SmallLevel();
        // Changes the hint from point 1 to point 2; the other hint is wood already, so this type
        // decides whether the solution has any iron.
        level.points[1].hints[0].type = c.secondHint;
        // The margin is spliced in without quotes, so "true" becomes a JSON boolean and "1" a
        // number.
        ProofLoad load = LevelProofLoader::Parse(level, WithProof(std::string(R"({"hintStars": 1,
            "mustFail": [{"name": "none", "beams": []}], "fallRemoval": [{"from": 0, "to": 2}],
            "ironMargin": )") + c.margin + "}"));
        if (*c.problem == '\0') {
            ASSERT_TRUE(load.proof) << load.problems.front();
            EXPECT_EQ(load.proof->ironMargin, c.read);
        } else {
            EXPECT_FALSE(load.proof);
            ASSERT_FALSE(load.problems.empty());
            // Looks at the first line only, so the margin problem must be reported ahead of
            // others.
            EXPECT_NE(load.problems.front().find(c.problem), std::string::npos) << load.problems.front();
        }
    }
}

TEST(LevelProofLoaderTest, RefusesBrokenProofsWithALineNamingTheField) {
    struct Case {
        // Null stands for the proof built from the good fields below with hintStars 4, since that
        // text is put together at run time.
        const char* text;
        const char* expected;
    };
    // Two valid fields without the outer braces, so that a bad hintStars can be put in front of
    // them.
    const std::string good =
        R"("mustFail": [{"name": "none", "beams": []}], "fallRemoval": [{"from": 0, "to": 2}])";
    // The huge integers catch narrowing before the range check: cut to 32 bits, 4294967299 would
    // become 3, a valid star count, and 4294967297 would become 1, a valid point index. The
    // doubled hintStars holds 1 and then 2, both in range, so only a check for repeated keys can
    // name it.
    const Case cases[] = {
        {"{}", "small.json: proof: the level has no proof section"},
        {"[1]", "small.json: the file is not a JSON object"},
        {nullptr, "proof.hintStars: 4 is out of range 1..3"},
        {R"({"mustFail": [{"name": "none", "beams": []}], "fallRemoval": [{"from": 0, "to": 2}]})",
         "proof.hintStars: must be the stars of the hint solution, 1 to 3"},
        {R"({"hintStars": 4294967299, "mustFail": [{"name": "none", "beams": []}], "fallRemoval": [{"from": 0, "to": 2}]})",
         "proof.hintStars: 4294967299 is out of range 1..3"},
        {R"({"hintStars": 1, "mustFail": [{"name": "x", "beams": [{"from": 0, "to": 4294967297, "type": "WOOD"}]}],
             "fallRemoval": [{"from": 0, "to": 2}]})",
         "proof.mustFail[0].beams[0].to: 4294967297 is not a point index (the level has 3 points)"},
        {R"({"hintStars": 1, "hintStars": 2, "mustFail": [], "fallRemoval": []})",
         "small.json: proof.hintStars: the key appears twice in one object"},
        {R"({"hintStars": 1, "mustFail": [{"name": "none", "beams": []}], "fallRemoval": [{"from": 1e400, "to": 2}]})",
         "small.json: not valid JSON: number overflow"},
        {R"({"hintStars": 1, "mustFail": [], "fallRemoval": [{"from": 0, "to": 2}]})",
         "proof.mustFail: must list at least one design that loses"},
        {R"({"hintStars": 1, "mustFail": [{"name": "x", "beams": [{"from": 0, "to": 7, "type": "WOOD"}]}],
             "fallRemoval": [{"from": 0, "to": 2}]})",
         "proof.mustFail[0].beams[0].to: 7 is not a point index (the level has 3 points)"},
        {R"({"hintStars": 1, "mustFail": [{"name": "x", "beams": [{"from": 0, "to": 1, "type": "GOLD"}]}],
             "fallRemoval": [{"from": 0, "to": 2}]})",
         "proof.mustFail[0].beams[0].type: must be \"WOOD\", \"IRON\" or \"SUPER\""},
        {R"({"hintStars": 1, "mustFail": [{"name": "x", "beams": [], "hintsWithout": [{"from": 0, "to": 2}]}],
             "fallRemoval": [{"from": 0, "to": 2}]})",
         "proof.mustFail[0]: needs exactly one of \"beams\" and \"hintsWithout\""},
        {R"({"hintStars": 1, "mustFail": [{"name": "x", "hintsWithout": [{"from": 0, "to": 1}]}],
             "fallRemoval": [{"from": 0, "to": 2}]})",
         "proof.mustFail[0].hintsWithout[0]: no hint beam runs from point 0 to point 1"},
        {R"({"hintStars": 1, "mustFail": [{"name": "none", "beams": []}],
             "fallRemoval": [{"from": 0, "to": 2}, {"from": 1, "to": 2}]})",
         "proof.fallRemoval: must remove 1 to deleteCount (1) beams, not 2"},
        {R"({"hintStars": 1, "mustFail": [{"name": "none", "beams": []}], "fallRemoval": [], "extra": 1})",
         "proof.extra: unknown field"},
        {R"({"hintStars": 1, "mustFail": [{"name": "none", "beams": []}], "fallRemoval": [{"from": 0, "to": 2}],
             "search": {"depth": 2, "cheapestCost": 50}})",
         "proof.search.depth: 2 is out of range 3..6"},
        {R"({"hintStars": 1, "mustFail": [{"name": "none", "beams": []}], "fallRemoval": [{"from": 0, "to": 2}],
             "search": {"depth": 3, "cheapestCost": 40}})",
         "proof.search.cheapestCost: 40 is below the three-star threshold star_2_cost (50)"},
        {R"({"hintStars": 1, "mustFail": [{"name": "none", "beams": []}], "fallRemoval": [{"from": 0, "to": 2}],
             "search": {"depth": 3}})",
         "proof.search.cheapestCost: must be the cost of the cheapest winning design"},
        {R"({"hintStars": 1, "mustFail": [{"name": "none", "beams": []}], "fallRemoval": [{"from": 0, "to": 2}],
             "search": {"depth": 3, "cheapestCost": 50, "kinds": ["WOOD", "WOOD"]}})",
         "proof.search.kinds: must name each kind a player can draw once"},
    };
    for (const Case& c : cases) {
        // The null case is wrapped here already; a std::string must not be built from a null
        // pointer.
        std::string text = c.text ? std::string(c.text) : WithProof("{\"hintStars\": 4, " + good + "}");
        // Bare proof objects get their "proof" key here. "{}" goes in as it is, to stand for a
        // level without a proof section, and "[1]" because the file itself must fail to be an
        // object.
        if (c.text && text.front() == '{' && text.find("\"proof\"") == std::string::npos && text != "{}")
            text = WithProof(text);
        ProofLoad load = LevelProofLoader::Parse(SmallLevel(), text);
        SCOPED_TRACE(text);
        // One bad field is enough to withhold the whole proof, even where the rest of it is well
        // formed.
        EXPECT_FALSE(load.proof);
        bool found = false;
        // A broken text may give several lines, so the expected one may stand anywhere among them
        // and match in part.
        for (const std::string& p : load.problems)
            found = found || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected a line containing: " << c.expected;
    }
}

} // namespace
} // namespace spanfall
