/*
 * Checks which edits to a level leave its layout the same and which make it a different one. A
 * table of edits drives a single loop: each edit changes a fresh copy of one base level, and the
 * pair goes to LevelLayouts::Twins, which must report either one twin or none. Point positions
 * relative to each other, the anchor and drawable flags and the pre-built beams count; hints,
 * mass, title, point order and a shift of the whole level do not.
 */
#include "game/validation/LevelLayouts.h"

#include <gtest/gtest.h>

#include <functional>

namespace spanfall {
namespace {

/// Two anchors, a free deck joint reached by a pre-built beam and a free joint above it.
LevelFile Layout() {
    LevelFile level;
    level.points.resize(4);
    level.points[0].position = {-2, 0, 0};
    level.points[0].isBase = true;
    level.points[1].position = {2, 0, 0};
    level.points[1].isBase = true;
    level.points[2].position = {-1, 0, 0};
    // The free joints sit off centre: flipping x turns -1 and 0.5 into 1 and -0.5, which no shift
    // undoes, so a mirrored copy cannot also match unmirrored.
    level.points[3].position = {0.5f, 1, 0};
    level.points[0].beams.push_back({2, BeamType::WOOD});
    level.points[2].beams.push_back({3, BeamType::WOOD});
    level.points[1].hints.push_back({3, BeamType::IRON});
    level.totalMass = 5;
    return level;
}

TEST(LevelLayoutsTest, LevelsShareALayoutWhenAPlayerSeesTheSamePointsAndBeams) {
    struct Case {
        const char* name;
        std::function<void(LevelFile&)> edit;
        bool shared;
        bool mirrored;
    };
    // The 3 cm and 30 cm rows bracket the position tolerance without fixing its exact value.
    const Case cases[] = {
        {"other hints, mass and title",
         [](LevelFile& l) {
             l.points[1].hints.clear();
             l.points[0].hints.push_back({3, BeamType::WOOD});
             l.totalMass = 40;
             l.title = "another";
         },
         true, false},
        {"points listed in another order, a beam listed from its other end",
         [](LevelFile& l) {
             std::swap(l.points[0], l.points[2]);
             // Links are indices, so they must follow the swap: the joint is now point 0 and the
             // anchor point 2. The beam between them is listed from the joint's end.
             l.points[0].beams = {{3, BeamType::WOOD}, {2, BeamType::WOOD}};
             l.points[2].beams.clear();
         },
         true, false},
        {"mirrored left to right",
         [](LevelFile& l) {
             for (PointDef& p : l.points)
                 p.position.x = -p.position.x;
         },
         true, true},
        {"moved as a whole 3 m right and 1 m up",
         [](LevelFile& l) {
             for (PointDef& p : l.points)
                 p.position += {3, 1, 0};
         },
         true, false},
        {"mirrored and moved",
         [](LevelFile& l) {
             // Flips about x = 2, so the anchors at -2 and 2 land on 6 and 2.
             for (PointDef& p : l.points)
                 p.position = {4 - p.position.x, p.position.y - 2, p.position.z};
         },
         true, true},
        {"a point 3 cm off", [](LevelFile& l) { l.points[3].position.y += 0.03f; }, true, false},
        {"a point 30 cm off", [](LevelFile& l) { l.points[3].position.y += 0.3f; }, false, false},
        {"a free joint made an anchor", [](LevelFile& l) { l.points[3].isBase = true; }, false, false},
        {"an undrawable joint", [](LevelFile& l) { l.points[3].isDrawable = false; }, false, false},
        {"another pre-built beam",
         [](LevelFile& l) {
             l.points[1].beams.push_back({3, BeamType::WOOD});
         },
         false, false},
        {"one point more",
         [](LevelFile& l) {
             PointDef pier;
             pier.position = {0, -2, 0};
             pier.isBase = true;
             l.points.push_back(pier);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFile other = Layout();
        c.edit(other);
        std::vector<LayoutTwin> twins = LevelLayouts::Twins({Layout(), other});
        // Stops here on a wrong count, since twins[0] is read below.
        ASSERT_EQ(twins.size(), c.shared ? 1u : 0u);
        if (c.shared) {
            EXPECT_EQ(twins[0].first, 0u);
            EXPECT_EQ(twins[0].second, 1u);
            EXPECT_EQ(twins[0].mirrored, c.mirrored);
        }
    }
}

} // namespace
} // namespace spanfall
