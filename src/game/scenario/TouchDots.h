#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

#include <vector>

namespace spanfall {

/// Draws every finger down as a dot over everything, so that a scripted run watched in
/// the window shows where it touches. It catches no touch and changes nothing in the game.
class TouchDots : public Component {
public:
    static constexpr int MAX_DOTS = 10;
    static constexpr float DOT_SIZE = 70;

    /// A canvas of its own above every screen, carrying the dots.
    static TouchDots& Show();

    void LateUpdate() override;

    std::vector<Handle<Image>> dots;
};

} // namespace spanfall
