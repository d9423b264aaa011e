#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace spanfall {

/// A frame-rate readout for testers. Once it first runs it measures the rate every second
/// (starting after one second) and, five seconds in, sets the rendering quality to medium
/// whatever the rate, as a phone does to keep the game smooth.
class FPSCounter : public Component {
public:
    static constexpr float CHECK_SECONDS = 1;
    static constexpr float QUALITY_SECONDS = 5;

    Handle<Text> debugTxt;
    /// Frames per second at the last check, in whole numbers.
    float fps = 0;

    void Start() override;
    void CheckFPS();
    void ChangeQuatlity();
};

} // namespace spanfall
