#include "game/construction/RealtimeMeshGenerator.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "game/construction/Beam.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/construction/LevelBeams.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "support/game/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace spanfall {
namespace {

/// No open edge: every edge of a triangle is shared with another triangle, the other way
/// round. (Where the tube goes on past its first box, that box's far cap stays inside it.)
bool Closed(const Mesh& mesh) {
    const std::vector<int>& t = mesh.triangles();
    std::map<std::pair<int, int>, int> edges;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        for (size_t k = 0; k < 3; ++k)
            ++edges[{t[i + k], t[i + (k + 1) % 3]}];
    for (const auto& [edge, count] : edges)
        if (edges.count({edge.second, edge.first}) == 0)
            return false;
    return true;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 d = b - a;
    float t = d.SqrMagnitude() > 0 ? std::clamp(Vector3::Dot(p - a, d) / d.SqrMagnitude(), 0.0f, 1.0f) : 0;
    return a + d * t;
}

float DistanceToStroke(const std::vector<Vector3>& stroke, Vector3 p) {
    float nearest = Vector3::Distance(stroke.front(), p);
    for (size_t k = 0; k + 1 < stroke.size(); ++k)
        nearest = std::min(nearest, Vector3::Distance(ClosestOnSegment(stroke[k], stroke[k + 1], p), p));
    return nearest;
}

/// How many triangles of the tube's surface face in towards the stroke's line: a step
/// along a face's normal must not lead nearer to the line (on an end cap it leads off the
/// end).
int InwardFaces(const Mesh& mesh, const std::vector<Vector3>& stroke) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    int inward = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector3 a = v[static_cast<size_t>(t[i])], b = v[static_cast<size_t>(t[i + 1])],
                c = v[static_cast<size_t>(t[i + 2])];
        Vector3 middle = (a + b + c) / 3.0f;
        const float width = RealtimeMeshGenerator::lineWidth;
        bool atAnEnd = std::min(Vector3::Distance(middle, stroke.front()),
                                Vector3::Distance(middle, stroke.back())) < width * 1.5f;
        if (!atAnEnd && DistanceToStroke(stroke, middle) < width * 0.9f)
            continue; // the first box's far cap, left inside where the tube goes on
        Vector3 step = Vector3::Cross(b - a, c - a).Normalized() * 0.01f;
        if (DistanceToStroke(stroke, middle + step) < DistanceToStroke(stroke, middle - step) - 1e-4f)
            ++inward;
    }
    return inward;
}

struct StrokeCase {
    const char* name;
    /// World positions: the start, the drags, the end.
    std::vector<Vector3> path;
    Vector3 surface;
    size_t points, vertices, triangles;
};

/// One stroke on a free-drawn beam's body: a body under a root at the stroke's start, as
/// the beam template has it.
class StrokeMeshTest : public GameFixture {
protected:
    void Stroke(const StrokeCase& c) {
        SceneObject* root = SceneObject::Create("StrokeRoot");
        root->transform().SetPosition(c.path.front());
        body = SceneObject::Create("Body", &root->transform());
        body->transform().SetLocalPosition({0.3f, 0.1f, 0}); // where the last stroke left it
        body->transform().SetLocalEulerAngles({0, 0, 90});
        body->AddComponent<RigidBody>()->SetIsKinematic(true);
        mesh = body->AddComponent<MeshFilter>(std::make_shared<Mesh>("Stroke"))->mesh.get();
        collider = body->AddComponent<MeshCollider>();
        collider->SetEnabled(false);
        auto* generator = RealtimeMeshGenerator::Instance();
        generator->MouseDown(c.path.front(), body, c.surface);
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            generator->AddPoint(c.path[i], false);
        generator->MouseUp(c.path.back());
    }
    SceneObject* body = nullptr;
    Mesh* mesh = nullptr;
    MeshCollider* collider = nullptr;
};

