#include "game/economy/MainSceneFixture.h"

#include "engine/platform/PrefsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/core/Constants.h"
#include "game/presentation/VisualControl.h"

#include <gtest/gtest.h>

namespace spanfall {

void MainSceneFixture::Launch(int levelNumber, int coins, AdsOutcome ads, const std::string& cohort) {
    PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
    PrefsStore::SetInt(Constants::GameData::LEVEL_COUNTER_KEY, levelNumber - 1);
    PrefsStore::SetInt("COIN", coins);
    LaunchMainScene(cohort, ads);
    ASSERT_TRUE(Click("startGameBtn"));
}

bool MainSceneFixture::Click(const std::string& name) {
    bool clicked = UI::ClickButton(name);
    engine->RunFrames(3);
    return clicked;
}

std::string MainSceneFixture::Toast() {
    auto& text = VisualControl::Instance()->errorVisualTxt;
    return text ? text->text() : "";
}

} // namespace spanfall
