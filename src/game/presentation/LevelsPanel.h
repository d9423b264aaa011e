#pragma once

#include "engine/scene/Singleton.h"
#include "engine/ui/PagedScrollView.h"
#include "game/presentation/LevelTab.h"
#include "game/presentation/SectionUnlockPopup.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace spanfall {

/// The level selection: sections of ten build levels and eight fall stages, one page each
/// of a view that snaps to whole pages, and the stored unlock flags of sections and buttons.
/// Section 1 and its first level are open from the first launch; a section opens by video,
/// or when one of its buttons is unlocked, and opening it opens the first fall stage of the
/// section before it.
class LevelsPanel : public Singleton<LevelsPanel> {
public:
    static constexpr const char* LVL_TAB_LOCK = "LVL_TAB_LOCK";
    static constexpr const char* LVL_BTN_LOCK = "LVL_BTN_LOCK";
    static constexpr int LEVELS_PER_TAB = 10;
    static constexpr int FALLS_PER_TAB = 8;

    Handle<SceneObject> tabParent;
    /// Builds one section page under the given parent and returns its LevelTab.
    std::function<LevelTab*(Transform& parent)> sectionTemplate;
    std::vector<Color> tabColors;
    Handle<PagedScrollView> scrollSnapRect;
    Handle<SectionUnlockPopup> sectionUnlockPopup;
    std::vector<Handle<LevelTab>> levelTabs;
    std::array<std::string, 26> titles;
    int lastPageIndex = -1;
    int lastUnlockedTab = -1;
    bool isInited = false;

    void Awake() override;
    void FirstLoad();
    /// The panel is shown: builds the sections once and shows the current one.
    void PanelOnEnable();
    void Init();
    bool IsTabUnlocked(int index) const;
    bool IsLvlBtnUnlocked(int tabIndex, int index) const;
    void SaveTabAsUnlock(int index);
    void SetLvlBtnUnlock(int tabIndex, int index);
    void SetLvlBtnUnlockByLvlNumber(int levelNumber);
    void UnlockFallLvl(int nextFallLvl);
    void SetFallPage();
    void PageChanged(int index);
    /// Sections with a page: one per full ten main levels, at most one per title.
    int SectionCount() const;

    static std::string TabKey(int index);
    static std::string BtnKey(int tabIndex, int index);

private:
    LevelTab* TabAt(int position) const;
};

} // namespace spanfall
