#include "engine/platform/PrefsStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WidgetHandles.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/meta/LeaderBoardControl.h"
#include "game/meta/ProfileControl.h"
#include "game/modes/BattleControl.h"
#include "game/presentation/ViewControl.h"
#include "game/services/PublisherServices.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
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

/// A button whose face is an icon (the common button's "<name>Icon") must say in words what
/// it does; a cross that closes a card speaks for itself, and a swatch's face is its colour.
bool OnlyAPicture(SceneObject& button) {
    bool picture = false, words = false;
    std::function<void(SceneObject&)> look = [&](SceneObject& o) {
        if (!o.activeInHierarchy())
            return;
        if (auto* image = o.GetComponent<Image>();
            image && o.name == button.name + "Icon" && !image->sprite.icon.empty())
            picture = image->sprite.icon != "cross";
        if (auto* text = o.GetComponent<Text>(); text && !text->text().empty())
            words = true;
        for (Transform* child : o.transform().children())
            look(child->gameObject());
    };
    look(button);
    return picture && !words;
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
    void SetUp() override {
        Screen::SetSize(GetParam().width, GetParam().height);
        adOverlay = true;
    }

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

    /// Frames until `done`, for at most ten seconds of game time.
    void RunUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < 600 && !done(); ++frame)
            engine->RunFrames(1);
    }

    /// Checks the screen shown now and returns its texts.
    std::vector<Placed> ExpectLaidOut(const std::string& screen) {
        std::vector<Placed> texts, buttons;
        Collect(texts, buttons);
        EXPECT_FALSE(texts.empty()) << screen << " shows no text";
        Rect window{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
        // Nothing of the game lies on the advert's banner: it keeps its strip to itself.
        SceneObject* banner = UI::FindWidget("bannerStrip");
        if (banner && banner->activeInHierarchy()) {
            Rect strip = banner->GetComponent<RectTransform>()->screenRect();
            EXPECT_GT(strip.height, 1) << screen << ": the banner is not laid out";
            for (const std::vector<Placed>* all : {&texts, &buttons})
                for (const Placed& p : *all)
                    EXPECT_FALSE(!Inside(*p.object, *banner) && Meet(p.rect, strip))
                        << screen << ": " << Describe(p) << " lies on the banner";
        }
        auto outside = [&](const Placed& p) {
            Rect in = Rect::Intersect(p.rect, window);
            return in.width < p.rect.width - 1 || in.height < p.rect.height - 1;
        };
        for (const Placed& p : buttons)
            EXPECT_FALSE(outside(p)) << screen << ": " << Describe(p) << " leaves the window";
        // A button over the whole window is a tap-anywhere catcher of an overlay, not a place to press.
        std::erase_if(buttons, [&](const Placed& p) { return Rect::Intersect(p.rect, window) == window; });
        for (const Placed& b : buttons)
            EXPECT_FALSE(OnlyAPicture(*b.object)) << screen << ": " << Describe(b) << " has no word";
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_FALSE(outside(texts[i])) << screen << ": " << Describe(texts[i]) << " leaves the window";
            for (const Placed& b : buttons) {
                bool over = !Inside(*texts[i].object, *b.object) && Meet(texts[i].rect, b.rect);
                EXPECT_FALSE(over) << screen << ": " << Describe(texts[i]) << " lies over the button "
                                   << Describe(b);
            }
            for (size_t j = i + 1; j < texts.size(); ++j) {
                // A button's own face (icon, label, badge) is composed by its owner, and so is
                // a letter drawn in its own avatar circle.
                SceneObject* button = OwningButton(*texts[i].object);
                bool composed = (button && button == OwningButton(*texts[j].object)) ||
                                Inside(*texts[i].object, *texts[j].object) ||
                                Inside(*texts[j].object, *texts[i].object);
                bool over = !composed && Meet(texts[i].rect, texts[j].rect);
                EXPECT_FALSE(over) << screen << ": " << Describe(texts[i]) << " lies over "
                                   << Describe(texts[j]);
            }
        }
        return texts;
    }
};

struct ScreenStep {
    const char* screen;
    /// A widget that shows only on that screen, to know the step got there.
    const char* proof;
    std::function<void()> reach;
};

