/*
 * Seeds the stored preferences, starts the main scene on them, then drives and inspects it by
 * widget name. Launch stores the tutorial flag, level counter and coins before the scene starts,
 * so the scene comes up with them, and the other helpers work on that running scene.
 */
#include "game/economy/MainSceneFixture.h"

#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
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
    // A fatal failure here leaves Launch but not the test that called it.
    ASSERT_TRUE(Click("startGameBtn"));
}

bool MainSceneFixture::Click(const std::string& name) {
    bool clicked = UI::ClickButton(name);
    engine->RunFrames(3);
    return clicked;
}

namespace {
const Canvas* CanvasOf(const SceneObject* o) {
    // The walk begins at the object's own transform, so a widget carrying a Canvas itself gets
    // that one rather than a parent's.
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>())
            return c;
    return nullptr;
}
} // namespace

bool MainSceneFixture::ToastDrawnOver(const std::string& name) {
    auto& text = VisualControl::Instance()->errorVisualTxt;
    const Canvas* toast = CanvasOf(text ? &text->gameObject() : nullptr);
    const Canvas* under = CanvasOf(UI::FindWidget(name));
    // Equal sort orders do not count as drawn over, nor does a canvas missing on either side.
    return toast && under && toast->sortOrder > under->sortOrder;
}

std::string MainSceneFixture::Toast() {
    auto& text = VisualControl::Instance()->errorVisualTxt;
    return text ? text->text() : "";
}

} // namespace spanfall
