#pragma once

#include <string>

namespace spanfall {

/// Reports level progression and a few custom events to the publisher's analytics. Each
/// main-level start and completion, and each fall-level start and completion, is reported
/// once per install: a flag per level in PrefsStore remembers it, and those flags are also
/// the game's record of which levels are completed. A main-level start that comes before
/// the kit is ready is held back (only the latest one) until VSInited.
class LevelProgressionSender {
public:
    /// The main level number whose start waits for the kit; -1 when none.
    static inline int cachedLevel = -1;

    /// "LEVEL_0012": zeros fill up to four digits, longer numbers stay whole.
    static std::string MainLevelName(int level);
    static std::string FallLevelName(int level);
    static std::string BattleLevelName(int level);
    /// A number padded with zeros to at least four digits.
    static std::string Pad4(int value);

    static void LevelStarted(bool isInited);
    static void VSInited();
    static void LevelCompleted();
    static void LevelFailed();
    static void FallLevelStarted(int level);
    static void FallLevelCompleted();
    static void FallLevelFailed();
    static void BattleLevelStarted(int level);
    static void BattleLevelCompleted(int level);
    static void BattleLevelFailed(int level);

    static void LevelSkip();
    static void HintUsed(int hintLevel);
    static void IncrementalItemBuy(int index, int itemLvl);
    static void AppOpen();

    static bool IsLevelStarted(int level);
    static bool IsLevelComp(int level);
    static bool IsFallLevelStarted(int level);
    static bool IsFallLevelComplete(int level);
    static bool IsBattleLevelStarted(int level);
    static void SetLevelStarted(int level);
    static void SetLevelComp(int level);
    static void SetFallLevelStarted(int level);
    static void SetFallLevelComplete(int level);
    static void SetBattleLevelStarted(int level);
};

} // namespace spanfall
