/*
 * Renders the game in a real window, saves screenshots and judges them by counting pixels. SetUp()
 * swaps the fixture's engine for a windowed one and starts the level; each test then brings the
 * game to a state, takes a Shot() and compares areas of the picture with the screen rectangles of
 * live widgets. Labels must contain a plausible share of white, and the fail card must be dark
 * without hiding the scene around the structure. Without a display or a suitable font the tests
 * are skipped.
 */
#include "engine/app/WindowedLoop.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/construction/DrawControl.h"
#include "game/core/Constants.h"
#include "game/core/Preload.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LvlObj.h"
#include "game/scene/GameScenes.h"
#include "support/PngReader.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace spanfall {
namespace {

/// Near-white pixels: the white glyphs of a label, which neither the sky nor the level has.
int WhitePixels(const test::PngImage& png, const Rect& r) {
    int count = 0;
    // The edges are cut to whole pixels and the far edge is excluded, so an empty rectangle counts
    // 0. The rectangle has to lie within the picture, as nothing here clips it.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            std::vector<int> p = png.At(x, y);
            if (p[0] > 225 && p[1] > 225 && p[2] > 225)
                ++count;
        }
    return count;
}

/// The real game in a window (run under xvfb-run) on level 1, started from the menu: its
/// play screen and its complete screen, checked for the level title and the budget text.
class PlayScreenShotTest : public GameFixture {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        if (Fonts::Locate().empty())
            GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
        // Destroys the old engine before the new one is built. With the assignment alone,
        // make_unique would construct the windowed engine while the old one was still alive.
        engine.reset();
        engine = std::make_unique<Engine>(EngineSettings{.headless = false});
        PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        StartKit("", false);
        const char* source = std::getenv("SPANFALL_SOURCE_DIR");
        SceneManager& scenes = engine->runtime().scenes;
        ASSERT_TRUE(RegisterGameScenes(scenes, std::string(source ? source : ".") + "/data/levels"));
        scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
        engine->RunFrames(2); // the game controller's start shows the menu first
        GameController::Instance()->StartGame();
    }

    // Runs the window for 0.3 seconds and reads back the picture it saved. A function that returns
    // a value cannot use ASSERT, so a failed run is only recorded here and callers check ok()
    // before they look at pixels.
    test::PngImage Shot(const std::string& name) {
        std::string path = dataDir.path + "/" + name + ".png";
        WindowOptions options;
        options.seconds = 0.3;
        options.screenshotPath = path;
        EXPECT_EQ(RunWindowed(*engine, options), 0);
        return test::ReadPng(path);
    }
    void ExpectLabelDrawn(const test::PngImage& png, const Text* label) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->gameObject().name + " \"" + label->text() + "\"");
        ASSERT_TRUE(label->gameObject().activeInHierarchy());
        Rect r = RectTransform::Of(label->gameObject()).screenRect();
        int white = WhitePixels(png, r);
        // Both limits scale with the label's area: a 200 x 50 label must have more than 100 and
        // fewer than 6000 white pixels. The lower one catches missing text, the upper one a solid
        // white box.
        EXPECT_GT(white, static_cast<int>(r.width * r.height * 0.01f)) << "glyphs inside the label";
        EXPECT_LT(white, static_cast<int>(r.width * r.height * 0.6f)) << "glyphs, not a filled block";
    }
};

TEST_F(PlayScreenShotTest, LevelOnePlayScreen) {
    test::PngImage play = Shot("play");
    ASSERT_TRUE(play.ok()) << play.error;
    ExpectLabelDrawn(play, LevelControl::Instance()->levelTxt.Get());
    ExpectLabelDrawn(play, DrawControl::Instance()->costTxt.Get());
    // A position of 0 means that the text begins with this: nothing has been spent yet.
    EXPECT_EQ(DrawControl::Instance()->costTxt->text().find("0 / "), 0u);
}

TEST_F(PlayScreenShotTest, LevelOneCompleteScreen) {
    GameController::Instance()->Go();
    GameController::Instance()->LevelCompleted();
    test::PngImage complete = Shot("complete");
    ASSERT_TRUE(complete.ok()) << complete.error;
    ExpectLabelDrawn(complete, UI::FindWidget<Text>("lvlCompletedTxt"));
}

TEST_F(PlayScreenShotTest, TheFailCardLeavesTheCollapseInView) {
    // Nothing built: the crate falls into the water and the level is lost.
    GameController::Instance()->Go();
    RunUntilStatus(Status::GAMEOVER, 6);
    // The wait above is limited, so this makes sure that the level was really lost before the
    // picture is taken.
    ASSERT_EQ(GameStatus::status, Status::GAMEOVER);
    test::PngImage fail = Shot("fail");
    ASSERT_TRUE(fail.ok()) << fail.error;
    // Share of pixels as dark as the card, from 0 to 1; all three channels must be under their
    // limits. An empty area gives 0 instead of dividing by zero.
    auto cardPixels = [&](const Rect& r) {
        int count = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x, ++all) {
                std::vector<int> p = fail.At(x, y);
                count += p[0] < 40 && p[1] < 45 && p[2] < 60;
            }
        return all > 0 ? static_cast<float>(count) / static_cast<float>(all) : 0.0f;
    };
    Rect card = RectTransform::Of(*UI::FindWidget("failViewCard")).screenRect();
    EXPECT_GT(cardPixels(card), 0.5f) << "the card is drawn";
    // Around each build point and the crate's start, where the structure stood and fell,
    // the scene shows: no card, no skip offer.
    Level* level = LevelControl::Instance()->currentLevel.Get();
    std::vector<Vector3> spots{level->lvlObjs.front()->position};
    for (const Handle<SceneObject>& point : level->points)
        spots.push_back(point->transform().position());
    for (Vector3 spot : spots) {
        Vector3 s = Camera::main()->WorldToScreenPoint(spot);
        // A 40 x 40 square centred on the spot, 1600 pixels, of which fewer than 160 may be as
        // dark as the card. The small allowance leaves room for dark details of the scene itself.
        Rect around{s.x - 20, s.y - 20, 40, 40};
        EXPECT_LT(cardPixels(around), 0.1f) << "at " << s.x << ", " << s.y;
    }
}

} // namespace
} // namespace spanfall
