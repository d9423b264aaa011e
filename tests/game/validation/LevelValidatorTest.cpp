#include "game/validation/LevelValidator.h"
#include "engine/platform/IO.h"
#include "game/levels/LevelFileLoader.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <string>

namespace spanfall {
namespace {

std::string Fixture(const std::string& name) {
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/game/validation/levels/" + name;
}

/// A one-beam level: two anchors across a small gap and a light crate.
std::string FixturePath() {
    return Fixture("one_span.json");
}

TEST(LevelValidatorTest, ProvesALevelAndNamesTheFirstClaimThatDoesNotHold) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        const char* failure;
    };
    const Case cases[] = {
        {"as authored", [](nlohmann::json&) {}, ""},
        {"claims one star", [](nlohmann::json& j) { j["proof"]["hintStars"] = 1; },
         "the hint solution earned 3 stars, the proof claims 1"},
        {"a must-fail design that wins",
         [](nlohmann::json& j) {
             j["proof"]["mustFail"].push_back(
                 {{"name", "the span itself"}, {"beams", {{{"from", 0}, {"to", 1}, {"type", "WOOD"}}}}});
         },
         "must-fail design \"the span itself\" ended in a win"},
        {"a fall removal no run backs",
         [](nlohmann::json& j) {
             j["proof"]["mustFail"] = {
                 {{"name", "iron across"}, {"beams", {{{"from", 0}, {"to", 1}, {"type", "IRON"}}}}}};
         },
         "the fall removal leaves a structure that no must-fail design plays"},
        {"a fall stage that falls by itself", [](nlohmann::json& j) { j["fallModeMassOffset"] = 10; },
         "the fall stage without a removal ended in a win"},
        {"a load too heavy for the span", [](nlohmann::json& j) { j["totalMass"] = 400; },
         "the hint solution ended in a loss"},
        {"a design the fingers cannot draw",
         [](nlohmann::json& j) {
             j["points"].push_back({{"position", {0, 1, 0}}, {"isBase", false}});
             j["proof"]["mustFail"].push_back(
                 {{"name", "to a free point"}, {"beams", {{{"from", 0}, {"to", 2}, {"type", "WOOD"}}}}});
         },
         "must-fail design \"to a free point\": beam 0-2: the gesture drew no beam"},
    };
    nlohmann::json authored = nlohmann::json::parse(IO::ReadFile(FixturePath()));
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json level = authored;
        c.edit(level);
        std::string path = dir.path + "/level.json";
        ASSERT_TRUE(IO::CrtFile(path, level.dump(2)));
        LevelRow row = LevelValidator::Validate(path);
        if (*c.failure == '\0') {
            EXPECT_TRUE(row.Passed()) << row.failure;
            EXPECT_EQ(row.budget, 150);
            EXPECT_EQ(row.solutionCost, 50);
            EXPECT_EQ(row.solutionStars, 3);
            EXPECT_NE(row.hash, 0u);
        } else {
            EXPECT_NE(row.failure.find(c.failure), std::string::npos) << row.failure;
        }
    }
}

TEST(LevelValidatorTest, AnIronLevelMustHoldHeavierLoadsAndLoseInWoodWithLighterOnes) {
    // One iron beam under a crate resting on it: the margin holds at 20 kg (iron carries
    // 30 kg, wood breaks under 13.4 kg). Lighter, a wood beam carries two thirds of it; a
    // crate dropped onto the beam strikes it harder, and iron breaks under half as much again.
    struct Case {
        const char* name;
        int mass;
        float loadY;
        const char* failure;
    };
    const Case cases[] = {
        {"the margin holds", 20, 0.6f, ""},
        {"wood carries two thirds of a lighter load", 14, 0.6f,
         "the hint solution all in wood with 0.67x the load ended in a win"},
        {"iron breaks under a dropped load half as heavy again", 8, 0.8f,
         "the hint solution with 1.5x the load ended in a loss"},
    };
    nlohmann::json authored = nlohmann::json::parse(IO::ReadFile(Fixture("iron_span.json")));
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json level = authored;
        level["totalMass"] = c.mass;
        level["loads"][0]["position"][1] = c.loadY;
        std::string path = dir.path + "/level.json";
        ASSERT_TRUE(IO::CrtFile(path, level.dump(2)));
        LevelRow row = LevelValidator::Validate(path);
        if (*c.failure == '\0')
            EXPECT_TRUE(row.Passed()) << row.failure;
        else
            EXPECT_NE(row.failure.find(c.failure), std::string::npos) << row.failure;
    }
}

TEST(LevelValidatorTest, AGestureRightAfterAnotherOnTheSameDeckBeamDrawsABeam) {
    // Two struts from the two ends of one pre-built deck beam, drawn one right after the
    // other: the second finger down must not be the second tap of a double tap.
    LevelRow row = LevelValidator::Validate(Fixture("deck_struts.json"));
    EXPECT_TRUE(row.Passed()) << row.failure;
    EXPECT_EQ(row.solutionCost, 100);
}

