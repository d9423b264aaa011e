#include "engine/platform/PrefsStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/presentation/ViewControl.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace spanfall {
namespace {

struct WindowSize {
    int width, height;
};

/// What one shown widget covers on the screen: a text by its painted lines, an icon by its
/// rectangle, a button by its background.
struct Placed {
    SceneObject* object;
    Rect rect;
};

bool Inside(const SceneObject& object, const SceneObject& ancestor) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &ancestor)
            return true;
    return false;
}

SceneObject* OwningButton(SceneObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<Button>())
            return &t->gameObject();
    return nullptr;
}

/// The confetti and the tutorial's hand fly over the screen on purpose.
bool Decoration(const SceneObject& object) {
    for (const char* name : {"confetti", "goHandObj"})
        if (SceneObject* o = UI::FindWidget(name); o && Inside(object, *o))
            return true;
    return false;
}

/// Less than a pixel of contact is rounding, not an overlap.
bool Meet(const Rect& a, const Rect& b) {
    Rect both = Rect::Intersect(a, b);
    return both.width > 1 && both.height > 1;
}

std::string Describe(const Placed& p) {
    std::ostringstream out;
    out << p.object->name;
    if (auto* t = p.object->GetComponent<Text>())
        out << " \"" << t->text() << "\"";
    out << " [" << p.rect.x << ", " << p.rect.y << " " << p.rect.width << " x " << p.rect.height << "]";
    return out.str();
}

/// Every screen a player reaches on the way through a first session, each checked at
/// every window size: no text over a button or another text, everything inside the window.
class ScreenLayoutTest : public GameFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override { Screen::SetSize(GetParam().width, GetParam().height); }

    /// The texts and buttons shown now, as the last painted frame laid them out.
    void Collect(std::vector<Placed>& texts, std::vector<Placed>& buttons) {
        engine->RunFrames(1);
        const std::vector<WidgetEntry>& shown = UISystem::Current().widgets();
        // A widget under a later card or dimmed screen that catches touches is out of play.
        auto covered = [&](size_t i, const Rect& r) {
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const WidgetEntry& over = shown[j];
                if (over.graphic->raycastTarget && over.blocksRaycasts &&
                    !Inside(*over.object, *shown[i].object) && Rect::Intersect(r, over.screen) == r)
                    return true;
            }
            return false;
        };
        for (size_t i = 0; i < shown.size(); ++i) {
            const WidgetEntry& e = shown[i];
            if (Decoration(*e.object) || !e.object->activeInHierarchy() || e.alpha <= 0.05f ||
                covered(i, Rect::Intersect(e.screen, e.clip)))
                continue;
            if (auto* text = dynamic_cast<Text*>(e.graphic)) {
                Rect ink = Rect::Intersect(text->PaintedRect(e.screen), e.clip);
                if (text->color.a > 0.05f && ink.width > 0 && ink.height > 0)
                    texts.push_back({e.object, ink});
            } else if (auto* image = dynamic_cast<Image*>(e.graphic);
                       image && !image->sprite.icon.empty() && !e.object->GetComponent<Button>()) {
                // Stars, coins and badges are read like words.
                Rect shownIcon = Rect::Intersect(e.screen, e.clip);
                if (image->color.a > 0.05f && shownIcon.width > 0 && shownIcon.height > 0)
                    texts.push_back({e.object, shownIcon});
            } else if (e.object->GetComponent<Button>() && e.graphic == e.object->GetComponent<Graphic>()) {
                Rect shown = Rect::Intersect(e.screen, e.clip);
                if (shown.width > 0 && shown.height > 0)
                    buttons.push_back({e.object, shown});
            }
        }
    }

    void ExpectLaidOut(const std::string& screen) {
        std::vector<Placed> texts, buttons;
        Collect(texts, buttons);
        EXPECT_FALSE(texts.empty()) << screen << " shows no text";
        Rect window{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
        auto outside = [&](const Placed& p) {
            Rect in = Rect::Intersect(p.rect, window);
            return in.width < p.rect.width - 1 || in.height < p.rect.height - 1;
        };
        for (const Placed& p : buttons)
            EXPECT_FALSE(outside(p)) << screen << ": " << Describe(p) << " leaves the window";
        // A button over the whole window is a tap-anywhere catcher of an overlay, not a place to press.
        std::erase_if(buttons, [&](const Placed& p) { return Rect::Intersect(p.rect, window) == window; });
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_FALSE(outside(texts[i])) << screen << ": " << Describe(texts[i]) << " leaves the window";
            for (const Placed& b : buttons) {
                bool over = !Inside(*texts[i].object, *b.object) && Meet(texts[i].rect, b.rect);
                EXPECT_FALSE(over) << screen << ": " << Describe(texts[i]) << " lies over the button "
                                   << Describe(b);
            }
            for (size_t j = i + 1; j < texts.size(); ++j) {
                // A button's own face (icon, label, badge) is composed by its owner.
                SceneObject* button = OwningButton(*texts[i].object);
                bool over = (!button || button != OwningButton(*texts[j].object)) &&
                            Meet(texts[i].rect, texts[j].rect);
                EXPECT_FALSE(over) << screen << ": " << Describe(texts[i]) << " lies over "
                                   << Describe(texts[j]);
            }
        }
    }
};

