#include "game/economy/MainSceneFixture.h"

#include "engine/app/HeadlessLoop.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/core/Constants.h"
#include "game/flow/GameController.h"
#include "game/core/Preload.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/VisualControl.h"
#include "game/scene/GameScenes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace spanfall {

MainSceneFixture::~MainSceneFixture() {
    LevelControl::level = 0;
}

void MainSceneFixture::Launch(int levelNumber, int coins, AdsOutcome ads) {
    PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
    PrefsStore::SetInt(Constants::GameData::LEVEL_COUNTER_KEY, levelNumber - 1);
    PrefsStore::SetInt("COIN", coins);
    HeadlessLoop::Install(*engine);
    UISystem::Current();
    StartKit("LEADERBOARD", true, ads);
    const char* source = std::getenv("SPANFALL_SOURCE_DIR");
    SceneManager& scenes = engine->runtime().scenes;
    ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
    scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
    engine->RunFrames(2);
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
