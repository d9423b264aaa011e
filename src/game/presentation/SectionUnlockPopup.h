#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace spanfall {

/// Announces a newly unlocked section of the level selection.
class SectionUnlockPopup : public Component {
public:
    Handle<Text> titleTxt, beforeSectionTxt, currentSectionTxt;

    /// Nothing for section 1 (open from the start); otherwise shows itself with the number.
    void Show(int sectionNumber);
    void Close();
};

} // namespace spanfall