TEST_P(ScreenLayoutTest, NoTextOverlapsAButtonOrATextAndAllStayInTheWindow) {
    // The widest name a player may choose, in the profile's field and the league's rows.
    ProfileControl::SaveName("WWWWWWWWWWWW");
    LaunchMainScene();
    GameController* game = GameController::Instance();
    ViewControl* view = ViewControl::Instance();
    BattleControl* battle = BattleControl::Instance();
    const std::vector<ScreenStep> steps = {
        {"main menu", "startGameBtn", [] {}},
        // As the "PVP" cohort sees it.
        {"main menu with the battle button", "battleBtn", [battle] { SetShown(battle->battleButton, true); }},
        {"profile panel", "profileSaveBtn", [] { UI::ClickButton("profileBtn"); }},
        {"tutorial page", "tutorialPage0NextBtn",
         [] {
             UI::ClickButton("profileCloseBtn");
             UI::ClickButton("startGameBtn");
         }},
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
        {"reset confirmation", "resetConfirmYesBtn",
         [] { UI::FindWidget("resetConfirmView")->SetActive(true); }},
        {"play screen, level 4, with the banner", "bannerStrip",
         [] {
             UI::ClickButton("resetConfirmNoBtn");
             PublisherServices::ShowBannerAd({});
         }},
        {"bonus level play screen", "bonusTxtGa", [game] { game->InitLevelFromBtn(5, true); }},
        {"bonus level run, coins falling", "coinCountTxt", [game] { game->Go(); }},
        {"shop", "shopViewCloseBtn",
         [game, view] {
             game->Restart();
             view->ShopViewEnable();
         }},
        {"fall mode play screen", "fallModePlayView",
         [this, game] {
             UI::ClickButton("shopViewCloseBtn");
             game->MainMenu();
             game->FallMode(1);
             engine->RunFrames(300);
         }},
        {"league board", "leaderBoardCloseBtn", [] { LeaderBoardControl::Instance()->OnShowLeaderBoard(); }},
        {"rank screen", "rankContinueBtn",
         [view] {
             UI::ClickButton("leaderBoardCloseBtn");
             view->ShowRankView();
         }},
        {"battle unlock card", "unlockCondTxt",
         [game, battle] {
             game->MainMenu();
             // The league greets its opening at this level number; closed, as a player does.
             UI::ClickButton("unlockedPanelCloseBtn");
             battle->OnSearch();
         }},
        {"battle search", "battleSearchTxt",
         [battle] {
             UI::ClickButton("battleUnlockPanelCloseBtn");
             LevelControl::SaveLevel(BattleControl::UNLOCK_LEVEL_NUMBER - 1);
             // A name longer than the profile takes (an older or edited store) keeps to its rows.
             PrefsStore::SetString(ProfileControl::P_P_NAME, "Bartholomew 王小明 Montgomery");
             battle->OnSearch();
         }},
        {"battle play screen as it opens", "battleStartPanel", [this] { engine->RunFrames(40); }},
        {"battle, the player's first turn", "battleIntroView", [this] { engine->RunFrames(120); }},
        {"battle countdown", "timerObj",
         [] {
             ASSERT_TRUE(DrawControl::Instance()->GetUnBreakedBeam());
             DrawControl::Instance()->GetUnBreakedBeam()->ForceDestroy(false);
         }},
        {"battle lost", "battleLosePanel",
         [this, battle] { RunUntil([battle] { return battle->IsDecided(); }); }},
        {"battle won", "battleWinPanel",
         [this, battle] {
             UI::ClickButton("battleLoseSearchBtn");
             engine->RunFrames(120);
             // The opponent's turn when the load falls.
             battle->isYourTurn = false;
             battle->OnFallComplete();
         }},
        {"battle won, the reward taken", "battleWinSearchBtn", [] { UI::ClickButton("battleNoTnxBtn"); }},
        {"battle swap offer", "swapBtn",
         [this, battle] {
             UI::ClickButton("battleWinSearchBtn");
             engine->RunFrames(120);
             SetShown(battle->swapBtn, true);
             battle->CoinsChanged();
         }},
    };
    for (const ScreenStep& step : steps) {
        step.reach();
        engine->RunFrames(30);
        SceneObject* proof = UI::FindWidget(step.proof);
        ASSERT_TRUE(proof && proof->activeInHierarchy()) << step.screen << " was not reached";
        ExpectLaidOut(step.screen);
    }

    EXPECT_FALSE(UI::FindWidget("bonusTxtGa")->activeInHierarchy())
        << "a fall stage right after a bonus level is no bonus level";

    PublisherServices::SetInterstitialPacing(0, 0, 3, 0);
    PublisherServices::ShowInterstitialAd("layout");
    engine->RunFrames(30);
    ASSERT_TRUE(UI::FindWidget("adView")->activeInHierarchy()) << "the interstitial was not shown";
    std::vector<Placed> texts = ExpectLaidOut("interstitial");
    EXPECT_FALSE(std::ranges::any_of(texts, [](const Placed& p) { return p.object->name == "bannerTxt"; }))
        << "the banner is drawn over the interstitial";
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{540, 700}, WindowSize{720, 1280},
                                           WindowSize{1080, 1920}, WindowSize{800, 600}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace spanfall
