/*
 * Feeds SDL key events through the window's input translation and checks what they do to the undo
 * list, the beams and the game status. The test builds beams with a drawn finger stroke, then
 * types a Control+Z chord, a lone z, and r during a run, each burst falling before a single frame.
 * Every later check rests on the beam count left by the earlier steps, so their order matters.
 */
#include "engine/input/SdlInput.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/construction/DrawControl.h"
#include "game/construction/UndoControl.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/scenario/DrawGesture.h"
#include "support/game/GameFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace spanfall {
namespace {

/// The keys as the window hands them over: SDL events through the window's translation,
/// all of them between two frames, as a fast hand or a tool types them.
class ShortcutKeysTest : public GameFixture {
protected:
    // Each pair is a key and whether it goes down. EndPolling closes the batch before the one
    // frame runs, so that frame meets presses and releases together.
    void TypeInOneFrame(const std::vector<std::pair<SDL_Keycode, bool>>& keys) {
        Uint16 mod = KMOD_NONE;
        for (auto [sym, down] : keys) {
            // The modifier carries over to the events that follow: in the chord both z events hold
            // KMOD_LCTRL, and Control is up again before the frame runs.
            if (sym == SDLK_LCTRL)
                mod = down ? KMOD_LCTRL : KMOD_NONE;
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.sym = sym;
            e.key.keysym.mod = mod;
            window.Handle(e);
        }
        window.EndPolling();
        engine->RunFrames(1);
    }

    /// Level number 2 with two of its solution's beams drawn by a finger (a stroke that
    /// passes a point is cut there, so there may be more beams).
    void BuildTwoBeams() {
        PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        LevelControl::SaveLevel(1);
        LaunchMainScene();
        // A failed ASSERT returns from the function it stands in, which is why this helper returns
        // void.
        ASSERT_TRUE(UI::ClickButton("startGameBtn"));
        engine->RunHeadless(1);
        const Level* level = LevelControl::Instance()->currentLevel.Get();
        ASSERT_TRUE(level);
        const auto& points = level->definition->points;
        size_t drawn = 0;
        // The loops run on after two hints; only the counter stops further strokes. A hint's `to`
        // is an index into this same points list.
        for (const PointDef& p : points)
            for (const BeamLinkDef& hint : p.hints)
                if (drawn++ < 2) {
                    Vector3 from = Camera::main()->WorldToScreenPoint(p.position);
                    Vector3 to =
                        Camera::main()->WorldToScreenPoint(points[static_cast<size_t>(hint.to)].position);
                    // The gesture works in screen positions, and the callback lets it run frames
                    // between its steps.
                    DrawGesture::Draw(0, {from.x, from.y}, {to.x, to.y},
                                      [&](int n) { engine->RunFrames(n); });
                }
        ASSERT_GE(UndoControl::Instance()->actions.size(), 2u);
    }

    SdlInput window;
};

TEST_F(ShortcutKeysTest, AQuickControlZUndoesOneBeamAndRRestartsARun) {
    BuildTwoBeams();
    // Counted here instead of assumed to be 2, since cut strokes can leave more actions.
    const size_t built = UndoControl::Instance()->actions.size();
    TypeInOneFrame({{SDLK_LCTRL, true}, {SDLK_z, true}, {SDLK_z, false}, {SDLK_LCTRL, false}});
    EXPECT_EQ(UndoControl::Instance()->actions.size(), built - 1) << "the chord undoes one beam";
    TypeInOneFrame({{SDLK_z, true}, {SDLK_z, false}});
    EXPECT_EQ(UndoControl::Instance()->actions.size(), built - 1) << "z alone undoes nothing";

    GameController::Instance()->Go();
    engine->RunFrames(5);
    // Confirms that the run is under way, so that PLAYING after the r key is a real change of
    // status.
    ASSERT_EQ(GameStatus::status, Status::RUNNING);
    TypeInOneFrame({{SDLK_r, true}, {SDLK_r, false}});
    engine->RunFrames(2);
    EXPECT_EQ(GameStatus::status, Status::PLAYING) << "R puts the run back to building";
    EXPECT_EQ(DrawControl::Instance()->bridgeBeams.size(), built - 1) << "with the beams that were left";
}

} // namespace
} // namespace spanfall
