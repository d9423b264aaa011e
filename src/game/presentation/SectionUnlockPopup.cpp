/*
 * Fills the popup's labels with the new section number and the one before it, then leaves it open
 * until Close.
 */
#include "game/presentation/SectionUnlockPopup.h"

namespace spanfall {

void SectionUnlockPopup::Show(int sectionNumber) {
    // Also protects the "before" label, which would otherwise show section 0.
    if (sectionNumber <= 1)
        return;
    gameObject().SetActive(true);
    if (titleTxt)
        titleTxt->SetText("Section " + std::to_string(sectionNumber) + " unlocked!");
    if (beforeSectionTxt)
        beforeSectionTxt->SetText(std::to_string(sectionNumber - 1));
    if (currentSectionTxt)
        currentSectionTxt->SetText(std::to_string(sectionNumber));
}

void SectionUnlockPopup::Close() {
    gameObject().SetActive(false);
}

} // namespace spanfall
