#include "game/validation/LevelSearch.h"
#include "engine/platform/AssetFolder.h"
#include "engine/platform/IO.h"
#include "game/levels/LevelFileLoader.h"
#include "game/validation/LevelValidator.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace spanfall {
namespace {

/// A V of two wood beams to an anchor below the gap, when one plank from cliff to cliff
/// already holds the crate: a shortcut at half the hints' cost.
std::string FixturePath() {
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/game/validation/levels/plank_shortcut.json";
}

TEST(LevelSearchTest, FindsTheShortcutAndFailsALevelWhoseProofRecordsASearch) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        const char* failure;
    };
    // Three stars from the searched cheapest win: the hints then earn two.
    auto thresholdsFromTheSearch = [](nlohmann::json& j) {
        j["star_2_cost"] = 50;
        j["star_1_cost"] = 100;
        j["proof"]["hintStars"] = 2;
        j["proof"]["search"]["cheapestCost"] = 50;
    };
    const Case cases[] = {
        {"as authored", [](nlohmann::json&) {},
         "1 designs win below three stars (star_2_cost 100), the cheapest 50: 0-1 WOOD"},
        {"thresholds from the search", thresholdsFromTheSearch, ""},
        {"a cheapest win recorded wrong",
         [&](nlohmann::json& j) {
             thresholdsFromTheSearch(j);
             j["proof"]["search"]["cheapestCost"] = 100;
         },
         "the cheapest win costs 50 (0-1 WOOD), the proof records 100"},
        {"no search recorded", [](nlohmann::json& j) { j["proof"].erase("search"); }, ""},
    };
    nlohmann::json authored = nlohmann::json::parse(IO::ReadFile(FixturePath()));
    test::TempDir dir;
    const SearchOptions options{.enabled = true, .jobs = 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json level = authored;
        c.edit(level);
        std::string path = dir.path + "/level.json";
        ASSERT_TRUE(IO::CrtFile(path, level.dump(2)));
        SearchRow row = LevelSearch::Search(path, options);
        EXPECT_EQ(row.drawablePairs, 3u);
        bool recorded = level["proof"].contains("search");
        EXPECT_EQ(row.depth, 3);
        EXPECT_EQ(row.designs, recorded ? 8u : 23u)
            << "wood only as recorded, else wood and iron within the budget";
        EXPECT_EQ(row.unplayable, 0u);
        EXPECT_EQ(row.cheapest.cost, 50);
        EXPECT_EQ(LevelSearch::Describe(row.cheapest.beams), "0-1 WOOD");
        EXPECT_EQ(row.winsByCost[50], 1);
        EXPECT_EQ(row.checked, recorded);
        if (*c.failure == '\0') {
            EXPECT_TRUE(row.Passed()) << row.failure;
        } else {
            EXPECT_NE(row.failure.find(c.failure), std::string::npos) << row.failure;
        }
        if (recorded) {
            EXPECT_EQ(LevelValidator::Validate(path).failure, "") << "the plain proof holds all the same";
        }
    }
}

TEST(LevelSearchTest, DesignsComeCheapestFirstWithinTheBudget) {
    const std::vector<ProofLink> pairs{{0, 1}, {0, 2}, {2, 1}};
    std::vector<SearchDesign> designs = LevelSearch::Designs(
        pairs, {BeamType::WOOD, BeamType::IRON}, {{BeamType::WOOD, 50}, {BeamType::IRON, 80}}, 2, 130);
    // Nothing; three wood and three iron singles; three wood pairs (100); six wood and iron
    // pairs (130); iron pairs (160) are over the budget.
    ASSERT_EQ(designs.size(), 16u);
    EXPECT_TRUE(designs.front().beams.empty());
    std::set<std::string> seen;
    for (size_t i = 0; i < designs.size(); ++i) {
        const SearchDesign& d = designs[i];
        EXPECT_LE(d.cost, 130);
        if (i > 0) {
            EXPECT_LE(designs[i - 1].cost, d.cost);
        }
        std::set<std::pair<int, int>> used;
        int cost = 0;
        for (const ProofBeam& b : d.beams) {
            EXPECT_TRUE(used.insert({b.from, b.to}).second) << "one beam per pair";
            cost += b.type == BeamType::IRON ? 80 : 50;
        }
        EXPECT_EQ(cost, d.cost);
        EXPECT_TRUE(seen.insert(LevelSearch::Describe(d.beams)).second) << "each design once";
    }
    EXPECT_EQ(LevelSearch::Describe(designs[1].beams), "0-1 WOOD");
    EXPECT_EQ(LevelSearch::Describe(designs[3].beams), "2-1 WOOD") << "a pair keeps the way it is drawn";
}

TEST(LevelSearchTest, ShortcutsThatWonTheOldLevelsLoseOnTheRebuiltOnes) {
    // What a player looking for the cheapest win found before these levels were rebuilt:
    // one strut under a deck whose load never crossed its last bay, one prop on a pillar,
    // a plank from cliff to cliff.
    struct Case {
        const char* level;
        const char* name;
        std::vector<ProofBeam> beams;
    };
    const Case cases[] = {
        {"level_02.json", "the left strut alone", {{2, 3, BeamType::WOOD}}},
        {"level_02.json", "the right strut alone", {{2, 4, BeamType::WOOD}}},
        {"level_02.json", "a plank across", {{0, 1, BeamType::WOOD}}},
        {"level_03.json", "the pillar's prop alone", {{3, 2, BeamType::WOOD}}},
        {"level_03.json", "a plank across", {{0, 1, BeamType::WOOD}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + ": " + c.name);
        FileLoad<LevelFile> load = LevelFileLoader::LoadLevel(AssetFolder::Path("levels/main/") + c.level);
        ASSERT_TRUE(load.value);
        DesignOutcome o = DesignRunner::Run(*load.value, c.beams);
        EXPECT_EQ(o.problem, "");
        EXPECT_EQ(o.verdict, Status::GAMEOVER);
    }
}

} // namespace
} // namespace spanfall
