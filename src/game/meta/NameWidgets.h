#pragma once

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>

namespace spanfall {

/// How the meta-game shows and takes a player's name: one line from the left, never rich text
/// (a typed name is shown as typed), fitted into its row (shrunk, then cut with an ellipsis).
struct NameWidgets {
    static constexpr Color FIELD_BG{0.16f, 0.19f, 0.27f, 1};

    static Text* Label(const std::string& name, SceneObject& parent, Vector2 position, Vector2 size,
                       float fontSize);
    /// A name input box at the top of `card` (placed by its top centre) with its placeholder.
    static InputField* Field(const std::string& name, SceneObject& card, float top, Vector2 size,
                             float fontSize, const std::string& placeholder, int characterLimit);
};

} // namespace spanfall
