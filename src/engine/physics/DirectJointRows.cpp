#include "engine/physics/DirectJointRows.h"

#include <cmath>

namespace spanfall {

namespace {
// Rounds of clamping contacts and solving again per velocity pass; what is left over goes to
// the sequential sweeps.
constexpr int CLAMP_ROUNDS = 3;
// Contact rows are solved a little soft: the points of one contact are nearly dependent (four
// corners of a face hold three freedoms), and an exact solve would push one up and pull
// another down; the sweeps that follow finish what the softness leaves.
constexpr double CONTACT_SOFTNESS = 1e-2;

bool Moves(const btSolverBody& body) {
    return !body.internalGetInvMass().fuzzyZero();
}

bool IsRigid(const btSolverConstraint& row) {
    return row.m_lowerLimit <= -SIMD_INFINITY * btScalar(0.5) &&
           row.m_upperLimit >= SIMD_INFINITY * btScalar(0.5) && row.m_cfm == 0 && row.m_jacDiagABInv > 0;
}

// The row's velocity along its Jacobian from what the solve has added so far.
double DeltaAlong(const btSolverConstraint& row, const btSolverBody& a, const btSolverBody& b, bool push) {
    const btVector3& la = push ? a.m_pushVelocity : a.m_deltaLinearVelocity;
    const btVector3& wa = push ? a.m_turnVelocity : a.m_deltaAngularVelocity;
    const btVector3& lb = push ? b.m_pushVelocity : b.m_deltaLinearVelocity;
    const btVector3& wb = push ? b.m_turnVelocity : b.m_deltaAngularVelocity;
    return static_cast<double>(row.m_contactNormal1.dot(la) + row.m_relpos1CrossNormal.dot(wa) +
                               row.m_contactNormal2.dot(lb) + row.m_relpos2CrossNormal.dot(wb));
}

void ApplyImpulse(btSolverConstraint& row, btSolverBody& a, btSolverBody& b, btScalar impulse, bool push) {
    if (push) {
        row.m_appliedPushImpulse += impulse;
        a.internalApplyPushImpulse(row.m_contactNormal1 * a.internalGetInvMass(), row.m_angularComponentA,
                                   impulse);
        b.internalApplyPushImpulse(row.m_contactNormal2 * b.internalGetInvMass(), row.m_angularComponentB,
                                   impulse);
    } else {
        row.m_appliedImpulse += impulse;
        a.internalApplyImpulse(row.m_contactNormal1 * a.internalGetInvMass(), row.m_angularComponentA,
                               impulse);
        b.internalApplyImpulse(row.m_contactNormal2 * b.internalGetInvMass(), row.m_angularComponentB,
                               impulse);
    }
}

} // namespace

void DirectJointRows::Setup(const Pools& pools, const btAlignedObjectArray<int>& candidates) {
    rows.clear();
    held.assign(static_cast<size_t>(pools.joints.size()), 0);
    auto moving = [&](const btSolverConstraint& row) {
        return Moves(pools.bodies[row.m_solverBodyIdA]) || Moves(pools.bodies[row.m_solverBodyIdB]);
    };
    auto add = [&](btSolverConstraint& row, Kind kind, int normal) {
        rows.push_back({&row, kind, normal, static_cast<double>(row.m_rhs / row.m_jacDiagABInv),
                        static_cast<double>(row.m_rhsPenetration / row.m_jacDiagABInv), true});
    };
    for (int k = 0; k < candidates.size(); ++k) {
        btSolverConstraint& row = pools.joints[candidates[k]];
        if (!IsRigid(row) || !moving(row))
            continue;
        add(row, Kind::Joint, -1);
        held[static_cast<size_t>(candidates[k])] = 1;
        row.m_overrideNumSolverIterations = 0;
    }
    jointRows = static_cast<int>(rows.size());
    if (jointRows > 0) {
        // A contact presses if it carried load last step or is closing now.
        std::vector<int> normalAt(static_cast<size_t>(pools.contacts.size()), -1);
        for (int c = 0; c < pools.contacts.size(); ++c) {
            btSolverConstraint& row = pools.contacts[c];
            if (row.m_jacDiagABInv > 0 && row.m_cfm == 0 && moving(row) &&
                (row.m_appliedImpulse > 0 || row.m_rhs > 0)) {
                normalAt[static_cast<size_t>(c)] = static_cast<int>(rows.size());
                add(row, Kind::Normal, -1);
            }
        }
        for (int f = 0; f < pools.frictions.size(); ++f) {
            btSolverConstraint& row = pools.frictions[f];
            int normal = row.m_frictionIndex >= 0 && row.m_frictionIndex < pools.contacts.size()
                             ? normalAt[static_cast<size_t>(row.m_frictionIndex)]
                             : -1;
            if (normal >= 0 && row.m_jacDiagABInv > 0 && row.m_cfm == 0)
                add(row, Kind::Friction, normal);
        }
    }
    Factor(pools);
}

void DirectJointRows::Factor(const Pools& pools) {
    system.clear();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[static_cast<size_t>(i)].active)
            system.push_back(i);
    const int n = static_cast<int>(system.size());
    // Joints first: whether a joint row is redundant is judged among the joints alone, and
    // their drift is solved from the leading part of the factor.
    factor.Reset(n, jointRows);
    if (n == 0)
        return;
    // Rows couple through the moving bodies they share.
    if (byBody.size() < static_cast<size_t>(pools.bodies.size()))
        byBody.resize(static_cast<size_t>(pools.bodies.size()));
    for (auto& sides : byBody)
        sides.clear();
    for (int s = 0; s < n; ++s) {
        const btSolverConstraint& row = *rows[static_cast<size_t>(system[static_cast<size_t>(s)])].row;
        if (Moves(pools.bodies[row.m_solverBodyIdA]))
            byBody[static_cast<size_t>(row.m_solverBodyIdA)].push_back({s, true});
        if (Moves(pools.bodies[row.m_solverBodyIdB]))
            byBody[static_cast<size_t>(row.m_solverBodyIdB)].push_back({s, false});
    }
    for (int b = 0; b < pools.bodies.size(); ++b) {
        const std::vector<Side>& sides = byBody[static_cast<size_t>(b)];
        if (sides.empty())
            continue;
        const btVector3& invMass = pools.bodies[b].internalGetInvMass();
        for (size_t x = 0; x < sides.size(); ++x) {
            const Row& ri = rows[static_cast<size_t>(system[static_cast<size_t>(sides[x].row)])];
            const btVector3& li = sides[x].first ? ri.row->m_contactNormal1 : ri.row->m_contactNormal2;
            const btVector3& ci =
                sides[x].first ? ri.row->m_relpos1CrossNormal : ri.row->m_relpos2CrossNormal;
            for (size_t y = 0; y <= x; ++y) {
                const btSolverConstraint& rj =
                    *rows[static_cast<size_t>(system[static_cast<size_t>(sides[y].row)])].row;
                const btVector3& lj = sides[y].first ? rj.m_contactNormal1 : rj.m_contactNormal2;
                const btVector3& aj = sides[y].first ? rj.m_angularComponentA : rj.m_angularComponentB;
                double value = static_cast<double>(li.dot(lj * invMass)) + static_cast<double>(ci.dot(aj));
                if (x == y && ri.kind != Kind::Joint)
                    value *= 1 + CONTACT_SOFTNESS;
                factor.Add(sides[x].row, sides[y].row, value);
            }
        }
    }
    factor.Factor();
}