TEST_F(StrokeMeshTest, AStrokeIsAClosedOutwardTubeWhoseHullBecomesTheCollider) {
    // The reference point lies off the stroke's plane, as the drawing controller gives it.
    const StrokeCase cases[] = {
        {"one segment: a box and the repeated cap", {{1, 2, 0}, {3, 2, 0}}, {0, 0, 1}, 2, 8, 14},
        {"start, one drag far enough, end", {{1, 2, 0}, {2, 2, 0}, {2.87f, 2.5f, 0}}, {0, 0, 1}, 3, 12, 22},
        {"a drag of 0.2 is skipped, the next one counts",
         {{0, 0, 0}, {0.2f, 0, 0}, {0.3f, 0, 0}, {1, 0.5f, 0}},
         {0, 0, -1},
         3,
         12,
         22},
        {"an arc turning 30 degrees a step",
         {{2, 0, 0}, {1.73f, 1, 0}, {1, 1.73f, 0}, {0, 2, 0}, {-1, 1.73f, 0}},
         {0, 0, 1},
         5,
         20,
         38},
        {"heading straight for the reference point", {{1, 0, 0}, {2, 0, 0}}, {3, 0, 0}, 2, 8, 14},
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Stroke(c);
        auto* generator = RealtimeMeshGenerator::Instance();
        EXPECT_EQ(generator->points.size(), c.points);
        EXPECT_EQ(mesh->vertexCount(), static_cast<int>(c.vertices));
        EXPECT_EQ(mesh->triangles().size(), c.triangles * 3);
        EXPECT_TRUE(mesh->IsDrawable());
        EXPECT_TRUE(std::all_of(mesh->vertices().begin(), mesh->vertices().end(),
                                [](Vector3 v) { return v.IsFinite(); }));
        EXPECT_TRUE(Closed(*mesh));
        EXPECT_EQ(InwardFaces(*mesh, generator->points), 0);

        // The body sits mid-stroke, unturned; the tube still starts and ends on the path.
        Vector3 at = body->transform().position();
        EXPECT_EQ(body->transform().rotation(), Quaternion::Identity());
        EXPECT_LT(Vector3::Distance(at + generator->points.front(), c.path.front()), 1e-5f);
        EXPECT_LT(Vector3::Distance(at + generator->points.back(), c.path.back()), 1e-5f);
        EXPECT_LT(mesh->bounds().center().Magnitude(), 1e-5f);

        EXPECT_TRUE(collider->enabled());
        EXPECT_EQ(collider->vertices(), mesh->vertices());
    }
}

TEST_F(StrokeMeshTest, TheTubeIsPointTwelveAcrossAndTheNextStrokeStartsAfresh) {
    Stroke({"", {{0, 0, 0}, {2, 0, 0}}, {0, 0, 1}, 2, 8, 14});
    Bounds box = mesh->bounds();
    Vector3 size = box.max - box.min;
    EXPECT_NEAR(size.x, 2, 1e-5f);
    EXPECT_NEAR(size.y, 2 * RealtimeMeshGenerator::lineWidth, 1e-5f);
    EXPECT_NEAR(size.z, 2 * RealtimeMeshGenerator::lineWidth, 1e-5f);

    // A new stroke on the same body hides the old hull until it ends.
    RealtimeMeshGenerator::Instance()->MouseDown({0, 0, 0}, body, {0, 0, 1});
    EXPECT_FALSE(collider->enabled());
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_EQ(RealtimeMeshGenerator::Instance()->points.size(), 1u);
}

