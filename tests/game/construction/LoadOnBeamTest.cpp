#include "engine/physics/RigidBody.h"
#include "game/construction/Beam.h"
#include "game/construction/BeamTemplates.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/ConstructionScene.h"
#include "game/construction/DrawControl.h"
#include "game/core/GameStatus.h"
#include "game/flow/GameController.h"
#include "game/levels/FlowFixture.h"
#include "game/levels/Level.h"
#include "game/levels/LvlObj.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace spanfall {
namespace {

struct Row {
    BeamType kind;
    int crateKg;
    bool holds;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "kind " << static_cast<int>(r.kind) << ", " << r.crateKg << " kg";
}

/// A level of one pre-built 2 m deck beam between two cliff points, its crate resting on the
/// middle, played through Go and the win check.
class LoadOnBeamTest : public FlowFixture, public testing::WithParamInterface<Row> {
protected:
    void SetUp() override {
        const char* source = std::getenv("SPANFALL_SOURCE_DIR");
        std::string beams = std::string(source ? source : ".") + "/data/beams";
        ConstructionScene::Build(beams);
        deckTop = BeamTemplates::LoadKind(beams, GetParam().kind).beamWidth / 2;
        LevelFile level = GapLevel("deck");
        level.points = {PointDef{{-1, 0, 0}, true, false, true, "", {{1, GetParam().kind}}, {}},
                        PointDef{{1, 0, 0}, true, false, true, "", {}, {}}};
        level.totalMass = GetParam().crateKg;
        level.loads[0].position = {0, deckTop + 0.5f, 0};
        std::vector<LevelFile> list(6, GroundLevel("filler"));
        list[0] = level;
        Build("", list);
        game->StartGame();
        engine->RunFrames(2);
    }

    float deckTop = 0;
};

// A crate up to nine tenths of what the beam's hinges hold (each takes half the weight) lies
// on its deck after ten seconds and the level is won; a heavier one breaks the beam and is
// never won. (180 kg on a super beam is a hundred times the beam's mass: it used to creep
// through the beam at a few centimetres a second while the level was judged won.)
TEST_P(LoadOnBeamTest, ACrateTheBeamCanCarryLiesOnItsDeckAndOnlyThenWins) {
    auto& beams = DrawControl::Instance()->initialBeams;
    ASSERT_EQ(beams.size(), 1u);
    BridgeBeam* beam = beams.front().Get();
    LvlObj* crate = Current()->lvlObjs.front().Get();
    ASSERT_FLOAT_EQ(crate->rigidbody()->mass(), static_cast<float>(GetParam().crateKg));
    game->Go();
    RunUntil([] { return GameStatus::status != Status::RUNNING; }, 8);
    EXPECT_EQ(GameStatus::status, GetParam().holds ? Status::COMPLETE : Status::GAMEOVER);
    RunUntil([] { return false; }, 10 - 6);
    EXPECT_EQ(beam->IsBreaked(), !GetParam().holds);
    if (!GetParam().holds) {
        EXPECT_TRUE(crate->HasSunk());
        return;
    }
    float deckNow = beam->GetBeam()->transform().position().y + deckTop;
    float gap = crate->transform().position().y - 0.5f - deckNow;
    EXPECT_LT(std::abs(gap), 0.005f) << "crate bottom against the deck";
    EXPECT_GT(beam->GetBeam()->transform().position().y, -0.01f) << "the beam holds at its anchors";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadOnBeamTest,
                         testing::Values(Row{BeamType::WOOD, 10, true}, Row{BeamType::WOOD, 45, true},
                                         Row{BeamType::WOOD, 60, false}, Row{BeamType::IRON, 30, true},
                                         Row{BeamType::IRON, 95, true}, Row{BeamType::SUPER, 50, true},
                                         Row{BeamType::SUPER, 180, true}, Row{BeamType::SUPER, 290, true},
                                         Row{BeamType::SUPER, 360, false}));

} // namespace
} // namespace spanfall
