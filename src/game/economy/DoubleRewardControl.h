#pragma once

#include "engine/scene/Singleton.h"

namespace spanfall {

/// The timed double reward: while `isActive`, completed levels pay twice their coins and
/// league stars. Only the flag exists so far; the offer, the video and the five-minute
/// countdown that set and clear it come with the daily rewards.
class DoubleRewardControl : public Singleton<DoubleRewardControl> {
public:
    bool isActive = false;
};

} // namespace spanfall
