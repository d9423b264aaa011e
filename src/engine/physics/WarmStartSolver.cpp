/*
 * Extends Bullet's sequential impulse solver so that joints and contacts start each internal step
 * from the impulses of the last one. Setup hands contact loads to new points, finds the joint rows
 * that have storage and applies their stored impulses; the iterations then refine them, with an
 * optional direct solve for joints. Joint drift is corrected through the split impulse pass, apart
 * from the velocities. Finish stores the impulses and loads for the next round. BeginSubstep has
 * to be called before each internal step.
 */
#include "engine/physics/WarmStartSolver.h"

namespace spanfall {

namespace {
// For a joint row Bullet keeps the constraint in this pointer. A user pointer of -1 is Bullet's
// mark for one never set, so it must not be taken for storage.
JointImpulses* ImpulsesOf(const btSolverConstraint& row) {
    auto* constraint = static_cast<btTypedConstraint*>(row.m_originalContactPoint);
    void* user = constraint ? constraint->getUserConstraintPtr() : nullptr;
    return user == reinterpret_cast<void*>(-1) ? nullptr : static_cast<JointImpulses*>(user);
}

// The row's velocity along its Jacobian before the solve, as Bullet's setup computes it.
btScalar RelativeVelocity(const btSolverConstraint& row, const btSolverBody& a, const btSolverBody& b) {
    auto part = [](const btSolverBody& s, const btVector3& linear, const btVector3& angular) {
        const btRigidBody* rb = s.m_originalBody;
        // A solver body without a rigid body stands for something fixed and adds no velocity.
        if (!rb)
            return btScalar(0);
        return linear.dot(rb->getLinearVelocity() + s.m_externalForceImpulse) +
               angular.dot(rb->getAngularVelocity() + s.m_externalTorqueImpulse);
    };
    return part(a, row.m_contactNormal1, row.m_relpos1CrossNormal) +
           part(b, row.m_contactNormal2, row.m_relpos2CrossNormal);
}

// A point found at this internal step (contact points age by one each time they are refreshed).
bool IsNewPoint(const btManifoldPoint& point) {
    return point.getLifeTime() <= 1;
}
} // namespace

void WarmStartSolver::BeginSubstep() {
    // The swap keeps the last loads readable while Finish fills the new map. Clearing belongs here
    // and not in the solve, because Bullet may solve several groups in one internal step and each
    // adds its own loads.
    std::swap(lastLoads, loads);
    loads.clear();
}

void WarmStartSolver::HandOverLoads(btPersistentManifold** manifolds, int numManifolds) {
    solvedManifolds.resize(0);
    for (int i = 0; i < numManifolds; ++i) {
        btPersistentManifold* m = manifolds[i];
        solvedManifolds.push_back(m);
        auto last = lastLoads.find(m);
        // A manifold's address can be used again for another pair, so the bodies must match before
        // its old load is believed.
        if (last == lastLoads.end() || last->second.a != m->getBody0() || last->second.b != m->getBody1())
            continue;
        btScalar kept = 0;
        int fresh = 0;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& point = m->getContactPoint(p);
            if (IsNewPoint(point))
                ++fresh;
            else
                kept += point.m_appliedImpulse;
        }
        // The load that vanished with dropped points is shared among the new ones: with 100 last
        // time, 60 on the points kept and two new points, each new one starts at 20.
        btScalar missing = last->second.normalImpulse - kept;
        // Nothing is handed over when there is no new point, when all points are new, or when the
        // kept ones already carry the full load.
        if (fresh == 0 || fresh == m->getNumContacts() || missing <= 0)
            continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            btManifoldPoint& point = m->getContactPoint(p);
            if (IsNewPoint(point))
                point.m_appliedImpulse = missing / static_cast<btScalar>(fresh);
        }
    }
}

