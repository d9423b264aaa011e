#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

class Joint;

/// Diagnostics only: logs the force on the joint of its object every frame, and the break.
class JointBreakedEvent : public Component {
public:
    void Start() override;
    void Update() override;
    void OnJointBreak(float breakForce) override;

private:
    Handle<Joint> joint;
};

} // namespace spanfall
