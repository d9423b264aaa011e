/*
 * Repaints the main camera's background on each enable; without a main camera nothing changes.
 */
#include "game/levels/EnvironmentSky.h"

#include "engine/render/Camera.h"

namespace spanfall {

void EnvironmentSky::OnEnable() {
    if (Camera* camera = Camera::main()) {
        camera->clearFlags = Camera::ClearFlags::SolidColor;
        camera->backgroundColor = sky;
    }
}

} // namespace spanfall
