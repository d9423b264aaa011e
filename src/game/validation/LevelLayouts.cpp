#include "game/validation/LevelLayouts.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace spanfall {

namespace {
/// Where a layout stands: the middle of its points left to right and front to back, and its
/// lowest point, so that a layout moved as a whole still compares equal.
Vector3 Origin(const LevelFile& level) {
    if (level.points.empty())
        return {};
    Vector3 low = level.points[0].position;
    Vector3 high = low;
    for (const PointDef& p : level.points) {
        low = {std::min(low.x, p.position.x), std::min(low.y, p.position.y), std::min(low.z, p.position.z)};
        high = {std::max(high.x, p.position.x), std::max(high.y, p.position.y),
                std::max(high.z, p.position.z)};
    }
    return {(low.x + high.x) / 2, low.y, (low.z + high.z) / 2};
}

bool SamePoint(Vector3 p, Vector3 q, const PointDef& a, const PointDef& b) {
    return std::fabs(p.x - q.x) <= LevelLayouts::SAME_POINT_METRES &&
           std::fabs(p.y - q.y) <= LevelLayouts::SAME_POINT_METRES &&
           std::fabs(p.z - q.z) <= LevelLayouts::SAME_POINT_METRES && a.isBase == b.isBase &&
           a.isDrawable == b.isDrawable;
}

/// The pre-built beams as unordered pairs of point indices, through `map` (index in the
/// level to index in the other) when it is given.
std::set<std::pair<int, int>> Beams(const LevelFile& level, const std::vector<int>& map) {
    std::set<std::pair<int, int>> beams;
    for (size_t i = 0; i < level.points.size(); ++i)
        for (const BeamLinkDef& b : level.points[i].beams) {
            if (b.to < 0 || static_cast<size_t>(b.to) >= level.points.size())
                continue;
            int from = map.empty() ? static_cast<int>(i) : map[i];
            int to = map.empty() ? b.to : map[static_cast<size_t>(b.to)];
            beams.insert(std::minmax(from, to));
        }
    return beams;
}
} // namespace

bool LevelLayouts::Same(const LevelFile& a, const LevelFile& b, bool mirrored) {
    if (a.points.size() != b.points.size())
        return false;
    const Vector3 originA = Origin(a);
    const Vector3 originB = Origin(b);
    // Points of one layout stand far more than the tolerance apart, so the first match is the match.
    std::vector<int> map(a.points.size(), -1);
    std::vector<bool> taken(b.points.size(), false);
    for (size_t i = 0; i < a.points.size(); ++i) {
        Vector3 p = a.points[i].position - originA;
        if (mirrored)
            p.x = -p.x;
        for (size_t j = 0; j < b.points.size() && map[i] < 0; ++j)
            if (!taken[j] && SamePoint(p, b.points[j].position - originB, a.points[i], b.points[j])) {
                map[i] = static_cast<int>(j);
                taken[j] = true;
            }
        if (map[i] < 0)
            return false;
    }
    return Beams(a, map) == Beams(b, {});
}

std::vector<LayoutTwin> LevelLayouts::Twins(const std::vector<LevelFile>& levels) {
    std::vector<LayoutTwin> twins;
    for (size_t i = 0; i < levels.size(); ++i)
        for (size_t j = i + 1; j < levels.size(); ++j)
            for (bool mirrored : {false, true})
                if (Same(levels[i], levels[j], mirrored)) {
                    twins.push_back({i, j, mirrored});
                    break;
                }
    return twins;
}

} // namespace spanfall
