#pragma once

#include <cstddef>
#include <vector>

namespace spanfall {

/// A curve through keys, straight between neighbouring keys and flat beyond the first and
/// the last: an authored mapping such as a rate over a 0..1 progress. No keys reads 0.
struct Curve {
    struct Key {
        float time = 0;
        float value = 0;
    };
    /// In increasing time.
    std::vector<Key> keys;

    float Evaluate(float time) const {
        if (keys.empty())
            return 0;
        if (time <= keys.front().time)
            return keys.front().value;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            if (time <= b.time)
                return b.time > a.time ? a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time)
                                       : b.value;
        }
        return keys.back().value;
    }
};

} // namespace spanfall
