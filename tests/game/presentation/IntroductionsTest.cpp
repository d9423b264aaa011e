/*
 * Checks two overlays of the main scene: the iron beam's introduction and the win confetti. The
 * introduction is opened from stored settings and a real level, then judged by its laid-out
 * rectangles and by taps injected at screen points. The confetti is switched on and off directly
 * and followed by the positions of its pieces. Screen y grows upwards in these checks.
 */
#include "engine/platform/PrefsStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/construction/DrawControl.h"
#include "game/core/Constants.h"
#include "game/flow/GameController.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace spanfall {
namespace {

class IntroductionsTest : public GameFixture {
protected:
    /// Level 4 with the iron beam's introduction over it.
    void OpenIronIntroduction() {
        // Both settings are written before each launch, so that nothing stored by an earlier row
        // decides whether the introduction opens.
        PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        PrefsStore::SetInt(Constants::GameData::BEAMINTRO, 0);
        LaunchMainScene();
        GameController::Instance()->InitLevelFromBtn(4, true);
        engine->RunFrames(30);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(UI::FindWidget("ironBeamIntro")->activeInHierarchy());
    }

    void Tap(Vector2 at) {
        Input::InjectTouches({{0, TouchEvent::Type::Down, at}});
        engine->RunFrames(1);
        Input::InjectTouches({{0, TouchEvent::Type::Up, at}});
        engine->RunFrames(1);
    }

    static Rect ScreenRectOf(const std::string& name) {
        // Layout runs first, so that the rectangle reflects the present state of the widgets.
        UISystem::Current().Layout();
        return RectTransform::Of(*UI::FindWidget(name)).screenRect();
    }
};

TEST_F(IntroductionsTest, ATapOnTheIronButtonTheArrowShowsClosesTheIntroductionAndSelectsIt) {
    struct Row {
        const char* where;
        bool onIron;
    };
    for (Row row : {Row{"beside the button", false}, Row{"on the iron button", true}}) {
        SCOPED_TRACE(row.where);
        OpenIronIntroduction();
        Rect iron = ScreenRectOf("ironBeamBtn");
        Rect arrow = ScreenRectOf("ironBeamIntroArrow");
        EXPECT_NEAR(arrow.center().x, iron.center().x, 1) << "the arrow points at the button";
        EXPECT_GT(arrow.y, iron.yMax() - 1);
        // The miss lands 300 pixels above the button: it must close the introduction too, but
        // leave iron unselected.
        Tap(row.onIron ? iron.center() : Vector2{iron.center().x, iron.yMax() + 300});
        EXPECT_FALSE(UI::FindWidget("ironBeamIntro")->activeInHierarchy()) << "one tap closes it";
        EXPECT_EQ(DrawControl::Instance()->currentBeamType == BeamType::IRON, row.onIron);
        Relaunch();
    }
}

TEST_F(IntroductionsTest, TheDimmingCoversTheWholeWindowCornersIncluded) {
    OpenIronIntroduction();
    UISystem::Current().Layout();
    SceneObject* intro = UI::FindWidget("ironBeamIntro");
    const std::vector<WidgetEntry>& shown = UISystem::Current().widgets();
    const Rect window{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    bool dimmed = false;
    // The overlap equals the window when the image covers all of it, even if the image is larger.
    // Rounded corners would leave the window's corners bright. If several images sat on the
    // object, the last one would decide.
    for (const WidgetEntry& e : shown) {
        auto* image = dynamic_cast<Image*>(e.graphic);
        if (image && e.object == intro)
            dimmed = Rect::Intersect(e.screen, window) == window && image->cornerRadius == 0 &&
                     image->color.a > 0.3f;
    }
    EXPECT_TRUE(dimmed) << "a square dim over the whole window";
}

TEST_F(IntroductionsTest, TheConfettiFallsAndLooksDifferentOnEveryWin) {
    LaunchMainScene();
    SceneObject* confetti = UI::FindWidget("confetti");
    ASSERT_TRUE(confetti);
    // Centres are listed in child order, so an index names the same piece in each snapshot.
    auto positions = [&] {
        UISystem::Current().Layout();
        std::vector<Vector2> at;
        for (Transform* piece : confetti->transform().children())
            at.push_back(RectTransform::Of(piece->gameObject()).screenRect().center());
        return at;
    };
    confetti->SetActive(true);
    engine->RunFrames(1);
    std::vector<Vector2> first = positions();
    engine->RunFrames(20);
    std::vector<Vector2> later = positions();
    ASSERT_EQ(first.size(), later.size());
    ASSERT_FALSE(first.empty());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_LT(later[i].y, first[i].y - 50) << "piece " << i << " falls";
    confetti->SetActive(false);
    engine->RunFrames(1);
    confetti->SetActive(true);
    engine->RunFrames(1);
    std::vector<Vector2> second = positions();
    size_t moved = 0;
    // Both snapshots are taken one frame after the confetti appears, so falling does not explain a
    // difference. A piece may land near its old place by chance, hence more than half and not all.
    for (size_t i = 0; i < first.size(); ++i)
        moved += Vector2::Distance(first[i], second[i]) > 20 ? 1 : 0;
    EXPECT_GT(moved, first.size() / 2) << "the second win scatters the pieces anew";
}

} // namespace
} // namespace spanfall