bool DirectJointRows::Holds(int index) const {
    return index >= 0 && static_cast<size_t>(index) < held.size() && held[static_cast<size_t>(index)];
}

btScalar DirectJointRows::Apply(const Pools& pools, bool push) {
    // Contacts push apart on their own sweeps: solved with the joints, a contact between
    // bodies the joints hold overlapping (beams at a shared node) would fight them.
    const size_t n = push ? static_cast<size_t>(jointRows) : system.size();
    if (n == 0)
        return 0;
    rhs.resize(n);
    for (size_t s = 0; s < n; ++s) {
        const Row& r = rows[static_cast<size_t>(system[s])];
        rhs[s] = (push ? r.pushTarget : r.velocityTarget) -
                 DeltaAlong(*r.row, pools.bodies[r.row->m_solverBodyIdA],
                            pools.bodies[r.row->m_solverBodyIdB], push);
    }
    if (push)
        factor.SolveLeading(rhs);
    else
        factor.Solve(rhs);
    btScalar residual = 0;
    for (size_t s = 0; s < n; ++s) {
        Row& r = rows[static_cast<size_t>(system[s])];
        auto impulse = static_cast<btScalar>(rhs[s]);
        ApplyImpulse(*r.row, pools.bodies[r.row->m_solverBodyIdA], pools.bodies[r.row->m_solverBodyIdB],
                     impulse, push);
        residual += impulse * impulse;
    }
    return residual;
}

// Clamps every active contact row that pulls or slips and takes it out of the system.
bool DirectJointRows::ClampContacts(const Pools& pools) {
    bool clamped = false;
    for (Row& r : rows) {
        if (!r.active || r.kind == Kind::Joint)
            continue;
        btSolverConstraint& row = *r.row;
        btScalar lo = 0, hi = SIMD_INFINITY;
        if (r.kind == Kind::Friction) {
            btScalar normal = btMax(rows[static_cast<size_t>(r.normal)].row->m_appliedImpulse, btScalar(0));
            hi = row.m_friction * normal;
            lo = -hi;
        }
        btScalar target = btClamped(row.m_appliedImpulse, lo, hi);
        if (target == row.m_appliedImpulse)
            continue;
        ApplyImpulse(row, pools.bodies[row.m_solverBodyIdA], pools.bodies[row.m_solverBodyIdB],
                     target - row.m_appliedImpulse, false);
        r.active = false;
        clamped = true;
    }
    return clamped;
}

btScalar DirectJointRows::SolveVelocity(const Pools& pools) {
    btScalar residual = Apply(pools, false);
    for (int round = 0; round < CLAMP_ROUNDS && ClampContacts(pools); ++round) {
        Factor(pools);
        residual += Apply(pools, false);
    }
    return residual;
}

btScalar DirectJointRows::SolvePush(const Pools& pools) {
    return Apply(pools, true);
}

} // namespace spanfall
