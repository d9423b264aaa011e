#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// The offer, after main levels, to open the stages of the current ten levels with a
/// rewarded video and play the first of them. Made once per block of ten level numbers;
/// the component sits on the offer's own screen, which it shows and hides.
class FallModeUnlockPanel : public Component {
public:
    static constexpr const char* FALL_UNLOCK = "FALL_UNLOCK";

    /// From level number 11 on, shows the offer once per block of ten.
    void CheckAndShow();
    /// Its play button: a rewarded video.
    void OnClickPlay();
    /// The video was watched to the end: opens the group and starts its first stage.
    void RVComplete();

    /// Whether the offer for block `level` has been made.
    static bool IsUnlock(int level);
    static void Unlock(int level);
};

} // namespace spanfall