TEST(LevelValidatorTest, HintsDrawnInReverseOrderAndDirectionWinAsTheyDoForwards) {
    // The search plays a design as a set of beams, each one way round: that holds only
    // while neither the drawing order nor the direction changes a verdict.
    for (const std::string& path : LevelValidator::ShippedFiles()) {
        SCOPED_TRACE(path);
        FileLoad<LevelFile> load = LevelFileLoader::LoadLevel(path);
        ASSERT_TRUE(load.value);
        std::vector<ProofBeam> backwards;
        for (size_t i = 0; i < load.value->points.size(); ++i)
            for (const BeamLinkDef& h : load.value->points[i].hints)
                backwards.insert(backwards.begin(), {h.to, static_cast<int>(i), h.type});
        DesignOutcome o = DesignRunner::Run(*load.value, backwards);
        EXPECT_EQ(o.problem, "");
        EXPECT_EQ(o.verdict, Status::COMPLETE);
        EXPECT_EQ(o.beamsDrawn, static_cast<int>(backwards.size()));
    }
}

TEST(LevelValidatorTest, EveryBonusSlotCatchesCoinsWithItsHintStructure) {
    // A bonus slot built as a catch has a tray among its decks, and its coins rain onto it
    // until one falls past: the hint structure must hold the tray up long after a level
    // with nothing built has lost it.
    constexpr double RAIN_SECONDS = 8;
    int slots = 0;
    for (const std::string& path : LevelValidator::ShippedFiles()) {
        FileLoad<LevelFile> load = LevelFileLoader::LoadLevel(path);
        ASSERT_TRUE(load.value);
        if (!load.value->coinSpot || load.value->decks.empty())
            continue;
        SCOPED_TRACE(path);
        ++slots;
        std::vector<ProofBeam> hints;
        for (size_t i = 0; i < load.value->points.size(); ++i)
            for (const BeamLinkDef& h : load.value->points[i].hints)
                hints.push_back({static_cast<int>(i), h.to, h.type});
        DesignOutcome empty = DesignRunner::RunBonus(*load.value, {}, RAIN_SECONDS);
        DesignOutcome caught = DesignRunner::RunBonus(*load.value, hints, RAIN_SECONDS);
        ASSERT_EQ(empty.problem, "");
        ASSERT_EQ(caught.problem, "");
        EXPECT_GT(empty.coinsCreated, 0);
        EXPECT_GE(caught.coinsCreated, 3 * empty.coinsCreated);
    }
    EXPECT_GT(slots, 0);
}

TEST(LevelValidatorTest, WorkerProcessesGiveTheRowsOfValidatingOneByOne) {
    test::TempDir dir;
    std::string broken = dir.path + "/broken.json";
    ASSERT_TRUE(IO::CrtFile(broken, "{\"title\": 1}"));
    const std::vector<std::string> files{FixturePath(), broken, Fixture("deck_struts.json")};
    std::vector<LevelRow> alone = LevelValidator::ValidateAll(files, 1);
    std::vector<LevelRow> forked = LevelValidator::ValidateAll(files, 2);
    ASSERT_EQ(alone.size(), files.size());
    ASSERT_EQ(forked.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_EQ(forked[i].file, alone[i].file);
        EXPECT_EQ(forked[i].failure, alone[i].failure);
        EXPECT_EQ(forked[i].difficulty, alone[i].difficulty);
        EXPECT_EQ(forked[i].solutionCost, alone[i].solutionCost);
        EXPECT_EQ(forked[i].solutionStars, alone[i].solutionStars);
        EXPECT_EQ(forked[i].hash, alone[i].hash);
    }
    EXPECT_FALSE(alone[1].Passed());
}

TEST(LevelValidatorTest, ExitStatusSaysWhetherEveryLevelPassed) {
    test::TempDir dir;
    std::string broken = dir.path + "/broken.json";
    ASSERT_TRUE(IO::CrtFile(broken, "{\"title\": 1}"));
    EXPECT_EQ(LevelValidator::Main({FixturePath()}), 0);
    EXPECT_EQ(LevelValidator::Main({FixturePath(), broken}), 1);
}

TEST(LevelValidatorTest, TwoLevelsOfOneLayoutFailTheRunThoughEachPasses) {
    // The same deck and struts mirrored, under another title and load.
    const std::string twin = Fixture("deck_struts_mirrored.json");
    EXPECT_EQ(LevelValidator::Main({twin}), 0);
    testing::internal::CaptureStdout();
    int status = LevelValidator::Main({Fixture("deck_struts.json"), twin});
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_NE(printed.find("shared layout: deck_struts.json and deck_struts_mirrored.json"),
              std::string::npos)
        << printed;
}

} // namespace
} // namespace spanfall
