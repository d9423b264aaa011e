/*
 * Switches a group of stage buttons between offered, open and closed. FindParts collects the parts
 * from the direct children and must run before the other methods, since SetButtons reaches just
 * the stages collected there. A completed video first shows the group as open and then stores that
 * under `index`, which therefore has to be assigned before a video can finish.
 */
#include "game/modes/FallButtonGroup.h"

#include "engine/ui/Button.h"
#include "game/modes/FallModeButton.h"
#include "game/modes/FallModeSelectionPanel.h"
#include "game/services/AdManager.h"

namespace spanfall {

void FallButtonGroup::FindParts() {
    for (Transform* child : transform().children()) {
        SceneObject& o = child->gameObject();
        if (auto* stage = o.GetComponent<FallModeButton>()) {
            stage->FindParts();
            stage->fallButtonGroup = this;
            // Child order becomes the order in which the selection panel numbers the stages. A
            // second FindParts would append the same stages again.
            fallModeButtons.push_back(stage);
        } else if (o.name == "rvBg") {
            rvBg = &o;
        } else if (o.name == "unlockBtn") {
            unlockBtn = &o;
        }
    }
    Handle<FallButtonGroup> self(this);
    if (unlockBtn)
        if (auto* b = unlockBtn->GetComponent<Button>())
            b->onClick.AddListener([self] {
                if (self)
                    self->UnlockGroup();
            });
}

void FallButtonGroup::ShowRVbtn() {
    if (rvBg)
        rvBg->SetActive(true);
    if (unlockBtn)
        unlockBtn->SetActive(true);
    SetButtons(false);
}

// False serves a group the level number has not reached, true one that is already open; neither
// has a video to offer.
void FallButtonGroup::HideRVbtn(bool unlocked) {
    if (rvBg)
        rvBg->SetActive(false);
    if (unlockBtn)
        unlockBtn->SetActive(false);
    SetButtons(unlocked);
}

void FallButtonGroup::SetButtons(bool unlocked) {
    isUnlocked = unlocked;
    for (auto& stage : fallModeButtons)
        if (stage)
            stage->SetUnlocked(unlocked);
}

void FallButtonGroup::UnlockGroup() {
    Handle<FallButtonGroup> self(this);
    AdManager::Instance()->ShowRewarded(
        [self] {
            if (self)
                self->RVComplete();
        },
        "unlockFallGroup");
}

void FallButtonGroup::RVComplete() {
    HideRVbtn(true);
    FallModeSelectionPanel::UnlockGroup(index);
}

} // namespace spanfall
