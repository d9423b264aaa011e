/*
 * Formats through std::to_chars where the library supports floating point, and otherwise tries
 * rising precisions until the parsed text equals the value.
 */
#include "engine/platform/ShortestText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace spanfall {

namespace {

template <class T> T ReadBack(const char* text);
template <> float ReadBack<float>(const char* text) {
    return std::strtof(text, nullptr);
}
template <> double ReadBack<double>(const char* text) {
    return std::strtod(text, nullptr);
}

template <class T> std::string Shortest(T value) {
    char text[64];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec == std::errc())
        return std::string(text, end);
#endif
    // The web toolchain's library has no floating-point to_chars: the fewest digits that
    // read back.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // Parsing as T matters: "0.1" equals 0.1f when read as a float, but as a double it would
        // not.
        if (ReadBack<T>(text) == value)
            break;
    }
    // A NaN never compares equal, so it gets here after all 17 rounds.
    return text;
}

} // namespace

std::string ShortestText(float value) {
    return Shortest(value);
}

std::string ShortestText(double value) {
    return Shortest(value);
}

} // namespace spanfall
