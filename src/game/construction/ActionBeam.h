#pragma once

#include "engine/scene/Object.h"

namespace spanfall {

class BridgeBeam;

/// One entry of the undo history: a beam joined to the structure (isCreated) or deleted.
struct ActionBeam {
    Handle<BridgeBeam> bridgeBeam;
    bool isCreated = false;
};

} // namespace spanfall
