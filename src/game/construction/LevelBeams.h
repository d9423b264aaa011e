#pragma once

namespace spanfall {

class Level;

/// Builds a level's own structure from its build points: the anchors on base points and
/// the pre-built beams (DrawBeams), and the hint beams (ShowHint). The level's points get a
/// Point component, filled from the level's file the first time.
struct LevelBeams {
    /// Adds and fills the Point of every build point object that has none yet.
    static void PreparePoints(Level& level);
    /// Anchors and pre-built beams, joined at their spots and handed to DrawControl. The
    /// registration order is fixed, so a level's own points always get the same indices.
    static void DrawBeams(Level& level);
    /// Up to `hintCount` hint beams in point order, joined and handed to DrawControl as the
    /// player's own beams (with cost and undo).
    static void ShowHint(Level& level, int hintCount);
};

} // namespace spanfall
