#pragma once

#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

namespace spanfall {

/// Base of every point that beams hang on at run time: an AnchorPoint fixed to the level
/// or one of the two BeamPoint ends of a beam. The index is the one PointsManager gave it
/// most recently; beams' hinges connect to `rbd` at Go.
class PointBase : public Component {
public:
    int index = -1;
    Handle<RigidBody> rbd;
    bool isAnchorPoint = false;
};

} // namespace spanfall