/// The real main scene on level 4 (three iron struts meet at one deck joint), free drawing
/// switched on with its toggle.
class FreeDrawingPlayTest : public GameFixture {
protected:
    void Open() {
        PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        PrefsStore::SetInt(Constants::GameData::BEAMINTRO, 1);
        PrefsStore::SetInt(Constants::GameData::LEVEL_COUNTER_KEY, 3);
        LaunchMainScene("LEADERBOARD", AdsOutcome::REWARD);
        engine->RunFrames(60);
        ASSERT_TRUE(TapWidget("startGameBtn"));
        engine->RunFrames(30);
        level = LevelControl::Instance()->currentLevel.Get();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(LevelControl::GetLevelNumber(), 4);
        // The first touch on the field only closes the greeting.
        Finger(TouchEvent::Type::Down, {0, 3, 0}, 1);
        Finger(TouchEvent::Type::Up, {0, 3, 0}, 2);
        ASSERT_TRUE(TapWidget("drawToggle"));
        engine->RunFrames(3);
        ASSERT_TRUE(DrawControl::Instance()->isDrawingMode);
        ASSERT_TRUE(TapWidget("drawIntroCloseBtn"));
        engine->RunFrames(2);
    }
    Vector3 PointAt(int index) const {
        return level->definition->points[static_cast<size_t>(index)].position;
    }
    void Finger(TouchEvent::Type type, Vector3 world, int frames) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        Input::InjectTouches({{0, type, {s.x, s.y}}});
        engine->RunFrames(frames);
    }
    /// One finger down on the first point, through every further one, lifted on the last.
    void Stroke(std::initializer_list<int> path) {
        Vector3 last = PointAt(*path.begin());
        Finger(TouchEvent::Type::Down, last, 1);
        for (auto it = path.begin() + 1; it != path.end(); ++it) {
            Vector3 next = PointAt(*it);
            Finger(TouchEvent::Type::Move, Vector3::Lerp(last, next, 0.5f), 4);
            Finger(TouchEvent::Type::Move, next, 4);
            last = next;
        }
        Finger(TouchEvent::Type::Up, last, 2);
    }
    Level* level = nullptr;
};

TEST_F(FreeDrawingPlayTest, StrokesThroughTheHintPointsBuildBeamsThatWinTheLevel) {
    Open();
    ASSERT_TRUE(TapWidget("ironBeamBtn"));
    DrawControl& draw = *DrawControl::Instance();
    const float iron = 80;
    // One finger from 3 through 2 to 4: the stroke is cut at 2 into two beams, and the beam
    // begun at 4 when the finger lifts there is given back.
    Stroke({3, 2, 4});
    ASSERT_EQ(draw.bridgeBeams.size(), 2u);
    EXPECT_FLOAT_EQ(draw.usedCost, 2 * iron);
    Stroke({1, 2});
    ASSERT_EQ(draw.bridgeBeams.size(), 3u);
    EXPECT_FLOAT_EQ(draw.usedCost, 3 * iron);

    const std::pair<int, int> ends[] = {{3, 2}, {2, 4}, {1, 2}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        BridgeBeam& beam = *draw.bridgeBeams[i];
        EXPECT_TRUE(beam.isDrawBeam);
        const Mesh& stroke = *beam.GetBeam()->GetComponent<MeshFilter>()->mesh;
        EXPECT_TRUE(Closed(stroke));
        auto* hull = beam.GetBeam()->GetComponent<MeshCollider>();
        ASSERT_NE(hull, nullptr);
        EXPECT_TRUE(hull->enabled());
        EXPECT_EQ(hull->vertices(), stroke.vertices());
        // The tube runs from point to point: its ends lie within its width of them.
        Vector3 body = beam.GetBeam()->transform().position();
        Vector3 from = PointAt(ends[i].first), to = PointAt(ends[i].second);
        float nearFrom = 1e9f, nearTo = 1e9f;
        for (Vector3 v : stroke.vertices()) {
            nearFrom = std::min(nearFrom, Vector3::Distance(body + v, from));
            nearTo = std::min(nearTo, Vector3::Distance(body + v, to));
        }
        EXPECT_LT(nearFrom, 0.1f);
        EXPECT_LT(nearTo, 0.1f);
    }

    ASSERT_TRUE(TapWidget("playBtn"));
    RunUntilStatus(Status::COMPLETE, 9);
    EXPECT_EQ(GameStatus::status, Status::COMPLETE);
}

TEST_F(FreeDrawingPlayTest, AHintShownWhileDrawingFreelyIsLaidBetweenItsPoints) {
    Open();
    LevelBeams::ShowHint(*level, 1);
    engine->RunFrames(1);
    Vector3 middle = (PointAt(1) + PointAt(2)) * 0.5f;
    bool laid = false;
    for (BridgeBeam* beam : FindObjectsOfType<BridgeBeam>())
        if (!beam->isBase && beam->GetBeam())
            laid = laid || Vector3::Distance(beam->GetBeam()->transform().position(), middle) < 1e-3f;
    EXPECT_TRUE(laid) << "the hint's body lies halfway between its points";
}

} // namespace
} // namespace spanfall
