#pragma once

#include "engine/scene/Singleton.h"
#include "engine/ui/Text.h"
#include "game/construction/ActionBeam.h"

#include <vector>

namespace spanfall {

/// The history of the player's beam actions in a main-mode level, undone one at a time,
/// last first. Undoing a creation removes the beam and refunds it; undoing a deletion
/// brings the very same beam back and takes its price again. Every third deletion and
/// every third undo asks for an interstitial. Nothing is persisted.
class UndoControl : public Singleton<UndoControl> {
public:
    static constexpr int INTERSTITIAL_EVERY = 3;

    std::vector<ActionBeam> actions;
    Handle<Text> undoCountTxt;
    int undoCount = 0;
    int deleteCount = 0;

    void Start() override;

    /// Records `bridgeBeam` (created or deleted) and marks it held by the history, so the
    /// pool does not hand it out while it is inactive.
    void AddAction(BridgeBeam* bridgeBeam, bool isCreated);
    void Undo();
    /// Empties the history; the counters that pace the adverts survive unless asked.
    void ClearAll(bool withResetCount);
    /// The undo button is interactable exactly when there is something to undo.
    void ActionsChanged();
};

} // namespace spanfall
