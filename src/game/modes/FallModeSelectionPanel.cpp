/*
 * Builds the stage list from copies of one group template and redraws it from stored state. The
 * first OnEnable creates the groups, numbers the stages and restores the scroll; OnEnable also
 * works out afresh, from the level number and the stored flags, which groups are closed, offered
 * or open. With four stage buttons per copy, group g holds stages 4g + 1 to 4g + 4, and IsUnlocked
 * relies on that when it turns a stage number into a group index.
 */
#include "game/modes/FallModeSelectionPanel.h"

#include "engine/platform/PrefsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/levels/LevelControl.h"
#include "game/modes/FallButtonGroup.h"
#include "game/modes/FallModeButton.h"
#include "game/services/LevelProgressionSender.h"

#include <string>

namespace spanfall {

namespace {
// Group 3 is stored as "F_L_G_3". Changing the format would make groups that players have already
// opened read as closed.
std::string GroupKey(int index) {
    return std::string(FallModeSelectionPanel::FALL_LOCK_GROUP) + "_" + std::to_string(index);
}
} // namespace

void FallModeSelectionPanel::OnEnable() {
    Init();
    UpdateList();
}

void FallModeSelectionPanel::OnDisable() {
    SaveScroll();
}

void FallModeSelectionPanel::Init() {
    if (isInited)
        return;
    isInited = true;
    RectTransform* list = container.Get();
    if (!list)
        return;
    int mains = LevelControl::Instance()->GetLevelCount();
    // A fifth of the main levels is left out and each four of the rest make a group: 50 levels
    // give (50 - 10) / 4 = 10 groups. A remainder below four makes none.
    int groups = (mains - mains / 5) / 4;
    for (int g = 0; g < groups; ++g) {
        SceneObject* copy = Instantiate(groupWithRVTemplate, &list->transform());
        auto* group = copy->GetComponent<FallButtonGroup>();
        if (!group)
            continue;
        group->FindParts();
        group->index = g;
        buttonGroups.push_back(group);
        for (auto& stage : group->fallModeButtons)
            buttons.push_back(stage);
    }
    // Numbering runs on across the groups: the first button of the second group has i = 4 and
    // becomes stage 5.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (FallModeButton* stage = buttons[i].Get())
            stage->Init(static_cast<int>(i) + 1);
    // The content gets its height here, so the stored scroll position is applied afterwards.
    LayOut();
    if (ScrollRect* s = scroll.Get())
        s->SetContentPosition(GetLastScroll());
}

void FallModeSelectionPanel::UpdateList() {
    // Level number 27 gives k = 2: stages 1 to 16 in groups 0 to 3 are in reach, the notice moves
    // to sibling index 4, behind those groups, and it names level 30.
    int k = LevelControl::GetLevelNumber() / 10;
    unlockedLvls = 8 * k;
    if (Text* notice = unlockTxt.Get()) {
        notice->transform().SetSiblingIndex(2 * k);
        notice->SetText("在主模式下通过关卡" + std::to_string(10 * k + 10) + "后解锁。");
    }
    for (size_t g = 0; g < buttonGroups.size(); ++g) {
        FallButtonGroup* group = buttonGroups[g].Get();
        if (!group)
            continue;
        int index = static_cast<int>(g);
        // Reach is tested before the stored flag, so a group beyond the level number stays closed
        // even if its flag is set.
        if (index >= 2 * k)
            group->HideRVbtn(false);
        else if (IsUnlockedGroup(index))
            group->HideRVbtn(true);
        else
            group->ShowRVbtn();
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        if (FallModeButton* stage = buttons[i].Get())
            stage->SetDone(LevelProgressionSender::IsFallLevelComplete(static_cast<int>(i) + 1));
    // The notice may have changed its place among the children, and rows are stacked in child
    // order, so the positions are computed again.
    LayOut();
}

void FallModeSelectionPanel::LayOut() {
    RectTransform* list = container.Get();
    if (!list)
        return;
    float y = 0;
    for (Transform* child : list->transform().children()) {
        SceneObject& row = child->gameObject();
        // An inactive row takes no space, so the rows after it move up.
        if (!row.activeSelf())
            continue;
        float height = row.GetComponent<FallButtonGroup>() ? GROUP_HEIGHT : NOTICE_HEIGHT;
        RectTransform& r = RectTransform::Of(row);
        // Anchored to the top edge across the full width, so a width of 0 means the container's
        // width and offsets run downwards as negatives: a row below one group sits at -250.
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        r.sizeDelta = {0, height};
        r.anchoredPosition = {0, -y};
        y += height;
    }
    list->anchorMin = {0, 1};
    list->anchorMax = {1, 1};
    list->pivot = {0.5f, 1};
    list->sizeDelta = {0, y};
}

void FallModeSelectionPanel::SaveScroll() {
    if (ScrollRect* s = scroll.Get())
        PrefsStore::SetFloat(LAST_SCROLL, s->contentPosition());
}

void FallModeSelectionPanel::OnBtnClicked(int lvl) {
    GameController::Instance()->FallMode(lvl);
}

bool FallModeSelectionPanel::IsUnlocked(int level) {
    // Stage numbers start at 1, so one is taken off first: stages 1 to 4 fall in group 0 and stage
    // 5 in group 1.
    return IsUnlockedGroup((level - 1) / 4);
}

bool FallModeSelectionPanel::IsUnlockedGroup(int index) {
    return PrefsStore::GetInt(GroupKey(index), 0) == 1;
}

void FallModeSelectionPanel::UnlockGroup(int index) {
    PrefsStore::SetInt(GroupKey(index), 1);
}

float FallModeSelectionPanel::GetLastScroll() {
    return PrefsStore::GetFloat(LAST_SCROLL, 0);
}

} // namespace spanfall
