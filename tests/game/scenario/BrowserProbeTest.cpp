#include "game/scenario/BrowserProbe.h"

#include "engine/ui/UI.h"
#include "game/core/GameStatus.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

namespace spanfall {
namespace {

using BrowserProbeTest = GameFixture;

bool OnScreen(const nlohmann::ordered_json& at, const nlohmann::ordered_json& screen) {
    float x = at["x"], y = at["y"];
    return x > 0 && y > 0 && x < screen["width"].get<float>() && y < screen["height"].get<float>();
}

// The positions the report gives are where a touch works: the start button tapped there
// starts the level, and level 1's two build points lie on the screen apart from each other.
TEST_F(BrowserProbeTest, ReportsTheButtonsAndBuildPointsWhereATouchFindsThem) {
    LaunchMainScene();
    nlohmann::ordered_json menu = BrowserProbe::Report({"startGameBtn", "noSuchBtn", "playBtn"});
    const auto& screen = menu["probe"]["screen"];
    ASSERT_TRUE(menu["probe"]["buttons"].contains("startGameBtn"));
    EXPECT_FALSE(menu["probe"]["buttons"].contains("noSuchBtn")) << "a missing widget is left out";
    EXPECT_FALSE(menu["probe"]["buttons"].contains("playBtn")) << "a hidden one too";
    const auto& start = menu["probe"]["buttons"]["startGameBtn"];
    ASSERT_TRUE(OnScreen(start, screen));
    EXPECT_EQ(UI::WidgetAt({start["x"], start["y"]}), UI::FindWidget("startGameBtn"));
    EXPECT_EQ(menu["levelNumber"], 1);

    ASSERT_TRUE(TapWidget("startGameBtn"));
    for (int page = 0; page < 3; ++page)
        ASSERT_TRUE(TapWidget("tutorialPage" + std::to_string(page) + "NextBtn"));
    engine->RunFrames(2);
    nlohmann::ordered_json play = BrowserProbe::Report({});
    EXPECT_EQ(play["status"], "PLAYING");
    const auto& points = play["probe"]["points"];
    ASSERT_EQ(points.size(), 2u);
    EXPECT_TRUE(OnScreen(points[0], screen));
    EXPECT_TRUE(OnScreen(points[1], screen));
    EXPECT_GT(std::abs(points[0]["x"].get<float>() - points[1]["x"].get<float>()), 50);
}

} // namespace
} // namespace spanfall
