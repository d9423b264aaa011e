/*
 * Looks the joint up once in Start, then reads its force through the handle on every update and
 * writes it to the log.
 */
#include "game/levels/JointBreakedEvent.h"

#include "engine/physics/Joint.h"
#include "engine/platform/Log.h"

namespace spanfall {

void JointBreakedEvent::Start() {
    joint = GetComponent<Joint>();
}

void JointBreakedEvent::Update() {
    // Without a joint behind the handle nothing is logged.
    if (Joint* j = joint.Get()) {
        Vector3 f = j->currentForce();
        Log::Info("joint force: (" + std::to_string(f.x) + ", " + std::to_string(f.y) + ", " +
                  std::to_string(f.z) + ")");
    }
}

void JointBreakedEvent::OnJointBreak(float breakForce) {
    Log::Info("A joint has just been broken!, force: " + std::to_string(breakForce));
}

} // namespace spanfall
