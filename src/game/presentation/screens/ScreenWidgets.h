#pragma once

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace spanfall {

/// The building blocks every screen is made of, in the game's one look: dark cards, large
/// rounded buttons with an icon and a label, and white text on the 1080 x 1920 canvas.
struct ScreenWidgets {
    static constexpr Color CARD{0.09f, 0.11f, 0.17f, 0.94f};
    static constexpr Color DIM{0, 0, 0, 0.55f};
    static constexpr Color GREEN{0.27f, 0.76f, 0.38f, 1};
    static constexpr Color ORANGE{1, 0.6f, 0.16f, 1};
    static constexpr Color BLUE{0.24f, 0.52f, 0.95f, 1};
    static constexpr Color GREY{0.36f, 0.39f, 0.46f, 1};
    static constexpr Color RED{0.9f, 0.3f, 0.28f, 1};
    static constexpr Color GOLD{1, 0.84f, 0.22f, 1};
    /// The smallest side of anything a finger presses, in canvas units.
    static constexpr float TOUCH = 150;

    /// A child object placed at `anchor` + `position` with `size`.
    static SceneObject* Place(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                              Vector2 size);
    /// A screen filling its parent; `background` with alpha 0 lets touches through to the
    /// play field, any other colour catches them.
    static SceneObject* Screen(const std::string& name, SceneObject& parent, Color background);
    static Text* Label(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                       Vector2 size, float fontSize, const std::string& text, Color color = Color::White());
    static Image* Icon(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                       Vector2 size, const std::string& icon, Color color = Color::White());
    /// A rounded button with an optional icon left of (or, without a label, centred on) it.
    static Button* Btn(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                       Vector2 size, Color color, const std::string& label, const std::string& icon,
                       std::function<void()> onClick);
    /// A button showing an icon with a short caption under it (both inside the button), so
    /// that what it does is read, not guessed.
    static Button* IconBtn(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position,
                           Vector2 size, Color color, const std::string& icon, const std::string& caption,
                           std::function<void()> onClick);
    /// Makes `object` a message that pops in each time it is shown, stays `holdSeconds`,
    /// fades and hides itself (its animation state "play"). Leaves it hidden.
    static Animator* Popup(SceneObject& object, float holdSeconds);
    /// A centred card over a dimmed screen with its title at the top and a close button
    /// (named `closeName`) in its top-right corner; the card is returned for the content.
    static SceneObject* Card(SceneObject& screen, Vector2 size, const std::string& title,
                             const std::string& closeName, std::function<void()> onClose);
};

} // namespace spanfall
