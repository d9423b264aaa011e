#pragma once

namespace spanfall {

/// How the world solves its constraints. The defaults are the engine's choice for stiff
/// trusses (see README.md); `Plain()` is Bullet's own out-of-the-box step, kept for
/// comparisons.
struct PhysicsSettings {
    /// Sequential-impulse iterations per internal step.
    int solverIterations = 30;
    /// Internal steps per fixed step; smaller steps make joints stiffer.
    int substeps = 2;
    /// Bodies joined by unbreakable fixed joints become one compound body.
    bool weldFixedJoints = true;
    /// Joint impulses of the last step seed the next one.
    bool warmStartJoints = true;
    /// Bodies slower than these for two seconds fall asleep.
    bool allowSleep = true;
    float sleepLinearSpeed = 0.05f;
    float sleepAngularSpeed = 0.05f;

    static PhysicsSettings Plain() {
        PhysicsSettings s;
        s.solverIterations = 10;
        s.substeps = 1;
        s.weldFixedJoints = false;
        s.warmStartJoints = false;
        s.sleepLinearSpeed = 0.8f;
        s.sleepAngularSpeed = 1.0f;
        return s;
    }
};

} // namespace spanfall
