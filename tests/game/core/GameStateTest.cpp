/*
 * Checks the starting values and the reset of the static game status, and how the cohort reported
 * by the publisher kit drives the A/B predicates. The first test reads statics of the process, so
 * it relies on no earlier code having written them. The cohort tests start the kit with a cohort
 * text and a ready flag, then ask the predicates. An answer given before the kit is ready must not
 * stick, as the last test shows.
 */
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/services/PublisherServices.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cctype>

namespace spanfall {
namespace {

TEST(GameStatusTest, ProcessStartsBuildingAndInitClearsTheGesture) {
    // Nothing in this test program writes the state before this test.
    EXPECT_EQ(GameStatus::status, Status::NONE);
    EXPECT_TRUE(GameStatus::ISBUILDING());
    EXPECT_TRUE(GameStatus::ISMAINMODE());
    // All three fields are moved off their defaults first, so an Init that left one of them alone
    // would fail below.
    GameStatus::controlStatus = ControlStatus::ZOOM;
    GameStatus::gameMode = GameMode::FALLMODE;
    GameStatus::status = Status::RUNNING;
    EXPECT_TRUE(GameStatus::ISZOOM());
    EXPECT_TRUE(GameStatus::ISRUNNING());
    GameStatus::Init();
    EXPECT_EQ(GameStatus::status, Status::NONE);
    EXPECT_EQ(GameStatus::controlStatus, ControlStatus::NONE);
    EXPECT_EQ(GameStatus::gameMode, GameMode::NORMAL);
}

// One cohort and the answers it must give. The counter flag stands for two predicates,
// IsCOUNTER_C13 and Is5MAIN_5FALL, which have to agree.
struct CohortCase {
    std::optional<std::string> cohort; // none: the kit is not ready yet
    bool counter, leaderboard, pvp;
};

class CohortTest : public GameFixture, public ::testing::WithParamInterface<CohortCase> {};

TEST_P(CohortTest, PredicatesFollowTheKitsCohortExactly) {
    const CohortCase& c = GetParam();
    StartKit(c.cohort.value_or(""), /*ready=*/c.cohort.has_value());
    EXPECT_EQ(Constants::ABTest::IsCOUNTER_C13(), c.counter);
    EXPECT_EQ(Constants::ABTest::Is5MAIN_5FALL(), c.counter);
    EXPECT_EQ(Constants::ABTest::IsLEADERBOARD(), c.leaderboard);
    EXPECT_EQ(Constants::ABTest::IsPVP(), c.pvp);
    EXPECT_TRUE(Constants::ABTest::IsBONUSLVL_RV());
    EXPECT_TRUE(Constants::ABTest::IsFAMOUS_RV());
}

// The match is exact: the lower-case spelling and the one with a trailing space get the same
// answers as LEADERBOARD, and so does a kit that is not ready. In these rows only COUNTER_C13
// turns the leaderboard off, while PVP keeps it on.
INSTANTIATE_TEST_SUITE_P(Cohorts, CohortTest,
                         ::testing::Values(CohortCase{std::nullopt, false, true, false},
                                           CohortCase{"", false, true, false},
                                           CohortCase{"COUNTER_C13", true, false, false},
                                           CohortCase{"counter_c13", false, true, false},
                                           CohortCase{"COUNTER_C13 ", false, true, false},
                                           CohortCase{"PVP", false, true, true},
                                           CohortCase{"LEADERBOARD", false, true, false}),
                         [](const ::testing::TestParamInfo<CohortCase>& info) {
                             if (!info.param.cohort)
                                 return std::string("NotReady");
                             // gtest wants unique names made of letters, digits and underscores.
                             // The index keeps rows apart, so the text with the trailing space, at
                             // index 4, becomes Cohort_COUNTER_C13__4.
                             std::string name = "Cohort_";
                             for (char ch : *info.param.cohort)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name + "_" + std::to_string(info.index);
                         });

TEST_F(GameFixture, CohortArrivingLateTakesEffectFromThenOn) {
    StartKit("COUNTER_C13", /*ready=*/false);
    EXPECT_FALSE(Constants::ABTest::IsCOUNTER_C13());
    engine->RunHeadless(0.6);
    EXPECT_TRUE(Constants::ABTest::IsCOUNTER_C13());
}

} // namespace
} // namespace spanfall
