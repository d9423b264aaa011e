#pragma once

#include <cstdint>

namespace spanfall {

/// What the current level is doing.
enum class Status : int32_t { NONE = 0, PLAYING = 1, RUNNING = 2, COMPLETE = 3, GAMEOVER = 4, TUTORIAL = 5, SHOP = 6 };

/// Which rules the current level follows.
enum class GameMode : int32_t { NORMAL = 0, FALLMODE = 1 };

/// What the current touch gesture does (set by the touch classifier only).
enum class ControlStatus : int32_t { BUILDING = 0, DRAG = 1, ZOOM = 2, NONE = 3 };

/// Process-wide game state; never persisted. Starts as NONE / NORMAL / BUILDING.
struct GameStatus {
    static inline Status status = Status::NONE;
    static inline GameMode gameMode = GameMode::NORMAL;
    static inline ControlStatus controlStatus = ControlStatus::BUILDING;

    static bool ISPLAYING() { return status == Status::PLAYING; }
    static bool ISRUNNING() { return status == Status::RUNNING; }
    static bool ISGAMEOVER() { return status == Status::GAMEOVER; }
    static bool ISCOMPLETE() { return status == Status::COMPLETE; }
    static bool ISMAINMODE() { return gameMode == GameMode::NORMAL; }
    static bool ISBUILDING() { return controlStatus == ControlStatus::BUILDING; }
    static bool ISDRAG() { return controlStatus == ControlStatus::DRAG; }
    static bool ISZOOM() { return controlStatus == ControlStatus::ZOOM; }

    /// Resets to NONE / NORMAL / NONE. Start-up does not call it: the process-start values
    /// (with `controlStatus` BUILDING) apply until someone does.
    static void Init() {
        status = Status::NONE;
        controlStatus = ControlStatus::NONE;
        gameMode = GameMode::NORMAL;
    }
};

const char* ToString(Status status);
const char* ToString(GameMode mode);
const char* ToString(ControlStatus controlStatus);

} // namespace spanfall
