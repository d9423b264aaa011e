#pragma once

#include <string>

namespace spanfall {

/// The shortest decimal text that reads back as exactly `value`: "0.1" for 0.1f, not
/// 0.10000000149011612. Locale-independent where std::to_chars has floating point.
std::string ShortestText(float value);
std::string ShortestText(double value);

} // namespace spanfall
