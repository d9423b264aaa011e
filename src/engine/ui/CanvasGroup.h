#pragma once

#include "engine/scene/Component.h"

namespace spanfall {

/// Fades and locks a whole subtree of widgets: alpha multiplies down the hierarchy,
/// interactable false disables every button below, blocksRaycasts false lets touches pass
/// through to whatever lies beneath (the play field). Animators fade through it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace spanfall
