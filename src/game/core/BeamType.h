#pragma once

#include <cstdint>

namespace spanfall {

/// The kind of a beam.
enum class BeamType : int32_t { WOOD = 0, IRON = 1, SUPER = 2, NONE = 3 };

} // namespace spanfall
