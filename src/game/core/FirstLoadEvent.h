#pragma once

#include "engine/scene/Singleton.h"

#include <functional>

namespace spanfall {

/// Decides once per process whether this is the first launch, before anyone asks.
class FirstLoadEvent : public Singleton<FirstLoadEvent> {
public:
    static constexpr const char* FIRST_LOAD = "FIRST_LOAD";

    bool isFirstLoad = false;

    void Awake() override;
    /// Runs `action` only on the first launch.
    void FirstLoad(const std::function<void()>& action) const;
    /// Runs `action` only on later launches.
    void NotFirstLoad(const std::function<void()>& action) const;
};

} // namespace spanfall
