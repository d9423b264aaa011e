#pragma once

namespace spanfall {

class ViewControl;

/// Builds the daily gifts and the double reward on a canvas of their own: the daily panel
/// with its seven tiles and claim button, the main screen's double-reward button, its offer
/// panel and the countdown. Call after the screens are built.
struct RewardsScene {
    static constexpr int REWARDS_SORT = 22;
    static void Build(ViewControl& view);
};

} // namespace spanfall