btScalar WarmStartSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                       btPersistentManifold** manifolds, int numManifolds,
                                                       btTypedConstraint** constraints, int numConstraints,
                                                       const btContactSolverInfo& info,
                                                       btIDebugDraw* debugDrawer) {
    // Must run before Bullet's setup, which reads the points' impulses as its warm start.
    if (warmStartJoints)
        HandOverLoads(manifolds, numManifolds);
    btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    // Emptied even when warm starting is off, so that the later stages find no rows left from an
    // earlier solve.
    ownRows.resize(0);
    ownSlots.resize(0);
    if (!warmStartJoints)
        return result;
    // Rows of one constraint are contiguous in the pool; their index picks the stored slot.
    btAlignedObjectArray<btSolverConstraint>& pool = m_tmpSolverNonContactConstraintPool;
    const void* owner = nullptr;
    int index = 0;
    for (int i = 0; i < pool.size(); ++i) {
        // Counts rows within one constraint and starts again at 0 when the owner changes: joints
        // with 5 and 6 rows give 0 to 4, then 0 to 5.
        index = pool[i].m_originalContactPoint == owner ? index + 1 : 0;
        owner = pool[i].m_originalContactPoint;
        JointImpulses* impulses = ImpulsesOf(pool[i]);
        // Rows without storage, or beyond its size, are left to Bullet as they are.
        if (impulses && index < JointImpulses::MAX_ROWS) {
            ownRows.push_back(i);
            ownSlots.push_back(&impulses->rows[index]);
        }
    }
    for (int k = 0; k < ownRows.size(); ++k) {
        btSolverConstraint& row = pool[ownRows[k]];
        btScalar stored = *ownSlots[k];
        btSolverBody& a = m_tmpSolverBodyPool[row.m_solverBodyIdA];
        btSolverBody& b = m_tmpSolverBodyPool[row.m_solverBodyIdB];
        // Taking this out of m_rhs leaves the position part: 5 with a velocity part of 3 leaves 2,
        // and a jointErp twice m_erp makes that 4.
        btScalar velocityPart = -RelativeVelocity(row, a, b) * info.m_damping * row.m_jacDiagABInv;
        // Bullet filled the position part with its own error reduction (the hinge takes the
        // world's, the fixed joint's default is the same value).
        row.m_rhsPenetration = (row.m_rhs - velocityPart) * (jointErp / info.m_erp);
        // With only the velocity part left here, correcting drift adds no speed to the bodies.
        row.m_rhs = velocityPart;
        row.m_cfm = jointCfm;

        // The limits may have changed since the impulse was stored, so it is clamped to the
        // present ones.
        btScalar impulse = btClamped(stored, row.m_lowerLimit, row.m_upperLimit);
        // The row's total and the bodies' velocities must start from the same impulse, because
        // later iterations only add differences to both.
        row.m_appliedImpulse = impulse;
        a.internalApplyImpulse(row.m_contactNormal1 * a.internalGetInvMass(), row.m_angularComponentA,
                               impulse);
        b.internalApplyImpulse(row.m_contactNormal2 * b.internalGetInvMass(), row.m_angularComponentB,
                               impulse);
    }
    // Comes after the loop, so that the direct solver sees the rows with their final softness and
    // right-hand sides.
    if (directJoints)
        direct.Setup(Pools(), ownRows);
    return result;
}

btScalar WarmStartSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                               btPersistentManifold** manifolds, int numManifolds,
                                               btTypedConstraint** constraints, int numConstraints,
                                               const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    ++velocityIterations;
    // The joints are solved directly first, and Bullet's sweep over the rows follows in the same
    // iteration.
    btScalar residual = directJoints && ownRows.size() > 0 ? direct.SolveVelocity(Pools()) : btScalar(0);
    return residual + btSequentialImpulseConstraintSolver::solveSingleIteration(
                          iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints,
                          info, debugDrawer);
}

void WarmStartSolver::solveGroupCacheFriendlySplitImpulseIterations(btCollisionObject**, int,
                                                                    btPersistentManifold**, int,
                                                                    btTypedConstraint**, int,
                                                                    const btContactSolverInfo& info,
                                                                    btIDebugDraw*) {
    if (!info.m_splitImpulse)
        return;
    // Bullet's own pass over the contacts, here so that its iterations are counted.
    for (int iteration = 0; iteration < info.m_numIterations; ++iteration) {
        ++positionIterations;
        btScalar residual = 0;
        for (int j = 0; j < m_tmpSolverContactConstraintPool.size(); ++j) {
            const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
            btScalar r = resolveSplitPenetrationImpulse(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                        m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
            residual = btMax(residual, r * r);
        }
        // Here the worst contact decides when to stop; the joint sweep below adds up its squares
        // instead.
        if (residual <= info.m_leastSquaresResidualThreshold)
            break;
    }
    // Joints' drift is corrected at the normal count even while new joints take extra velocity
    // iterations: the velocities carry the load, and drift left over is taken up next step.
    if (directJoints && ownRows.size() > 0) {
        ++positionIterations;
        direct.SolvePush(Pools());
    }
    // Sweeps are needed only for rows the direct solver does not hold: with 12 rows of which it
    // holds 10, two are left. Without it, all of them are swept.
    const bool sweepsLeft = ownRows.size() > (directJoints ? direct.JointRows() : 0);
    for (int iteration = 0; iteration < info.m_numIterations && sweepsLeft; ++iteration) {
        ++positionIterations;
        btScalar residual = 0;
        for (int k = 0; k < ownRows.size(); ++k) {
            if (directJoints && direct.Holds(ownRows[k]))
                continue;
            btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[ownRows[k]];
            btScalar r = resolveSplitPenetrationImpulse(m_tmpSolverBodyPool[row.m_solverBodyIdA],
                                                        m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
            residual += r * r;
        }
        if (residual <= info.m_leastSquaresResidualThreshold)
            break;
    }
}

btScalar WarmStartSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                        const btContactSolverInfo& info) {
    // Must come before Bullet's finish, which empties the row pool.
    for (int k = 0; k < ownRows.size(); ++k)
        *ownSlots[k] = m_tmpSolverNonContactConstraintPool[ownRows[k]].m_appliedImpulse;
    btScalar result =
        btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
    // Bullet has written the solved impulses back to the contact points.
    for (int i = 0; i < solvedManifolds.size(); ++i) {
        const btPersistentManifold* m = solvedManifolds[i];
        // The sum over all points is what HandOverLoads compares with at the next internal step,
        // since single points may be gone by then.
        ContactLoad load{m->getBody0(), m->getBody1(), 0};
        for (int p = 0; p < m->getNumContacts(); ++p)
            load.normalImpulse += m->getContactPoint(p).m_appliedImpulse;
        loads[m] = load;
    }
    solvedManifolds.resize(0);
    return result;
}

} // namespace spanfall
