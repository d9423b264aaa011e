#pragma once

#include "engine/physics/DirectJointRows.h"

#include <btBulletDynamicsCommon.h>

#include <unordered_map>

namespace spanfall {

/// Impulses of one joint carried from step to step; lives beside the joint's constraint
/// (its user pointer).
struct JointImpulses {
    static constexpr int MAX_ROWS = 8;
    btScalar rows[MAX_ROWS] = {};
};

/// Bullet's sequential-impulse solver with two changes for the rows of our joints (those
/// whose user pointer is a JointImpulses):
/// - warm starting: Bullet warm-starts contacts but starts every joint row from zero, so a
///   long chain of joints needs many iterations to carry a load from end to end, every step.
///   Seeding each row with last step's impulse lets the solution converge over steps.
/// - split impulse: the position-error part of each row is solved on Bullet's separate
///   pseudo-velocity channel (as Bullet does for contacts), so drift correction never adds
///   velocity. Without this, warm-started correction impulses overshoot and stiff
///   structures gain energy.
///
/// - carried contact load: when Bullet's contact cache puts a new point in place of one it
///   drops (a full cache of four, a load creeping along a beam), the new point starts from
///   zero and the others warm-start only their share, so a heavy load sinks onto one corner
///   and jolts the structure. A contact's new points take over the load the contact carried
///   at its last solve beyond what its kept points carry.
///
/// - direct joint rows: with `directJoints`, the joints' equality rows are solved exactly
///   together (DirectJointRows) in every velocity sweep and once for their drift; contacts and
///   limited rows keep their sequential sweeps around them.
///
/// It also applies the joint error reduction and constraint force mixing of our joints,
/// which Bullet would otherwise share with contacts.
class WarmStartSolver : public btSequentialImpulseConstraintSolver {
public:
    bool warmStartJoints = true;
    float jointErp = 0.5f;
    float jointCfm = 0;
    bool directJoints = true;
    /// Velocity and position (split impulse) iterations run since the last reset, over every
    /// island: what a step really cost the solver.
    int velocityIterations = 0;
    int positionIterations = 0;

    /// Starts an internal step: the contact loads recorded in the last one become the ones
    /// new points may take over.
    void BeginSubstep();

protected:
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer) override;
    void solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** constraints, int numConstraints,
                                                       const btContactSolverInfo& info,
                                                       btIDebugDraw* debugDrawer) override;
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override;

private:
    /// Our rows in the solver's joint pool, with their slot in JointImpulses; set up per solve.
    btAlignedObjectArray<int> ownRows;
    btAlignedObjectArray<btScalar*> ownSlots;
    DirectJointRows direct;
    DirectJointRows::Pools Pools() {
        return {m_tmpSolverNonContactConstraintPool, m_tmpSolverContactConstraintPool,
                m_tmpSolverContactFrictionConstraintPool, m_tmpSolverBodyPool};
    }

    struct ContactLoad {
        const btCollisionObject* a = nullptr;
        const btCollisionObject* b = nullptr;
        btScalar normalImpulse = 0;
    };
    /// Total normal impulse of each contact at its solve in the last and in this internal step.
    std::unordered_map<const btPersistentManifold*, ContactLoad> lastLoads, loads;
    /// The contacts of the island being solved.
    btAlignedObjectArray<btPersistentManifold*> solvedManifolds;
    void HandOverLoads(btPersistentManifold** manifolds, int numManifolds);
};

} // namespace spanfall
