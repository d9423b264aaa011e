#pragma once

#include "engine/scene/Singleton.h"
#include "engine/scene/Template.h"

#include <vector>

namespace spanfall {

class FallButtonGroup;
class FallModeButton;
class RectTransform;
class ScrollRect;
class Text;

/// The fall-mode stage selection: groups of four stages, opened two groups for every ten
/// main levels and then each by a rewarded video. Lives on the selection screen: becoming
/// active builds the list once and refreshes it, becoming inactive stores the scroll. The
/// group flags live in the store, so the static queries answer while the screen is hidden.
class FallModeSelectionPanel : public Singleton<FallModeSelectionPanel> {
public:
    static constexpr const char* FALL_LOCK_GROUP = "F_L_G";
    static constexpr const char* LAST_SCROLL = "LScroll";
    /// Rows of the list, in canvas units.
    static constexpr float GROUP_HEIGHT = 250;
    static constexpr float NOTICE_HEIGHT = 190;

    /// A group with a video unlock button; copied once per group. Its root carries a
    /// FallButtonGroup, its children four FallModeButtons and the video button.
    Template groupWithRVTemplate;
    /// The scrolled list: `container` is its content, the parent of the groups.
    Handle<ScrollRect> scroll;
    Handle<RectTransform> container;
    /// The notice that tells when the next groups open; a child of `container`.
    Handle<Text> unlockTxt;
    std::vector<Handle<FallModeButton>> buttons;
    std::vector<Handle<FallButtonGroup>> buttonGroups;
    int unlockedLvls = 0;
    bool isInited = false;

    void OnEnable() override;
    void OnDisable() override;

    /// Builds the groups once: (L - L / 5) / 4 of them for L main levels, stages numbered
    /// from 1, at the stored scroll.
    void Init();
    /// Which groups the level number reaches, which of them are open, which stages are done.
    void UpdateList();
    void SaveScroll();
    /// Starts stage `lvl`.
    void OnBtnClicked(int lvl);

    /// Whether the group of stage `level` has been opened (reachable or not).
    static bool IsUnlocked(int level);
    static bool IsUnlockedGroup(int index);
    static void UnlockGroup(int index);
    static float GetLastScroll();

private:
    /// Stacks the container's children top down in their order.
    void LayOut();
};

} // namespace spanfall
