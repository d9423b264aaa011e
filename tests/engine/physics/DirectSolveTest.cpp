#include "PhysicsFixture.h"

#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsSettings.h"

#include <string>
#include <vector>

namespace spanfall::test {
namespace {

constexpr float G = 9.81f;
constexpr float BAR_KG = 2;
constexpr float BAR = 0.1f; // bar thickness

// Structures under the direct joint solve at its single internal step.
class DirectSolveTest : public PhysicsTest {
protected:
    void SetUp() override { world().Configure(PhysicsSettings::Direct()); }

    // A bar of `length` from a to b in the x-y plane.
    RigidBody* Bar(const char* name, Vector3 a, Vector3 b) {
        Vector3 d = b - a;
        RigidBody* bar = CreateBox(name, (a + b) * 0.5f, BAR_KG, {d.Magnitude(), BAR, BAR});
        bar->transform().SetRotation(Quaternion::FromToRotation(Vector3::Right(), d));
        return bar;
    }
    // A hinge about z at `at` (world) from `body` to `to` (the world when null).
    HingeJoint* Hinge(RigidBody* body, Vector3 at, RigidBody* to = nullptr) {
        auto* h = body->gameObject().AddComponent<HingeJoint>();
        h->SetAnchor(body->transform().InverseTransformPoint(at));
        h->SetAxis({0, 0, 1});
        if (to)
            h->SetConnectedBody(to);
        return h;
    }
    static float Moved(RigidBody* body, Vector3 from) {
        return (body->transform().position() - from).Magnitude();
    }
};

TEST_F(DirectSolveTest, AHangingChainCarriesItsWeightHingeByHinge) {
    std::vector<RigidBody*> links;
    std::vector<HingeJoint*> hinges;
    for (int i = 0; i < 3; ++i) {
        Vector3 top{0, 10 - static_cast<float>(i), 0}, bottom{0, 9 - static_cast<float>(i), 0};
        links.push_back(Bar(("link" + std::to_string(i)).c_str(), top, bottom));
        hinges.push_back(Hinge(links.back(), top, i == 0 ? nullptr : links[static_cast<size_t>(i - 1)]));
    }
    Simulate(2);
    for (int i = 0; i < 3; ++i) {
        float carried = static_cast<float>(3 - i) * BAR_KG * G;
        EXPECT_NEAR(hinges[static_cast<size_t>(i)]->currentForce().Magnitude(), carried, 0.01f * carried)
            << "hinge " << i;
        EXPECT_NEAR(links[static_cast<size_t>(i)]->transform().position().y, 9.5f - static_cast<float>(i),
                    0.001f);
    }
}

// A square of four bars with a diagonal, every corner a hinge about z, hung by its top bar
// from two hinges to the world: the hinges of a closed loop with parallel axes hold the same
// freedoms out of the plane more than once, which the solve must neither fight nor blow up on.
TEST_F(DirectSolveTest, AClosedFrameOfParallelHingesStaysPutAndCarriesItsWeight) {
    const Vector3 a{0, 5, 0}, b{2, 5, 0}, c{2, 7, 0}, d{0, 7, 0};
    RigidBody* bottom = Bar("bottom", a, b);
    RigidBody* right = Bar("right", b, c);
    RigidBody* top = Bar("top", c, d);
    RigidBody* left = Bar("left", d, a);
    RigidBody* diagonal = Bar("diagonal", a, c);
    Hinge(left, a, bottom);
    Hinge(diagonal, a, bottom);
    Hinge(right, b, bottom);
    Hinge(top, c, right);
    Hinge(diagonal, c, right);
    Hinge(left, d, top);
    HingeJoint* holdC = Hinge(top, c);
    HingeJoint* holdD = Hinge(top, d);
    std::vector<std::pair<RigidBody*, Vector3>> start;
    for (RigidBody* r : {bottom, right, top, left, diagonal})
        start.emplace_back(r, r->transform().position());
    Simulate(5);
    for (auto& [body, from] : start) {
        EXPECT_LT(Moved(body, from), 0.001f) << body->name();
        EXPECT_LT(body->velocity().Magnitude(), 0.001f) << body->name();
    }
    float carried = holdC->currentForce().y + holdD->currentForce().y;
    EXPECT_NEAR(carried, 5 * BAR_KG * G, 0.01f * 5 * BAR_KG * G);
}

struct CrateCase {
    const char* name;
    float crateToBeam; // crate mass over beam mass
};

class DirectCrateTest : public DirectSolveTest, public ::testing::WithParamInterface<CrateCase> {};

// A crate resting on a beam pinned at both ends: the contact is solved with the beam's
// hinges, so the crate neither creeps into the beam nor jolts it. (A hundred times the beam's
// mass still sinks 6 mm: contacts push out of penetration on their own sweeps.)
TEST_P(DirectCrateTest, AHeavyCrateRestsOnAPinnedBeamWithoutCreeping) {
    RigidBody* beam = Bar("beam", {0, 2, 0}, {2, 2, 0});
    HingeJoint* left = Hinge(beam, {0, 2, 0});
    HingeJoint* right = Hinge(beam, {2, 2, 0});
    const float crateKg = GetParam().crateToBeam * BAR_KG;
    const float rest = 2 + BAR / 2 + 0.25f;
    RigidBody* crate = CreateBox("crate", {0.8f, rest + 0.004f, 0}, crateKg, {0.5f, 0.5f, 0.5f});
    Simulate(10);
    EXPECT_NEAR(crate->transform().position().y, rest, 0.005f);
    EXPECT_NEAR(beam->transform().position().y, 2, 0.001f);
    float weight = (crateKg + BAR_KG) * G;
    EXPECT_NEAR(left->currentForce().y + right->currentForce().y, weight, 0.02f * weight);
}

INSTANTIATE_TEST_SUITE_P(Masses, DirectCrateTest,
                         ::testing::Values(CrateCase{"Light", 1}, CrateCase{"TenTimes", 10},
                                           CrateCase{"ThirtyTimes", 30}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace spanfall::test
