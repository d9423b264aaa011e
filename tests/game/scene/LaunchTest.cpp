/*
 * Checks how command-line words become LaunchOptions and how RunGame treats a headless launch.
 * ParseLaunchOptions returns the options together with a list of errors, and the tests look at the
 * errors before the values, since several values are optional and may be dereferenced only when
 * they were set. The last two tests skip the parser and hand RunGame options filled in directly,
 * so the check for a missing end is seen in RunGame itself.
 */
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/Preload.h"
#include "game/scene/GameApp.h"
#include "game/scene/LaunchOptions.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

TEST(LaunchOptionsTest, ReadsEveryFlag) {
    // The clock's date and time form one argument with a space inside, as a shell passes a quoted
    // value.
    LaunchParse p = ParseLaunchOptions({"--headless", "--seconds", "2.5", "--data-dir", "/tmp/d", "--seed",
                                        "42", "--cohort", "PVP", "--ads", "close", "--offline", "--clock",
                                        "2026-03-01 14:59:59"});
    ASSERT_TRUE(p.errors.empty());
    EXPECT_TRUE(p.options.headless);
    EXPECT_DOUBLE_EQ(*p.options.seconds, 2.5);
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    EXPECT_EQ(*p.options.seed, 42u);
    EXPECT_EQ(*p.options.cohort, "PVP");
    EXPECT_EQ(p.options.ads, AdsOutcome::CLOSE);
    EXPECT_TRUE(p.options.offline);
    // Compared as text after a round trip, so a shift by a time zone would show.
    EXPECT_EQ(DateTimeText::Format(*p.options.clock), "2026-03-01 14:59:59");
}

TEST(LaunchOptionsTest, ValuesMayFollowAnEqualsSign) {
    // Mixes both spellings. An equals sign with nothing after it sets the cohort to an empty value
    // instead of leaving it unset. The validator takes its first file from behind the equals sign
    // and the next bare word as its second.
    LaunchParse p = ParseLaunchOptions({"--seconds=2.5", "--data-dir=/tmp/a=b", "--seed", "42",
                                        "--cohort=", "--validate-levels=one.json", "two.json", "--version"});
    // The message is evaluated only when the assertion fails, and then the list holds at least one
    // entry.
    ASSERT_TRUE(p.errors.empty()) << p.errors[0];
    EXPECT_DOUBLE_EQ(*p.options.seconds, 2.5);
    EXPECT_EQ(p.options.dataDir, "/tmp/a=b") << "only the first equals sign splits";
    EXPECT_EQ(*p.options.seed, 42u);
    EXPECT_EQ(*p.options.cohort, "");
    EXPECT_EQ(p.options.validateFiles, (std::vector<std::string>{"one.json", "two.json"}));
    EXPECT_TRUE(p.options.version);
}

TEST(LaunchOptionsTest, TheSearchTakesItsOptionsAndFilesAfterTheValidator) {
    // Flags and files may alternate: b.json still joins the list although two more flags stand
    // between it and a.json.
    LaunchParse p =
        ParseLaunchOptions({"--validate-levels", "--search", "a.json", "--jobs", "4", "--depth=2", "b.json"});
    ASSERT_TRUE(p.errors.empty()) << p.errors[0];
    EXPECT_TRUE(p.options.validateLevels);
    EXPECT_TRUE(p.options.search);
    EXPECT_EQ(p.options.validateJobs, 4);
    EXPECT_EQ(p.options.searchDepth, 2);
    EXPECT_EQ(p.options.validateFiles, (std::vector<std::string>{"a.json", "b.json"}));

    // The validator alone also runs its levels in worker processes.
    LaunchParse plain = ParseLaunchOptions({"--validate-levels", "--jobs", "3", "a.json"});
    ASSERT_TRUE(plain.errors.empty()) << plain.errors[0];
    EXPECT_FALSE(plain.options.search);
    EXPECT_EQ(plain.options.validateJobs, 3);
}

TEST(LaunchOptionsTest, BadValuesAreNamed) {
    struct Row {
        std::vector<std::string> args;
        std::string fragment;
    };
    // Every row must give exactly one error. Some values are well formed but out of range: 4e7
    // seconds is above 86400, 0 jobs is below 1 and a depth of 7 is above 6. An empty data folder
    // is refused, unlike an empty cohort.
    const Row rows[] = {
        {{"--seconds", "soon"}, "--seconds wants"},
        {{"--seconds", "-1"}, "--seconds wants"},
        {{"--seconds", "4e7"}, "--seconds wants a number of seconds 0..86400"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seed", "12x"}, "--seed wants"},
        {{"--ads", "maybe"}, "--ads wants reward, close or unavailable"},
        {{"--clock", "2026-03-01"}, "--clock wants a local date and time"},
        {{"--clock", "2026-02-30 10:00:00"}, "--clock wants"},
        {{"--seed=12x"}, "--seed wants"},
        {{"--data-dir="}, "--data-dir wants a folder"},
        {{"--headless=yes"}, "unknown argument \"--headless=yes\""},
        {{"--search"}, "--search, --jobs and --depth need --validate-levels"},
        {{"--validate-levels", "--depth", "3"}, "--depth needs --search"},
        {{"--validate-levels", "--search", "--jobs", "0"}, "--jobs wants a whole number 1..256"},
        {{"--validate-levels", "--search", "--depth", "7"}, "--depth wants a whole number 1..6"},
        {{"--fly"}, "unknown argument \"--fly\""}};
    for (const Row& r : rows) {
        LaunchParse p = ParseLaunchOptions(r.args);
        ASSERT_EQ(p.errors.size(), 1u) << r.fragment;
        EXPECT_NE(p.errors[0].find(r.fragment), std::string::npos) << p.errors[0];
    }
}

TEST(LaunchTest, HeadlessRunWithoutAnEndIsRefused) {
    LaunchOptions o;
    o.headless = true;
    // Has to exist before RunGame is called, or the message would be logged with nobody listening.
    LogCapture log;
    EXPECT_EQ(RunGame(o), 2);
    EXPECT_TRUE(log.Contains("--headless needs --seconds"));
}

TEST(LaunchTest, HeadlessRunOnEmptyFolderMarksFirstLoad) {
    test::TempDir dir;
    // An earlier run in the same process may have left this set.
    Preload::IsInit = false;
    LaunchOptions o;
    o.headless = true;
    o.seconds = 2;
    // This test does not create the folder, so the launch has to cope with one that is not there
    // yet.
    o.dataDir = dir.path + "/fresh";
    o.seed = 1;
    EXPECT_EQ(RunGame(o), 0);
    // The store is opened again after the run, and the default is 0, so the 1 can come only from
    // what the run saved.
    ASSERT_TRUE(PrefsStore::Open(o.dataDir));
    EXPECT_EQ(PrefsStore::GetInt("FIRST_LOAD", 0), 1);
    PrefsStore::Close();
}

} // namespace
} // namespace spanfall
