#pragma once

namespace spanfall {

/// How the world solves its constraints. The defaults are the engine's choice for stiff
/// trusses; `Plain()` is Bullet's own out-of-the-box step, kept for comparisons.
struct PhysicsSettings {
    /// Sequential-impulse iterations per internal step, at most.
    int solverIterations = 40;
    /// Iterations stop early once the squared impulse changes of one iteration sum to less
    /// than this (N·s)²; a structure at rest then costs less than one being disturbed.
    float residualThreshold = 1e-6f;
    /// Internal steps per fixed step; smaller steps make joints stiffer.
    int substeps = 4;
    /// Bodies joined by unbreakable fixed joints become one compound body.
    bool weldFixedJoints = true;
    /// Joint impulses of the last step seed the next one, and joint drift is corrected on
    /// a separate pseudo-velocity (split impulse) so that correction adds no energy.
    bool warmStartJoints = true;
    /// Fraction of a joint's position error corrected per internal step (with warm starting;
    /// Bullet's own step uses its default 0.2).
    float jointErp = 0.5f;
    /// Constraint force mixing of joints: softness, zero for rigid joints.
    float jointCfm = 0;
    /// Joints' rigid rows and the contacts pressing on them are solved exactly together (a
    /// sparse factor per island and step) instead of by sequential sweeps alone; needs
    /// warmStartJoints. See `Direct()`.
    bool directJoints = false;
    /// Contacts push out of penetration on the pseudo-velocity too, instead of Bullet's
    /// velocity bias for shallow penetration, which bounces at small internal steps.
    bool splitContacts = true;
    /// Bodies slower than these for two seconds fall asleep.
    bool allowSleep = true;
    float sleepLinearSpeed = 0.05f;
    float sleepAngularSpeed = 0.05f;

    /// The direct joint solve at one internal step: as accurate as four steps of sweeps and
    /// far cheaper under heavy loads. Rigid to the last row, it stops an impact within one
    /// step, so breaking under impacts differs from the default's; not yet the game's choice.
    static PhysicsSettings Direct() {
        PhysicsSettings s;
        s.substeps = 1;
        s.directJoints = true;
        return s;
    }

    static PhysicsSettings Plain() {
        PhysicsSettings s;
        s.solverIterations = 10;
        s.residualThreshold = 0;
        s.substeps = 1;
        s.weldFixedJoints = false;
        s.warmStartJoints = false;
        s.directJoints = false;
        s.splitContacts = false;
        s.sleepLinearSpeed = 0.8f;
        s.sleepAngularSpeed = 1.0f;
        return s;
    }
};

} // namespace spanfall
