/*
 * Fills one section page from stored progress and drives how its buttons appear. Init sets the
 * number and lock look once; each Show re-reads the stored flags through InitBtns, hides the
 * buttons and lets the Reveal routine bring them back in turn. Flags live with LevelsPanel, so the
 * unlock paths here write through it and then update this page's own widgets. The two classes call
 * each other: the panel calls ActiveFall and Unlock here, and ActiveFall calls back into the
 * panel.
 */
#include "game/presentation/LevelTab.h"

#include "game/presentation/LevelsPanel.h"
#include "game/services/AdManager.h"
#include "game/services/LevelProgressionSender.h"

namespace spanfall {

void LevelTab::Init(int sectionIndex, const std::string& tabname, bool unlocked, Color titleColor) {
    index = sectionIndex;
    isUnlocked = unlocked;
    // Names that scripts can press: "unlockBtn2", "lvlBtn12", "fallBtn9".
    gameObject().name = "levelTab" + std::to_string(index);
    if (unlockBtn)
        unlockBtn->name = "unlockBtn" + std::to_string(index);
    if (titleBg)
        titleBg->color = titleColor;
    if (tabNameTxt)
        tabNameTxt->SetText(std::to_string(index) + ". " + tabname);
    // This object is active when the section is unlocked, despite its name.
    if (lockedSection)
        lockedSection->SetActive(unlocked);
    if (unlockConditionTxt) {
        unlockConditionTxt->gameObject().SetActive(!unlocked);
        // Section 4 reads "solve 30 levels to unlock", the levels of the three sections before it.
        unlockConditionTxt->SetText("solve " + std::to_string(10 * index - 10) + " levels to unlock");
    }
}

void LevelTab::InitBtns() {
    LevelsPanel* panel = LevelsPanel::Instance();
    for (size_t p = 0; p < lvlBtns.size(); ++p) {
        LvlBtn* btn = lvlBtns[p].Get();
        if (!btn)
            continue;
        // Must come before the LevelNumber calls below, which compute the number from tabIndex.
        btn->tabIndex = index;
        btn->gameObject().name = (btn->isMainBtn ? "lvlBtn" : "fallBtn") + std::to_string(btn->LevelNumber());
        if (Text* number = btn->lvlTxtObj ? btn->lvlTxtObj->GetComponent<Text>() : nullptr)
            number->SetText(std::to_string(btn->LevelNumber()));
        bool done = btn->isMainBtn ? LevelProgressionSender::IsLevelComp(btn->LevelNumber())
                                   : LevelProgressionSender::IsFallLevelComplete(btn->LevelNumber());
        // Completion wins over the unlock flag, so a solved level shows as completed even if no
        // flag was stored for it. The flag is looked up by position p, 0 to 17, not by the
        // button's own 1-based index.
        if (done)
            btn->SetState(LvlBtnState::CORRECT);
        else
            btn->SetState(panel->IsLvlBtnUnlocked(index, static_cast<int>(p)) ? LvlBtnState::PLAY
                                                                              : LvlBtnState::LOCK);
    }
    // Position 10 is the first fall stage; once it is open, the whole fall area takes its active
    // look.
    if (panel->IsLvlBtnUnlocked(index, MAIN_BUTTONS))
        ShowFallActive();
}

void LevelTab::Show() {
    if (unlockBtn)
        unlockBtn->SetActive(!isUnlocked);
    if (!isUnlocked || !gameObject().activeInHierarchy())
        return;
    InitBtns();
    for (auto& btn : lvlBtns)
        if (btn)
            btn->Invisible();
    // A reveal still running from an earlier Show would otherwise go on beside the new one.
    if (reveal)
        StopRoutine(reveal);
    reveal = StartRoutine(Reveal());
}

Routine LevelTab::Reveal() {
    // Walks a copy of the handles, since the list could change while the routine is suspended
    // between buttons.
    for (auto& btn : std::vector<Handle<LvlBtn>>(lvlBtns)) {
        if (btn)
            btn->Show();
        // Menu time: the reveal runs on while the game is paused.
        co_await WaitRealSeconds(SPEED);
    }
    // Marks the routine as finished, so the next Show does not try to stop it.
    reveal = 0;
}

void LevelTab::Hide() {
    if (!isUnlocked) {
        if (unlockBtn)
            unlockBtn->SetActive(false);
        return;
    }
    for (auto& btn : lvlBtns)
        if (btn)
            btn->Invisible();
}

void LevelTab::Unlock() {
    isUnlocked = true;
    if (lockedSection)
        lockedSection->SetActive(true);
    if (unlockBtn)
        unlockBtn->SetActive(false);
    if (unlockConditionTxt)
        unlockConditionTxt->gameObject().SetActive(false);
}

void LevelTab::ShowFallActive() {
    if (fallBg)
        fallBg->color = fallActiveColor;
    if (fallLockTxt)
        fallLockTxt->SetActive(false);
}

void LevelTab::ActiveFall() {
    ShowFallActive();
    LevelsPanel::Instance()->SetLvlBtnUnlock(index, MAIN_BUTTONS);
    if (lvlBtns.size() > MAIN_BUTTONS && lvlBtns[MAIN_BUTTONS])
        lvlBtns[MAIN_BUTTONS]->SetState(LvlBtnState::PLAY);
}

void LevelTab::OnClickUnlock() {
    // The callback may run after this page is gone, so it holds a handle and tests it instead of
    // capturing a bare pointer.
    Handle<LevelTab> self(this);
    AdManager::Instance()->ShowRewarded(
        [self] {
            if (self)
                self->RVComplete();
        },
        "unlockLvls");
}

void LevelTab::RVComplete() {
    LevelsPanel* panel = LevelsPanel::Instance();
    // The section flag goes first: SetLvlBtnUnlock then finds the section open and does not
    // announce it a second time. That also means it skips its own call to Unlock, which is why
    // Unlock is called here. Show comes last because it returns early while isUnlocked is false.
    panel->SaveTabAsUnlock(index);
    panel->SetLvlBtnUnlock(index, 0);
    Unlock();
    if (!lvlBtns.empty() && lvlBtns[0])
        lvlBtns[0]->SetState(LvlBtnState::PLAY);
    Show();
}

} // namespace spanfall
