#pragma once

#include "engine/scene/EngineSystem.h"

namespace spanfall {

/// Folds the input queued since the last frame into this frame's touches and keys, first
/// thing in the frame. Devices (the window's event pump, headless scripts) only queue.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    void OnInput() override;
};

} // namespace spanfall
