#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace spanfall {

/// The environment's own ambience loop: while the environment is shown, the settings'
/// ambience source plays it instead of one of the general tracks.
class EnvironmentAmbience : public Component {
public:
    ClipRef clip;
};

} // namespace spanfall
