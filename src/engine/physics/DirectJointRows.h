#pragma once

#include "engine/physics/EnvelopeLdlt.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace spanfall {

/// An island's rigid joint rows (no limits, no softness) and the contacts that press on
/// them, solved together and exactly: J M^-1 J^T is factored once per solve, and each pass
/// takes one forward and back substitution from it. Sequential impulses need a sweep per
/// joint a load has to travel through, every step, so a long truss needs small steps and
/// dozens of sweeps; and a load heavy against its beam gains only the beam's share of its
/// weight per sweep of its contact. Solved together, one step of the fixed size holds.
///
/// Contacts are inequalities: a pressing contact is solved as if it held, and one that would
/// pull (or a friction row that would slip beyond its cone) is clamped and left to the
/// sequential sweeps that follow; the rest are solved again without it.
class DirectJointRows {
public:
    struct Pools {
        btAlignedObjectArray<btSolverConstraint>& joints;
        btAlignedObjectArray<btSolverConstraint>& contacts;
        btAlignedObjectArray<btSolverConstraint>& frictions;
        btAlignedObjectArray<btSolverBody>& bodies;
    };
    /// Takes the rigid rows of `jointRows` (indices into the joint pool) and the pressing
    /// contacts, marks the joint rows taken so that the sequential sweeps skip them, and
    /// factors the system.
    void Setup(const Pools& pools, const btAlignedObjectArray<int>& jointRows);
    /// Brings the rows' velocity error to zero given the bodies' present velocities; returns
    /// the sum of the squared impulse changes.
    btScalar SolveVelocity(const Pools& pools);
    /// The same for the position error, on the pseudo-velocities of split impulse.
    btScalar SolvePush(const Pools& pools);
    /// Whether joint pool row `index` is one of the rows solved here.
    bool Holds(int index) const;
    int JointRows() const { return jointRows; }

private:
    enum class Kind { Joint, Normal, Friction };
    struct Row {
        btSolverConstraint* row;
        Kind kind;
        int normal; // a friction row's normal row in `rows`, else -1
        double velocityTarget, pushTarget;
        bool active;
    };
    std::vector<Row> rows;
    std::vector<int> system; // the active rows, joints first
    struct Side {
        int row;    // position in the system
        bool first; // body A of the row
    };
    std::vector<std::vector<Side>> byBody; // by solver body
    std::vector<char> held;                // by joint pool index
    std::vector<double> rhs;
    int jointRows = 0;
    EnvelopeLdlt factor;

    void Factor(const Pools& pools);
    btScalar Apply(const Pools& pools, bool push);
    bool ClampContacts(const Pools& pools);
};

} // namespace spanfall
