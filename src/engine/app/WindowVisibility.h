#pragma once

#include <cstdint>

namespace spanfall {

/// Whether the window can be seen, from SDL's window events: minimised or hidden it cannot,
/// restored, maximised or shown again it can. While it cannot, the windowed loop runs no
/// frames (nothing is drawn, the game's clock and every countdown on it hold) and the sound
/// is paused.
class WindowVisibility {
public:
    /// Takes one SDL_WindowEventID; true when it changed whether the window is hidden.
    bool Update(uint8_t windowEvent);
    bool hidden() const { return isHidden; }

private:
    bool isHidden = false;
};

} // namespace spanfall
