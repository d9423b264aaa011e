/*
 * Turns the game-state enumerations into fixed text. The returned pointers refer to string
 * literals, so callers never free them.
 */
#include "game/core/GameStatus.h"

namespace spanfall {

const char* ToString(Status status) {
    switch (status) {
    case Status::NONE:
        return "NONE";
    case Status::PLAYING:
        return "PLAYING";
    case Status::RUNNING:
        return "RUNNING";
    case Status::COMPLETE:
        return "COMPLETE";
    case Status::GAMEOVER:
        return "GAMEOVER";
    case Status::TUTORIAL:
        return "TUTORIAL";
    case Status::SHOP:
        return "SHOP";
    }
    // Reached by a value outside the named ones, such as a cast from 7; without it the function
    // would end with no return value.
    return "?";
}

// There is no "?" here: a value other than NORMAL reads as FALLMODE.
const char* ToString(GameMode mode) { return mode == GameMode::NORMAL ? "NORMAL" : "FALLMODE"; }

const char* ToString(ControlStatus controlStatus) {
    switch (controlStatus) {
    case ControlStatus::BUILDING:
        return "BUILDING";
    case ControlStatus::DRAG:
        return "DRAG";
    case ControlStatus::ZOOM:
        return "ZOOM";
    case ControlStatus::NONE:
        return "NONE";
    }
    return "?";
}

} // namespace spanfall