struct ScreenStep {
    const char* screen;
    /// A widget that shows only on that screen, to know the step got there.
    const char* proof;
    std::function<void()> reach;
};

TEST_P(ScreenLayoutTest, NoTextOverlapsAButtonOrATextAndAllStayInTheWindow) {
    LaunchMainScene();
    GameController* game = GameController::Instance();
    ViewControl* view = ViewControl::Instance();
    const std::vector<ScreenStep> steps = {
        {"main menu", "startGameBtn", [] {}},
        {"tutorial page", "tutorialPage0NextBtn", [] { UI::ClickButton("startGameBtn"); }},
        {"play screen, level 1", "playBtn",
         [] {
             UI::ClickButton("tutorialSkipBtn");
             PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
         }},
        {"run", "gamePlayView",
         [this] {
             EXPECT_TRUE(TapWidget("playBtn"));
             EXPECT_EQ(GameStatus::status, Status::RUNNING);
         }},
        {"fail card with the skip offer", "skipStageViewSkipBtn", [this] { engine->RunFrames(600); }},
        {"complete panel as it opens, with the praise", "visualTxt",
         [game] {
             game->Restart();
             game->Go();
             game->LevelCompleted();
         }},
        {"complete panel", "completeView", [this] { engine->RunFrames(240); }},
        {"play screen, level 4 with the iron introduction", "ironBeamIntroCloseBtn",
         [game] { game->InitLevelFromBtn(4, true); }},
        {"play screen, level 4", "ironBeamBtn",
         [this] {
             UI::ClickButton("ironBeamIntroCloseBtn");
             engine->RunFrames(300); // the difficulty banner has passed
         }},
        {"bonus level play screen", "bonusTxtGa", [game] { game->InitLevelFromBtn(5, true); }},
        {"shop", "shopViewCloseBtn", [view] { view->ShopViewEnable(); }},
        {"fall mode play screen", "fallModePlayView",
         [this, game] {
             UI::ClickButton("shopViewCloseBtn");
             game->MainMenu();
             game->FallMode(1);
             engine->RunFrames(300);
         }},
    };
    for (const ScreenStep& step : steps) {
        step.reach();
        engine->RunFrames(30);
        SceneObject* proof = UI::FindWidget(step.proof);
        ASSERT_TRUE(proof && proof->activeInHierarchy()) << step.screen << " was not reached";
        ExpectLaidOut(step.screen);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{720, 1280},
                                           WindowSize{1080, 1920}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace spanfall
