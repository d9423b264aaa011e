/*
 * Advances the game frame by frame: each frame moves the clock on, then passes control through
 * systems, components and the scheduler in a fixed sequence of phases. The headless runners repeat
 * that frame with a constant duration until their count or time is reached. A static pointer to
 * the latest engine lets a quit request come from anywhere; it sets a flag that the runners read
 * between frames, so the current frame still completes.
 */
#include "engine/app/Engine.h"

#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "engine/scene/Component.h"

namespace spanfall {

namespace {
Engine* running = nullptr;
}

Engine::Engine(EngineSettings settings) : config(settings) {
    rt.headless = settings.headless;
    running = this;
}

Engine::~Engine() {
    if (running == this)
        running = nullptr;
}

void Engine::Quit() {
    if (running)
        running->quit = true;
}

void Engine::Phase(const char* name) {
    if (phaseObserver)
        phaseObserver(name);
}

void Engine::Frame(double realDeltaSeconds) {
    Clock& clock = rt.clock;
    clock.BeginFrame(realDeltaSeconds);
    WallClock::Step(realDeltaSeconds);

    Phase("input");
    rt.ForEachSystem([](EngineSystem& s) { s.OnInput(); });

    Phase("update");
    auto update = [](Component& c) {
        if (!c.started) {
            // Set before Start runs, so Start is called once per component; one that disables
            // itself there gets no Update.
            c.started = true;
            c.Start();
            if (!c.isActiveAndEnabled())
                return;
        }
        c.Update();
    };
    rt.scenes.ForEachScene([&](Scene& s) { s.ForEachActiveComponent(update); });

    Phase("fixed");
    const double step = Clock::FIXED_DELTA_TIME;
    int steps = 0;
    // A hair of tolerance so that 0.02 s worth of accumulated frames is not lost to rounding.
    while (clock.fixedAccumulator >= step - 1e-9) {
        // With 0.02 s steps, a limit of 8 and 1 s accumulated, 0.16 s is simulated and the other
        // 0.84 s dropped.
        if (steps == config.maxFixedStepsPerFrame) {
            clock.fixedAccumulator = 0;
            break;
        }
        clock.fixedAccumulator -= step;
        clock.fixedTime += step;
        ++steps;
        rt.ForEachSystem([&](EngineSystem& s) { s.OnFixedStep(step); });
    }
    // The tolerance above can leave a tiny negative remainder, which would make the render alpha
    // negative.
    if (clock.fixedAccumulator < 0)
        clock.fixedAccumulator = 0;

    Phase("invokes");
    rt.scheduler.RunDueInvokes();

    Phase("routines");
    rt.scheduler.ResumeRoutines();

    Phase("lateupdate");
    rt.scenes.ForEachScene([](Scene& s) {
        s.ForEachActiveComponent([](Component& c) {
            // A component added after the update phase has not had Start yet, so its LateUpdate
            // waits.
            if (c.started)
                c.LateUpdate();
        });
    });

    Phase("render");
    float alpha = static_cast<float>(clock.fixedAccumulator / step);
    rt.ForEachSystem([&](EngineSystem& s) { s.OnRender(alpha); });

    Phase("endofframe");
    rt.scheduler.ResumeEndOfFrame();
    rt.ForEachSystem([](EngineSystem& s) { s.OnEndOfFrame(); });

    Phase("scenes");
    rt.scenes.ProcessPendingLoad();
    rt.scenes.FreeDestroyed();
}

void Engine::RunHeadless(double seconds) {
    const double frame = config.headlessFrameSeconds;
    double elapsed = 0;
    // Half a frame of slack absorbs rounding in the sum: 0.05 s at 1/60 s gives three frames, not
    // a fourth.
    while (elapsed + frame * 0.5 < seconds && !quit) {
        Frame(frame);
        elapsed += frame;
    }
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !quit; ++i)
        Frame(config.headlessFrameSeconds);
}

void Engine::SetFocus(bool hasFocus) {
    rt.scenes.ForEachScene(
        [&](Scene& s) { s.ForEachActiveComponent([&](Component& c) { c.OnApplicationFocus(hasFocus); }); });
}

} // namespace spanfall
