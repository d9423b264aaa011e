#pragma once

namespace spanfall {

/// How the world solves its constraints. The defaults are the engine's choice for stiff
/// trusses (see README.md); `Plain()` is Bullet's own out-of-the-box step, kept for
/// comparisons.
struct PhysicsSettings {
    /// Sequential-impulse iterations per internal step.
    int solverIterations = 10;
    /// Internal steps per fixed step; smaller steps make joints stiffer.
    int substeps = 6;
    /// Bodies joined by unbreakable fixed joints become one compound body.
    bool weldFixedJoints = true;
    /// Joint impulses of the last step seed the next one, and joint drift is corrected on
    /// a separate pseudo-velocity (split impulse) so that correction adds no energy.
    bool warmStartJoints = true;
    /// Fraction of a joint's position error corrected per internal step (with warm starting;
    /// Bullet's own step uses its default 0.2).
    float jointErp = 0.5f;
    /// Constraint force mixing: a touch of softness that keeps the impulses of redundant
    /// joint rows (a truss hinged in 3D has many) from wandering while warm-started.
    float jointCfm = 0.001f;
    /// Contacts push out of penetration on the pseudo-velocity too, instead of Bullet's
    /// velocity bias for shallow penetration, which bounces at small internal steps.
    bool splitContacts = true;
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
        s.splitContacts = false;
        s.sleepLinearSpeed = 0.8f;
        s.sleepAngularSpeed = 1.0f;
        return s;
    }
};

} // namespace spanfall
