#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace spanfall {

/// An authoring aid for the shop's beam icons: photographs each object of `beams` from the
/// same offset as the camera stands from the first one, half a second apart, into
/// Screenshots/<beamName>_<i>.png, then puts the camera back.
class IconPictureCamera : public Component {
public:
    static constexpr float INTERVAL_SECONDS = 0.5f;

    std::string beamName;
    std::vector<Handle<SceneObject>> beams;
    Handle<SceneObject> cameraTrans;
    Vector3 firstOffset;

    void Capture();

private:
    Routine CaptureAll();
};

} // namespace spanfall
