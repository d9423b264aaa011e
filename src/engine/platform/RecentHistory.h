#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace spanfall {

/// How many entries a record kept for reports (haptics, clips, analytics lines, toasts) may
/// hold: far more than any scripted session produces, and a bound on a long session's memory.
inline constexpr size_t RECENT_HISTORY_MAX = 10000;

/// Appends `entry` to `history`, first dropping the oldest half once it holds `max` entries,
/// so that a record of a long session stays bounded at an amortised constant cost per entry.
template <class T> void AppendRecent(std::vector<T>& history, T entry, size_t max = RECENT_HISTORY_MAX) {
    if (history.size() >= max)
        history.erase(history.begin(),
                      history.begin() + static_cast<std::ptrdiff_t>(history.size() - max / 2));
    history.push_back(std::move(entry));
}

} // namespace spanfall
