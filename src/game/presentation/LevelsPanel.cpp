/*
 * Keeps the unlock flags in PrefsStore and mirrors them on the section pages. Pages are built
 * once, by the first Init that has a template and a parent; before that, unlocking changes only
 * the stored flags and lastUnlockedTab, and Init reads them back later. Section numbers are
 * 1-based in keys and public calls, while page and list positions are 0-based, so conversions by
 * one run throughout. Unlocking a button can unlock its section, which in turn opens a fall stage
 * in the section before, so these calls can recurse down towards section 1.
 */
#include "game/presentation/LevelsPanel.h"

#include "engine/platform/PrefsStore.h"
#include "game/core/FirstLoadEvent.h"
#include "game/levels/LevelControl.h"

namespace spanfall {

void LevelsPanel::Awake() {
    titles = {"GREENLAND",
              "GRAVITY RULE",
              "NEWTON's LAW",
              "TRICKY LEVELS",
              "ALIEN ISLAND",
              "IQ POWER",
              "MISSION TO SKY",
              "FALLING DOWN",
              "ON THE WATER",
              "ON THE SAND",
              "BEACH",
              "STONE ISLAND",
              "GREAT TOWERS",
              "SNOW SESSION",
              "GRAVITY IS A BITCH",
              "HEAVY THINGS",
              "CAR PARK",
              "GREAT WALL",
              "MODERN TOWERS",
              "TEST IQ",
              "TO THE MOON",
              "IN ORBIT",
              "SHERLOCK TOWERS",
              "NEWTON'S GRADLE",
              "PERFECT BALANCE",
              "THINK OUTSIDE THE BOX"};
    FirstLoadEvent::Instance()->FirstLoad([this] { FirstLoad(); });
}

void LevelsPanel::FirstLoad() {
    // Section 1 triggers no popup, because the popup ignores numbers up to 1, and it has no
    // earlier section to open.
    SaveTabAsUnlock(1);
    SetLvlBtnUnlock(1, 0);
}

std::string LevelsPanel::TabKey(int index) {
    return std::string(LVL_TAB_LOCK) + "_" + std::to_string(index);
}

// The section is 1-based and the button 0-based: "LVL_BTN_LOCK_4_10" is the first fall stage of
// section 4. A stored 1 means unlocked. Changing the format would orphan the progress already
// saved.
std::string LevelsPanel::BtnKey(int tabIndex, int index) {
    return std::string(LVL_BTN_LOCK) + "_" + std::to_string(tabIndex) + "_" + std::to_string(index);
}

// Takes a 0-based position and gives null outside the list, which covers the initial lastPageIndex
// of -1 and sections without a page.
LevelTab* LevelsPanel::TabAt(int position) const {
    if (position < 0 || position >= static_cast<int>(levelTabs.size()))
        return nullptr;
    return levelTabs[static_cast<size_t>(position)].Get();
}

void LevelsPanel::PanelOnEnable() {
    Init();
    if (LevelTab* tab = TabAt(lastPageIndex))
        tab->Show();
}

void LevelsPanel::Init() {
    // Returns without setting isInited while the template or parent is missing, so a later call
    // can still build the pages.
    if (isInited || !sectionTemplate || !tabParent)
        return;
    isInited = true;
    const int sections = SectionCount();
    for (int i = 0; i < sections; ++i) {
        LevelTab* tab = sectionTemplate(tabParent->transform());
        if (!tab)
            continue;
        bool unlocked = IsTabUnlocked(i + 1);
        // Colours repeat when there are fewer than sections: with three colours, section 4 (i = 3)
        // takes the first again.
        Color color =
            tabColors.empty() ? Color::White() : tabColors[static_cast<size_t>(i) % tabColors.size()];
        tab->Init(i + 1, titles[static_cast<size_t>(i)], unlocked, color);
        levelTabs.push_back(tab);
        if (unlocked && lastUnlockedTab < i)
            lastUnlockedTab = i;
    }
    // Set before the view is moved, so a page change reported for this same page is ignored by
    // PageChanged.
    lastPageIndex = lastUnlockedTab;
    if (PagedScrollView* view = scrollSnapRect.Get()) {
        Handle<LevelsPanel> self(this);
        view->onPageChanged.AddListener([self](int page) {
            if (self)
                self->PageChanged(page);
        });
        view->SetPage(lastUnlockedTab, false);
    }
}

bool LevelsPanel::IsTabUnlocked(int index) const {
    return PrefsStore::GetInt(TabKey(index), 0) == 1;
}

bool LevelsPanel::IsLvlBtnUnlocked(int tabIndex, int index) const {
    return PrefsStore::GetInt(BtnKey(tabIndex, index), 0) == 1;
}

int LevelsPanel::SectionCount() const {
    // Integer division drops an unfinished section: 57 levels give 5 sections. The title limit
    // keeps Init's index into titles in range.
    return std::min(LevelControl::Instance()->GetLevelCount() / LEVELS_PER_TAB,
                    static_cast<int>(titles.size()));
}

void LevelsPanel::SaveTabAsUnlock(int index) {
    // The flag is kept for a section that is not there yet (winning the last level opens the
    // next ten), but only a section the player can open is announced.
    if (sectionUnlockPopup && index <= SectionCount())
        sectionUnlockPopup->Show(index);
    // Stored before ActiveFall below, which can lead back into this method for the section before.
    PrefsStore::SetInt(TabKey(index), 1);
    // The maximum keeps a late unlock of an earlier section from moving this back.
    lastUnlockedTab = std::max(lastUnlockedTab, index - 1);
    if (index > 1 && isInited)
        if (LevelTab* before = TabAt(index - 2))
            before->ActiveFall();
}

void LevelsPanel::SetLvlBtnUnlock(int tabIndex, int index) {
    // A button cannot be open in a locked section, so the section is opened first. When ActiveFall
    // comes through here for a section that is itself locked, that one is opened too, and so on
    // downwards.
    if (!IsTabUnlocked(tabIndex)) {
        SaveTabAsUnlock(tabIndex);
        if (isInited)
            if (LevelTab* tab = TabAt(tabIndex - 1))
                tab->Unlock();
    }
    // The 1-based section number is compared with the 0-based page, as the design has it:
    // a section's video unlock opening the fall stages of the one before stays on its page.
    if (tabIndex != lastPageIndex && scrollSnapRect)
        scrollSnapRect->SetPage(tabIndex - 1);
    PrefsStore::SetInt(BtnKey(tabIndex, index), 1);
}

void LevelsPanel::SetLvlBtnUnlockByLvlNumber(int levelNumber) {
    // Subtracting 1 first keeps the tenth level in its own section: level 40 gives section 4,
    // position 9, and level 41 gives section 5, position 0.
    SetLvlBtnUnlock((levelNumber - 1) / LEVELS_PER_TAB + 1, (levelNumber - 1) % LEVELS_PER_TAB);
}

void LevelsPanel::UnlockFallLvl(int nextFallLvl) {
    // Fall stages sit after the ten build levels: stage 16 gives section 2, position 17, and stage
    // 17 gives section 3, position 10.
    SetLvlBtnUnlock((nextFallLvl - 1) / FALLS_PER_TAB + 1,
                    (nextFallLvl - 1) % FALLS_PER_TAB + LEVELS_PER_TAB);
}

void LevelsPanel::SetFallPage() {
    // Makes sure lastUnlockedTab reflects the stored flags before a page is derived from it.
    Init();
    if (scrollSnapRect)
        scrollSnapRect->SetPage(lastUnlockedTab - 2);
}

void LevelsPanel::PageChanged(int index) {
    // A report of the current page would otherwise hide its buttons and replay their reveal.
    if (index == lastPageIndex)
        return;
    if (LevelTab* old = TabAt(lastPageIndex))
        old->Hide();
    if (LevelTab* shown = TabAt(index))
        shown->Show();
    // Updated last, because the lookup of the page to hide still needs the old value.
    lastPageIndex = index;
}

} // namespace spanfall
