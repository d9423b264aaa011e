#pragma once

namespace spanfall {

/// An engine room that takes part in the frame (physics, input, rendering, audio). The
/// frame loop calls the hooks in its fixed order; a system overrides the ones it needs.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame, before any Update: read devices, feed touches.
    virtual void OnInput() {}
    /// One fixed step of `stepSeconds`, with its callbacks delivered before it returns.
    virtual void OnFixedStep(double) {}
    /// After LateUpdate: draw, `interpolation` in [0, 1] between the last two fixed steps.
    virtual void OnRender(float) {}
    /// After the end-of-frame waits.
    virtual void OnEndOfFrame() {}
    /// The active scene is about to be destroyed and replaced.
    virtual void OnSceneUnloading() {}
};

} // namespace spanfall
