#pragma once

#include "game/core/BeamType.h"

namespace spanfall {

/// The name level files and reports use for the kind.
inline const char* ToString(BeamType type) {
    switch (type) {
    case BeamType::WOOD:
        return "WOOD";
    case BeamType::IRON:
        return "IRON";
    case BeamType::SUPER:
        return "SUPER";
    case BeamType::NONE:
        break;
    }
    return "NONE";
}

} // namespace spanfall
