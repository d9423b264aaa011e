#pragma once

namespace spanfall {

/// Keyboard keys the game and the UI read. The letters, digits and function keys each run
/// in one unbroken range (SdlInput maps them by offset).
// clang-format off
enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete, Home, End,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

/// Modifier keys held with a key event, as a bit set.
namespace KeyModifier {
constexpr unsigned NONE = 0;
constexpr unsigned CONTROL = 1;
constexpr unsigned SHIFT = 2;
constexpr unsigned ALT = 4;
} // namespace KeyModifier

} // namespace spanfall
