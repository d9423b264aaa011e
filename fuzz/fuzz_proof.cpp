// The proof section of a level file, checked against a small fixed level.
#include "game/levels/LevelFileLoader.h"
#include "game/validation/LevelProofLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// The level is parsed on the first call and kept in a function-local static, so later inputs pay
// only for the proof parser and meet the same level.
const spanfall::LevelFile& SmallLevel() {
    static const spanfall::LevelFile level = [] {
        auto load = spanfall::LevelFileLoader::ParseLevel("small.json", R"({
            "title": "fuzz", "difficult": "EASY", "environment": null,
            "totalCost": 100, "star_1_cost": 80, "star_2_cost": 60,
            "totalMass": 50, "fallModeMassOffset": 10, "increaseDiffMassfOffset": 0,
            "haveHint": true, "isDrawModeFree": true, "deleteCount": 2,
            "camera": {"start": [0, 2, 15], "up": 8, "down": -2},
            "drawingSurface": {"center": [0, 0, 0], "size": [30, 20, 0.1]},
            "points": [
                {"position": [-4, 0, 0], "isBase": true, "hints": [{"to": 2, "type": "WOOD"}]},
                {"position": [4, 0, 0], "isBase": true, "hints": [{"to": 2, "type": "IRON"}]},
                {"position": [0, 0, 0], "isBase": false}
            ],
            "loads": [{"name": "crate", "shape": "box", "size": [1, 1, 1], "position": [0, 1, 0]}],
            "loseVolumes": [{"center": [0, -10, 0], "size": [100, 4, 100]}]})");
        // If the fixed text stops parsing, the run ends here, since the dereference below needs a
        // value.
        if (!load.value)
            std::abort();
        return *load.value;
    }();
    return level;
}
} // namespace

// Passing the size keeps zero bytes inside the input, where a plain C string would end at the
// first one. The result of Parse is dropped: a rejected proof is as good an outcome as an accepted
// one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    spanfall::LevelProofLoader::Parse(SmallLevel(), std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
