#include "engine/physics/WarmStartSolver.h"

namespace spanfall {

namespace {
JointImpulses* ImpulsesOf(const btSolverConstraint& row) {
    auto* constraint = static_cast<btTypedConstraint*>(row.m_originalContactPoint);
    void* user = constraint ? constraint->getUserConstraintPtr() : nullptr;
    return user == reinterpret_cast<void*>(-1) ? nullptr : static_cast<JointImpulses*>(user);
}

// Walks the joint rows, telling each its index within its constraint (rows of one
// constraint are contiguous in the pool).
template <class F> void ForEachRow(btAlignedObjectArray<btSolverConstraint>& pool, F&& f) {
    const void* owner = nullptr;
    int index = 0;
    for (int i = 0; i < pool.size(); ++i) {
        btSolverConstraint& row = pool[i];
        index = row.m_originalContactPoint == owner ? index + 1 : 0;
        owner = row.m_originalContactPoint;
        JointImpulses* impulses = ImpulsesOf(row);
        if (impulses && index < JointImpulses::MAX_ROWS)
            f(row, impulses->rows[index]);
    }
}
} // namespace

btScalar WarmStartSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** constraints, int numConstraints,
                                                       const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    if (!warmStartJoints)
        return result;
    ForEachRow(m_tmpSolverNonContactConstraintPool, [&](btSolverConstraint& row, btScalar& stored) {
        btScalar impulse = btClamped(stored, row.m_lowerLimit, row.m_upperLimit);
        row.m_appliedImpulse = impulse;
        btSolverBody& a = m_tmpSolverBodyPool[row.m_solverBodyIdA];
        btSolverBody& b = m_tmpSolverBodyPool[row.m_solverBodyIdB];
        a.internalApplyImpulse(row.m_contactNormal1 * a.internalGetInvMass(), row.m_angularComponentA, impulse);
        b.internalApplyImpulse(row.m_contactNormal2 * b.internalGetInvMass(), row.m_angularComponentB, impulse);
    });
    return result;
}

btScalar WarmStartSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                        const btContactSolverInfo& info) {
    ForEachRow(m_tmpSolverNonContactConstraintPool,
               [&](btSolverConstraint& row, btScalar& stored) { stored = row.m_appliedImpulse; });
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
}

} // namespace spanfall
