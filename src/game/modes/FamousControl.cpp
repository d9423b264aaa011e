/*
 * Keeps the completed, unlocked and seen flags of the famous buildings and decides when their
 * popup appears. Completed and unlocked are stored by entry index, seen by level number. Init
 * copies the first two into the buttons once, so a later change has to reach the button directly,
 * as SaveComplete does.
 */
#include "game/modes/FamousControl.h"

#include "game/core/Constants.h"
#include "game/core/FirstLoadEvent.h"
#include "game/core/StoredFlag.h"
#include "game/levels/LevelControl.h"
#include "game/modes/FamousButton.h"

namespace spanfall {

void FamousControl::Start() {
    FirstLoadEvent::Instance()->FirstLoad([] { SaveUnlock(0); });
}

void FamousControl::TryToShowPopup() {
    int n = LevelControl::GetLevelNumber();
    // Above level number 10 the remainder test picks 13, 23, 33 and so on. The popup also stays
    // away during a famous level, while the list is open, and when nothing is left to complete.
    if (!Constants::ABTest::IsFAMOUS_RV() || n <= 10 || (n - 3) % 10 != 0 || IsSeen(n) ||
        LevelControl::Instance()->isFamous || (famousList && famousList->activeSelf()) || !HaveNotComplvl())
        return;
    if (SceneObject* p = popup.Get())
        p->SetActive(true);
    // Stored per level number, so 13 asks once and 23 can ask again.
    SaveSeen(n);
}

void FamousControl::ShowPanel() {
    if (SceneObject* cover = lockView.Get())
        cover->SetActive(LevelControl::GetLevelNumber() < OPEN_FROM_LEVEL);
}

void FamousControl::EnableCall() {
    Init();
}

void FamousControl::Init() {
    if (isInited)
        return;
    isInited = true;
    for (size_t i = 0; i < famousButtons.size(); ++i) {
        int index = static_cast<int>(i);
        if (FamousButton* button = famousButtons[i].Get())
            button->Init(index, IsComplete(index), IsUnlock(index));
    }
}

// An entry counts by its index even if its button handle is empty; a list without entries returns
// false, which keeps the popup away.
bool FamousControl::HaveNotComplvl() const {
    for (size_t i = 0; i < famousButtons.size(); ++i)
        if (!IsComplete(static_cast<int>(i)))
            return true;
    return false;
}

bool FamousControl::IsComplete(int index) {
    return StoredFlag::IsSet(FAMOUS_COMP, index);
}

bool FamousControl::IsUnlock(int index) {
    return StoredFlag::IsSet(FAMOUS_UNLOCK, index);
}

bool FamousControl::IsSeen(int levelNumber) {
    return StoredFlag::IsSet(FAMOUS_SEEN, levelNumber);
}

void FamousControl::SaveComplete(int index) {
    StoredFlag::Set(FAMOUS_COMP, index);
    // The flag is already stored at this point; the range check protects the button lookup, so an
    // index without a button changes the store alone.
    if (index >= 0 && index < static_cast<int>(famousButtons.size()))
        if (FamousButton* button = famousButtons[static_cast<size_t>(index)].Get())
            button->Complete();
}

void FamousControl::SaveUnlock(int index) {
    StoredFlag::Set(FAMOUS_UNLOCK, index);
}

void FamousControl::SaveSeen(int levelNumber) {
    StoredFlag::Set(FAMOUS_SEEN, levelNumber);
}

} // namespace spanfall
