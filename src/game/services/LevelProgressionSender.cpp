/*
 * Turns level progress into publisher events. Starts of every kind, and completions of main and
 * fall levels, go out once per level number, guarded by a StoredFlag that is set just before the
 * report; failures, battle completions and custom events go out on each call. A main level that
 * starts before the services are up is held in cachedLevel and sent by VSInited.
 */
#include "game/services/LevelProgressionSender.h"

#include "game/construction/DrawControl.h"
#include "game/core/StoredFlag.h"
#include "game/levels/LevelControl.h"
#include "game/services/PublisherServices.h"

#include <cstdio>

namespace spanfall {

namespace {
int MainLevelNumber() {
    return LevelControl::GetLevelNumber();
}
int CurrentFallLevel() {
    return LevelControl::Instance()->GetFallLevelNumber();
}
} // namespace

// Pads to at least four digits: 7 becomes "0007", while 12345 keeps all five. The buffer has room
// for any 32-bit int with its sign.
std::string LevelProgressionSender::Pad4(int value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%04d", value);
    return buffer;
}

std::string LevelProgressionSender::MainLevelName(int level) {
    return "LEVEL_" + Pad4(level);
}
std::string LevelProgressionSender::FallLevelName(int level) {
    return "FALL_" + Pad4(level);
}
std::string LevelProgressionSender::BattleLevelName(int level) {
    return "BATTLE_" + Pad4(level);
}

// While not initialised it only remembers the number, without touching the flag. There is one
// slot, so a later early start replaces the one before.
void LevelProgressionSender::LevelStarted(bool isInited) {
    int n = MainLevelNumber();
    if (!isInited) {
        cachedLevel = n;
        return;
    }
    if (IsLevelStarted(n))
        return;
    SetLevelStarted(n);
    PublisherServices::ReportLevelStarted(MainLevelName(n));
}

void LevelProgressionSender::VSInited() {
    // -1 means that nothing is waiting. The flag is tested again because the level may have been
    // reported already.
    if (cachedLevel != -1 && !IsLevelStarted(cachedLevel)) {
        SetLevelStarted(cachedLevel);
        PublisherServices::ReportLevelStarted(MainLevelName(cachedLevel));
    }
    // Emptied in either case, so a second call does not send the level again.
    cachedLevel = -1;
}

// The number is read at the time of the call, so call this before LevelControl moves on to the
// next level. The stars sent are those of the first reported completion; a better replay is not
// sent.
void LevelProgressionSender::LevelCompleted() {
    int n = MainLevelNumber();
    if (IsLevelComp(n))
        return;
    SetLevelComp(n);
    PublisherServices::ReportLevelFinished(true, static_cast<float>(DrawControl::Instance()->GetStar()),
                                           MainLevelName(n));
}

void LevelProgressionSender::LevelFailed() {
    PublisherServices::ReportLevelFinished(false, 0, MainLevelName(MainLevelNumber()));
}

void LevelProgressionSender::FallLevelStarted(int level) {
    if (IsFallLevelStarted(level))
        return;
    SetFallLevelStarted(level);
    PublisherServices::ReportLevelStarted(FallLevelName(level));
}

// Unlike the start, which is given its level, this asks LevelControl for the current fall level.
// The score is a fixed 1, as fall levels send no stars.
void LevelProgressionSender::FallLevelCompleted() {
    int f = CurrentFallLevel();
    if (IsFallLevelComplete(f))
        return;
    SetFallLevelComplete(f);
    PublisherServices::ReportLevelFinished(true, 1, FallLevelName(f));
}

void LevelProgressionSender::FallLevelFailed() {
    PublisherServices::ReportLevelFinished(false, 0, FallLevelName(CurrentFallLevel()));
}

void LevelProgressionSender::BattleLevelStarted(int level) {
    if (IsBattleLevelStarted(level))
        return;
    SetBattleLevelStarted(level);
    PublisherServices::ReportLevelStarted(BattleLevelName(level));
}

// Has no flag, so winning the same battle again is reported again.
void LevelProgressionSender::BattleLevelCompleted(int level) {
    PublisherServices::ReportLevelFinished(true, 1, BattleLevelName(level));
}

void LevelProgressionSender::BattleLevelFailed(int level) {
    PublisherServices::ReportLevelFinished(false, 0, BattleLevelName(level));
}

void LevelProgressionSender::LevelSkip() {
    PublisherServices::ReportCustomEvent("Skip:" + Pad4(MainLevelNumber()));
}

// On main level 12 a hint level of 2 sends "Hint:0012:deep_0002".
void LevelProgressionSender::HintUsed(int hintLevel) {
    PublisherServices::ReportCustomEvent("Hint:" + Pad4(MainLevelNumber()) + ":deep_" + Pad4(hintLevel));
}

// Index 1 at item level 3 on main level 12 sends "Inc:0001_3:Lvl_0012"; the item level is not
// padded.
void LevelProgressionSender::IncrementalItemBuy(int index, int itemLvl) {
    PublisherServices::ReportCustomEvent("Inc:" + Pad4(index) + "_" + std::to_string(itemLvl) + ":Lvl_" +
                                         Pad4(MainLevelNumber()));
}

void LevelProgressionSender::AppOpen() {
    PublisherServices::ReportCustomEvent("AppOpened");
}

// Each check must use the same key as its setter further down. The keys keep the series apart, so
// main level 3 and fall level 3 do not share a flag, and renaming one would make levels already
// reported count as new.
bool LevelProgressionSender::IsLevelStarted(int level) {
    return StoredFlag::IsSet("started", level);
}
bool LevelProgressionSender::IsLevelComp(int level) {
    return StoredFlag::IsSet("lvlComp", level);
}
bool LevelProgressionSender::IsFallLevelStarted(int level) {
    return StoredFlag::IsSet("fall", level);
}
bool LevelProgressionSender::IsFallLevelComplete(int level) {
    return StoredFlag::IsSet("fallCmp", level);
}
bool LevelProgressionSender::IsBattleLevelStarted(int level) {
    return StoredFlag::IsSet("battle", level);
}
void LevelProgressionSender::SetLevelStarted(int level) {
    StoredFlag::Set("started", level);
}
void LevelProgressionSender::SetLevelComp(int level) {
    StoredFlag::Set("lvlComp", level);
}
void LevelProgressionSender::SetFallLevelStarted(int level) {
    StoredFlag::Set("fall", level);
}
void LevelProgressionSender::SetFallLevelComplete(int level) {
    StoredFlag::Set("fallCmp", level);
}
void LevelProgressionSender::SetBattleLevelStarted(int level) {
    StoredFlag::Set("battle", level);
}

} // namespace spanfall
