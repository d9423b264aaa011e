#pragma once

namespace spanfall {

class LevelCompletePanel;
class ViewControl;

/// Builds the rank screen's content into the screens' rank card: RankSystemControl with the
/// player's score, place, title and name input, the competitor rows (IncItem) and their flags.
/// Call after the screens and the level complete panel are built.
struct RankScene {
    static constexpr int ROWS = 5;
    static void Build(ViewControl& view, LevelCompletePanel* completePanel);
};

} // namespace spanfall
