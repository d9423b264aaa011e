#pragma once

#include "engine/scene/Runtime.h"

#include <functional>

namespace spanfall {

struct EngineSettings {
    /// Null devices and a fixed frame time; runs as fast as the CPU allows.
    bool headless = true;
    /// The frame time of headless runs (the game's 60 frames per second).
    double headlessFrameSeconds = 1.0 / 60.0;
    /// Fixed steps taken at most in one frame; the rest of a long stall is dropped so that
    /// a slow frame cannot snowball.
    int maxFixedStepsPerFrame = 8;
};

/// The engine: owns the runtime and runs frames in the one fixed order of the game:
///   1. input          (systems' OnInput)
///   2. Start, Update  (every active and enabled component, in scene order)
///   3. fixed steps    (physics steps due, with their callbacks, on scaled time)
///   4. delayed calls  (Invoke calls now due)
///   5. routines       (waits on seconds, real seconds, the next frame, a condition)
///   6. LateUpdate
///   7. render         (systems' OnRender, with the interpolation between fixed steps)
///   8. end of frame   (routines waiting for the end of the frame, systems' OnEndOfFrame)
///   9. scene changes  (a requested scene load, then destroyed objects are freed)
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Runtime& runtime() { return rt; }
    const EngineSettings& settings() const { return config; }

    /// Runs one frame that lasted `realDeltaSeconds`.
    void Frame(double realDeltaSeconds);
    /// Runs headless frames until `gameSeconds` of real (frame) time have passed.
    void RunHeadless(double seconds);
    /// Runs `count` headless frames.
    void RunFrames(int count);

    /// Delivers a focus change to every active component.
    void SetFocus(bool hasFocus);

    /// Asks the loop that drives the engine to stop after this frame.
    static void Quit();
    bool quitRequested() const { return quit; }

    /// Observes the phases of each frame (tests pin the order with it).
    std::function<void(const char* phase)> phaseObserver;

private:
    void Phase(const char* name);

    EngineSettings config;
    Runtime rt;
    bool quit = false;
};

} // namespace spanfall
