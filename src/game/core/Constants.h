#pragma once

#include <string>

namespace spanfall {

/// The names and numbers every part of the game agrees on.
struct Constants {
    /// Cohort tests. The cohort is asked anew on every call, so one that arrives late
    /// (after the publisher's kit finishes initialising) takes effect from then on.
    struct ABTest {
        static constexpr const char* c_LEADERBOARD = "LEADERBOARD";
        static constexpr const char* c_COUNTER_C13 = "COUNTER_C13";
        static constexpr const char* c_PVP = "PVP";
        static constexpr const char* c_DAILY_REWARD = "DAILY_REWARD";
        static constexpr const char* c_REWORK_UI = "REWORK_UI";
        static constexpr const char* c_ECONOMIC = "ECONOMIC";

        /// False for a missing or empty cohort; otherwise an exact, case-sensitive match.
        static bool IsInCohort(const std::string& name);
        static bool IsCOUNTER_C13() { return IsInCohort(c_COUNTER_C13); }
        /// Ten main levels, then alternating blocks of five fall stages and five main levels.
        static bool Is5MAIN_5FALL() { return IsCOUNTER_C13(); }
        static bool IsLEADERBOARD() { return !IsCOUNTER_C13(); }
        static bool IsPVP() { return IsInCohort(c_PVP); }
        static bool IsBONUSLVL_RV() { return true; }
        static bool IsFAMOUS_RV() { return true; }
    };

    /// Preference keys. The level counter and the tutorial flag are stored under the
    /// Chinese keys below, not under LEVEL and TUTORIAL; saved progress depends on them.
    struct GameData {
        static constexpr const char* LEVEL = "LEVEL";
        static constexpr const char* FALL_LEVEL = "FALL_LEVEL";
        static constexpr const char* BATTLE_LEVEL = "BATTLE_LEVEL";
        static constexpr const char* TUTORIAL = "TUTORIAL";
        static constexpr const char* TUTORIAL_2 = "TUTORIAL_2";
        static constexpr const char* BEAMINTRO = "BEAMINTRO";
        static constexpr const char* BEAMINTR_1 = "BEAMINTR_1";
        static constexpr const char* DRAWINTRO = "DRAWINTRO";
        static constexpr const char* FALLINTRO = "FALLINTRO";
        static constexpr const char* BattleINTRO = "BattleINTRO";
        static constexpr const char* COIN = "COIN";
        static constexpr const char* SCORE = "SCORE";
        static constexpr const char* NAME = "NAME";
        static constexpr const char* APP_OPEN = "APP_OPEN";
        static constexpr const char* HINT_COUNT = "HINT_COUNT";

        static constexpr const char* LEVEL_COUNTER_KEY = "关卡";
        static constexpr const char* TUTORIAL_FINISHED_KEY = "教程";
    };

    /// Physics layers assigned by the game's code.
    struct LayerData {
        static constexpr int POINT = 11;
        static constexpr int BEAM = 8;
        static constexpr int HIDDEN = 6;
        static constexpr int BREAKED_BEAM = 16;
    };
};

} // namespace spanfall
