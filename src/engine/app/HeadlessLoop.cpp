/*
 * Steps the engine with no window: fills in whichever systems the runtime still lacks, runs the
 * requested time, and turns a failed capture into exit status 1.
 */
#include "engine/app/HeadlessLoop.h"

#include "engine/app/Engine.h"
#include "engine/app/PhysicsPoses.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ScreenCapture.h"

namespace spanfall {

void HeadlessLoop::Install(Engine& engine) {
    Runtime& rt = engine.runtime();
    rt.headless = true;
    // A system found here is kept, so one installed beforehand is not replaced.
    if (!rt.FindSystem<InputSystem>())
        rt.System<InputSystem>();
    if (!rt.FindSystem<RenderSystem>())
        ConnectPhysicsPoses(RenderSystem::Install(std::make_unique<NullRenderer>()));
}

int HeadlessLoop::Run(Engine& engine, double seconds, const std::string& screenshotPath) {
    Install(engine);
    engine.RunHeadless(seconds);
    if (!screenshotPath.empty() && !ScreenCapture::Capture(screenshotPath))
        return 1;
    return 0;
}

} // namespace spanfall
