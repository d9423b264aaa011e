#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// The start-up scene's component: loads the main scene once per process.
class Preload : public Component {
public:
    static constexpr int c_PreloadSceneBuildIndex = 0;
    static constexpr int c_MainSceneBuildIndex = 1;
    /// Set once the main scene has been asked for; a second start-up scene does nothing.
    static inline bool IsInit = false;

    void Start() override;
};

/// A marker component with no behaviour.
class ForcePreload : public Component {};

} // namespace spanfall
