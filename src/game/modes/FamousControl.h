#pragma once

#include "engine/scene/Singleton.h"

#include <vector>

namespace spanfall {

class FamousButton;

/// The famous-building list and its stored flags: which entries are unlocked (the first
/// from the first launch, the others by a video) and completed, and at which level
/// numbers the invitation popup has been shown. The list opens at level number 13; the
/// popup invites to it at 13, 23, 33, ... once each, while some entry is not complete.
class FamousControl : public Singleton<FamousControl> {
public:
    static constexpr const char* FAMOUS_COMP = "FAMOUS_COMP";
    static constexpr const char* FAMOUS_UNLOCK = "FAMOUS_UNLOCK";
    static constexpr const char* FAMOUS_SEEN = "FAMOUS_SEEN";
    /// The level number from which the list is open.
    static constexpr int OPEN_FROM_LEVEL = 13;

    /// Entry i starts famous level i + 1: the building levels first, then the fall stages.
    std::vector<Handle<FamousButton>> famousButtons;
    Handle<SceneObject> popup;
    Handle<SceneObject> lockView;
    /// The list itself: the popup does not invite to it while it is open (a famous level
    /// left for the list prepares the next main level behind it).
    Handle<SceneObject> famousList;
    bool isInited = false;

    /// On the first launch, entry 0 is unlocked.
    void Start() override;

    /// Shows the popup (and stores it as seen) when the play screen of a level number it
    /// belongs to shows, the level is no famous one, the list is not open and some entry is
    /// not complete.
    void TryToShowPopup();
    /// The list covered by `lockView` below level number 13.
    void ShowPanel();
    /// The list became active: its entries are set up once.
    void EnableCall();
    void Init();
    bool HaveNotComplvl() const;
    static bool IsComplete(int index);
    static bool IsUnlock(int index);
    static bool IsSeen(int levelNumber);
    /// A won famous level: stored, and its entry marked.
    void SaveComplete(int index);
    static void SaveUnlock(int index);
    static void SaveSeen(int levelNumber);
};

} // namespace spanfall
