/*
 * Maps level numbers to entries of the main, famous and fall lists, makes the chosen level current
 * and keeps titles, bonus marks and difficulty texts in step with it. Each of the four Init
 * methods sets the famous flag, settles the bonus state, picks a level with Pick, hands it to
 * SwitchTo and ends with LevelInited, which tells the listener. The bonus and indicator code reads
 * the static counter, not the number passed to Init. Go, Reset and the state queries forward to
 * the current level and cope with there being none.
 */
#include "game/levels/LevelControl.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/DrawControl.h"
#include "game/construction/LevelBeams.h"
#include "game/core/Constants.h"
#include "game/levels/Level.h"
#include "game/services/PublisherServices.h"

namespace spanfall {

namespace {
/// `index` into a list of `count`; a negative or too large index (a level number below 1)
/// wraps into the list with a log line instead of reading outside it.
int Wrap(int index, int count, const char* what) {
    if (count <= 0)
        return -1;
    if (index >= 0 && index < count)
        return index;
    Log::Warning(std::string("LevelControl: ") + what + " index " + std::to_string(index) +
                 " wrapped into 0.." + std::to_string(count - 1));
    // In C++ the inner remainder can be negative, so count is added before the second one: index
    // -1 of 5 gives (-1 + 5) % 5 = 4, and index 7 gives 2.
    return ((index % count) + count) % count;
}

// Gives null for an empty list, which SwitchTo takes as no level.
Level* Pick(const std::vector<Handle<Level>>& list, int index, const char* what) {
    int i = Wrap(index, static_cast<int>(list.size()), what);
    if (i < 0) {
        Log::Error(std::string("LevelControl: no ") + what + " levels");
        return nullptr;
    }
    return list[i].Get();
}
} // namespace

void LevelControl::Awake() {
    level = PrefsStore::GetIntInRange(Constants::GameData::LEVEL_COUNTER_KEY, 0, 0, MAX_LEVEL_COUNTER);
    // Go schedules this action by name, so the two strings must match.
    RegisterAction("GoInvo", [this] { GoInvo(); });
    // The callback may run after this object is gone, so it holds a handle and asks for the object
    // when called, instead of capturing the raw pointer.
    Handle<LevelControl> self(this);
    PublisherServices::WhenServicesReady([self] {
        if (LevelControl* c = self.Get())
            c->BonusLevelCheck();
    });
}

void LevelControl::SaveLevel(int lvl) {
    level = lvl;
    PrefsStore::SetInt(Constants::GameData::LEVEL_COUNTER_KEY, lvl);
}

void LevelControl::LevelNumberNext() {
    if (!isFamous && level < MAX_LEVEL_COUNTER)
        SaveLevel(level + 1);
}

// With count 5 the divisor would be zero; Init calls this only for more than 5. With 20 levels,
// level 5 gives 5 + (-1 % 15) = 4, level 6 gives 5, level 20 gives 19, and level 21 starts again
// at 5 + (15 % 15) = 5.
int LevelControl::MainLevelIndex(int levelNumber, int count) {
    if (levelNumber <= 4)
        return (levelNumber - 1) % count;
    return 5 + ((levelNumber - 6) % (count - 5));
}

// While interleaving, 5, 10, 20 and 30 are bonus numbers but 15 and 25 are not; otherwise each
// multiple of five is one, unless the level is famous.
bool LevelControl::IsBonusLevelNumber(int n, bool interleaving, bool famous) {
    if (interleaving)
        return n >= 10 ? n % 10 == 0 : n == 5;
    return !famous && n % 5 == 0;
}

// The old level is reset before it is switched off, and the new one is switched on before its Init
// runs. With null the old level still goes, and no level is current afterwards.
void LevelControl::SwitchTo(Level* next) {
    if (Level* current = currentLevel.Get()) {
        current->Reset();
        current->gameObject().SetActive(false);
    }
    currentLevel = next;
    if (!next)
        return;
    next->gameObject().SetActive(true);
    next->Init();
}

// isFamous must be cleared before BonusLevelCheck, which reads it. The level comes from the
// argument, but the bonus state and the title come from the counter. With five levels or fewer, a
// number past the end wraps in Pick: level 7 of 5 asks for index 6 and gets 1.
void LevelControl::Init(int levelNumber) {
    isFamous = false;
    ShowFallTitle(false);
    BonusLevelCheck();
    int count = GetLevelCount();
    Level* next = count > 5 ? Pick(_levels, MainLevelIndex(levelNumber, count), "main")
                            : Pick(_levels, levelNumber - 1, "main");
    SwitchTo(next);
    UpdateLevelTxt();
    isTutorial = levelNumber == 1;
    LevelInited();
}

void LevelControl::InitFamous(int levelNumber) {
    isFamous = true;
    ShowFallTitle(false);
    famousLevel = levelNumber;
    BonusLevelCheck();
    int count = static_cast<int>(_famousLevels.size());
    SwitchTo(count > 0 ? Pick(_famousLevels, (levelNumber - 1) % count, "famous") : nullptr);
    SetText(levelTxt, "著名建筑" + std::to_string(levelNumber));
    LevelInited();
}

void LevelControl::InitFallMode(int levelNumber) {
    isFamous = false;
    LeaveBonus();
    ShowFallTitle(true);
    fallModeLvl = levelNumber;
    bool interleaving = Constants::ABTest::Is5MAIN_5FALL();
    SetText(fallLevelTxt,
            interleaving ? "关卡" + std::to_string(level + 1) : "关卡" + std::to_string(levelNumber));
    // The interleaving flag at the first call decides the content for good. Without it every fifth
    // level is left out: of 10 main levels, indices 4 and 9 go and 8 remain, so fall level 9 gives
    // 8 % 8 = 0, the first one again.
    if (fallLevels.empty()) {
        for (size_t i = 0; i < _levels.size(); ++i)
            if (interleaving || (i + 1) % 5 != 0)
                fallLevels.push_back(_levels[i]);
    }
    int count = static_cast<int>(fallLevels.size());
    SwitchTo(count > 0 ? Pick(fallLevels, (levelNumber - 1) % count, "fall") : nullptr);
    LevelInited();
}

void LevelControl::InitFallModeFamous(int levelNumber) {
    isFamous = true;
    fallModeLvl = levelNumber;
    famousLevel = levelNumber;
    LeaveBonus();
    ShowFallTitle(true);
    SetText(fallLevelTxt, "著名建筑" + std::to_string(levelNumber));
    int count = static_cast<int>(_famousLevels.size());
    SwitchTo(count > 0 ? Pick(_famousLevels, (levelNumber - 1) % count, "famous") : nullptr);
    LevelInited();
}

// Has to follow SwitchTo, since the hint count comes from the level just made current. The
// listener is tested because calling an empty std::function throws.
void LevelControl::LevelInited() {
    Level* current = currentLevel.Get();
    if (levelInited)
        levelInited(current ? current->GetHintCount() : 0);
}

void LevelControl::ShowHint(int hintCount) {
    if (Level* current = currentLevel.Get())
        LevelBeams::ShowHint(*current, hintCount);
}

void LevelControl::BonusLevelCheck() {
    int n = level + 1;
    bool interleaving = Constants::ABTest::Is5MAIN_5FALL();
    isBonusLvl = IsBonusLevelNumber(n, interleaving, isFamous);
    if (interleaving && n >= 10) {
        // Blocks of five counters alternate: 15 to 19 give 15 / 5 = 3, which is odd, so the titles
        // show; 10 to 14 give 2, so they hide. Below level 10, or without interleaving, both
        // titles stay as they are.
        bool mainBlock = (level / 5) % 2 == 1;
        if (bonusTxtOnIndicator)
            bonusTxtOnIndicator->SetActive(mainBlock);
        if (bonusTxtOnIndicatorCmpPanel)
            bonusTxtOnIndicatorCmpPanel->SetActive(mainBlock);
    }
    ShowBonusLook();
}

void LevelControl::ShowBonusLook() {
    DrawControl::Instance()->SetBonusLevel(isBonusLvl);
    if (Image* stroke = indicatorStrokeBg.Get())
        stroke->color = isBonusLvl ? BONUS_YELLOW : Color::White();
    if (bonusTxtGa)
        bonusTxtGa->SetActive(isBonusLvl);
}

void LevelControl::LeaveBonus() {
    // A fall stage is never a bonus level, even straight after one.
    isBonusLvl = false;
    ShowBonusLook();
}

// The difficulty is stored even on a bonus level, where only its label is hidden, so isBonusLvl
// must be settled before this call.
void LevelControl::SetDifficult(LevelDifficult difficult) {
    currentLevelDifficult = difficult;
    if (isBonusLvl) {
        if (difficultTxtParent_Ind)
            difficultTxtParent_Ind->SetActive(false);
        return;
    }
    SetText(difficultTxt_Ind, ToString(difficult));
    if (difficultTxtParent_Ind)
        difficultTxtParent_Ind->SetActive(true);
}

void LevelControl::ShowDifficultAndLevel() {
    if (difficultTxtParent)
        difficultTxtParent->SetActive(true);
    Text* banner = difficultTxt_2.Get();
    // A difficulty without an entry in the colour list shows white instead of reading past its
    // end.
    auto colour = [this](size_t i) {
        return i < difficultTxtColors.size() ? difficultTxtColors[i] : Color::White();
    };
    if (banner && isBonusLvl) {
        banner->SetText("BONUS LEVEL");
        banner->color = colour(1);
    } else if (banner) {
        banner->SetText(std::string("Difficulty: ") + ToString(currentLevelDifficult));
        banner->color = colour(static_cast<size_t>(currentLevelDifficult));
    }
    // The bonus greeting passes like the difficulty does.
    if (Animator* a = diffAnimator.Get())
        a->Play("play");
}

void LevelControl::DisableLevel() {
    if (Level* current = currentLevel.Get())
        current->gameObject().SetActive(false);
}

// With counter 12, k is 2: the slots read 11 to 15, slots 0 and 1 take the complete colour and
// slot 2 the current one. The loop paints slot k inactive, so the current colour has to be set
// after it.
void LevelControl::UpdateLvlIndicator() {
    int k = level % 5;
    for (size_t i = 0; i < lvlIndicatorImgs.size(); ++i) {
        int slot = static_cast<int>(i);
        if (i < lvlIndicatorTxts.size())
            SetText(lvlIndicatorTxts[i], std::to_string(level - k + slot + 1));
        if (Image* img = lvlIndicatorImgs[i].Get())
            img->color = slot < k ? completeColor : inactiveColor;
    }
    if (k >= 0 && k < static_cast<int>(lvlIndicatorImgs.size()))
        if (Image* img = lvlIndicatorImgs[k].Get())
            img->color = currentColor;
}

void LevelControl::Go() {
    // The greeting leaves the field to the run (and to the bonus level's coin count).
    if (difficultTxtParent)
        difficultTxtParent->SetActive(false);
    Invoke("GoInvo", 0.1f);
}

void LevelControl::GoInvo() {
    if (Level* current = currentLevel.Get())
        current->Go();
}

void LevelControl::Reset() {
    if (Level* current = currentLevel.Get())
        current->Reset();
}

// With no current level, both this and IsLoadOnStructure answer true.
bool LevelControl::IsLevelStable() const {
    Level* current = currentLevel.Get();
    return !current || current->IsLevelStable();
}

bool LevelControl::IsLoadOnStructure() const {
    Level* current = currentLevel.Get();
    return !current || current->IsLoadOnStructure();
}

SceneObject* LevelControl::GetCoinCreateTrans() const {
    Level* current = currentLevel.Get();
    return current ? current->GetCoinCreateTrans() : nullptr;
}

void LevelControl::UpdateLevelTxt() {
    SetText(levelTxt, "关卡 " + std::to_string(level + 1));
}

void LevelControl::ShowFallTitle(bool fall) {
    if (Text* t = levelTxt.Get())
        t->gameObject().SetActive(!fall);
    if (Text* t = fallLevelTxt.Get())
        t->gameObject().SetActive(fall);
}

void LevelControl::ShowLevelIndicator(bool shown) {
    if (SceneObject* strip = lvlIndicator.Get())
        strip->SetActive(shown);
}

void LevelControl::SetText(const Handle<Text>& widget, const std::string& value) {
    if (Text* t = widget.Get())
        t->SetText(value);
}

} // namespace spanfall
