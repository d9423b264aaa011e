/*
 * Gives physics tests a world to fill and a way to advance it. A test builds floors and boxes with
 * the helpers, attaches PhysicsEvents to the objects it wants to watch, calls Simulate, then reads
 * the counters and positions. The creating helpers do not step the world; Simulate does.
 */
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spanfall::test {

/// Records the physics callbacks an object receives.
struct PhysicsEvents : Component {
    int triggerEnters = 0, triggerExits = 0, collisions = 0, breaks = 0;
    float lastBreakForce = 0;
    Collision lastCollision;
    void OnTriggerEnter(Collider&) override { ++triggerEnters; }
    void OnTriggerExit(Collider&) override { ++triggerExits; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisions;
        // Stored in a member so that a test can still read it after the callback has returned.
        lastCollision = c;
    }
    void OnJointBreak(float force) override {
        ++breaks;
        lastBreakForce = force;
    }
};

/// A runtime with just the physics world in it, stepped at the engine's fixed step.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr double STEP = 0.02;

    PhysicsWorld& world() { return PhysicsWorld::Current(); }

    SceneObject* CreateFloor(float topY = 0) {
        SceneObject* floor = SceneObject::Create("floor");
        // The slab is 1 high, so its centre lies 0.5 below the surface: topY = -10 puts the centre
        // at -10.5.
        floor->transform().SetPosition({0, topY - 0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        return floor;
    }

    RigidBody* CreateBox(const char* name, Vector3 position, float mass = 1, Vector3 size = {1, 1, 1},
                         Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->SetSize(size);
        RigidBody* body = o->AddComponent<RigidBody>();
        body->SetMass(mass);
        return body;
    }

    /// Fixed steps for `seconds` of game time.
    void Simulate(double seconds) {
        // Rounded, not truncated: a quotient that lands just under a whole number would otherwise
        // lose a step. Simulate(1.2) makes 60 steps.
        int steps = static_cast<int>(std::lround(seconds / STEP));
        for (int i = 0; i < steps; ++i)
            world().OnFixedStep(STEP);
    }

    Runtime runtime;
};

} // namespace spanfall::test
