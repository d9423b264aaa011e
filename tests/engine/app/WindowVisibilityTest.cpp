/*
 * Feeds a run of SDL window events to one WindowVisibility and checks the returned change flag and
 * the hidden state after each. The object is kept for the whole run, so a row's expected values
 * depend on the rows before it.
 */
#include "engine/app/WindowVisibility.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace spanfall {
namespace {

TEST(WindowVisibilityTest, MinimisedOrHiddenHoldsUntilShownAgain) {
    struct Step {
        SDL_WindowEventID event;
        bool hidden, changed;
    };
    // Focus and size changes say nothing about being seen; only the first of two alike counts.
    const Step steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, false, false}, {SDL_WINDOWEVENT_MINIMIZED, true, true},
        {SDL_WINDOWEVENT_HIDDEN, true, false},      {SDL_WINDOWEVENT_FOCUS_GAINED, true, false},
        {SDL_WINDOWEVENT_EXPOSED, true, false},     {SDL_WINDOWEVENT_RESTORED, false, true},
        {SDL_WINDOWEVENT_HIDDEN, true, true},       {SDL_WINDOWEVENT_SHOWN, false, true},
        {SDL_WINDOWEVENT_MINIMIZED, true, true},    {SDL_WINDOWEVENT_MAXIMIZED, false, true},
        {SDL_WINDOWEVENT_RESIZED, false, false},
    };
    WindowVisibility v;
    int at = 0;
    for (const Step& s : steps) {
        // The row index tells apart rows with the same event, such as the two HIDDEN ones, when a
        // check fails.
        SCOPED_TRACE(at++);
        EXPECT_EQ(v.Update(static_cast<uint8_t>(s.event)), s.changed);
        EXPECT_EQ(v.hidden(), s.hidden);
    }
}

} // namespace
} // namespace spanfall
