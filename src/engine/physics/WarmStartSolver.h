#pragma once

#include <btBulletDynamicsCommon.h>

namespace spanfall {

/// Impulses of one joint carried from step to step; lives beside the joint's constraint
/// (its user pointer).
struct JointImpulses {
    static constexpr int MAX_ROWS = 8;
    btScalar rows[MAX_ROWS] = {};
};

/// Bullet's sequential-impulse solver, plus warm starting of joints: Bullet warm-starts
/// contacts but starts every joint row from zero, so a long chain of joints needs many
/// iterations to carry the load from end to end each step. Seeding each row with last
/// step's impulse lets the solution converge over steps instead. Constraints whose user
/// pointer is not a JointImpulses are left alone.
class WarmStartSolver : public btSequentialImpulseConstraintSolver {
public:
    bool warmStartJoints = true;

protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                          int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override;
};

} // namespace spanfall
