/*
 * Passes each haptic request to an optional device and then records it in a bounded history,
 * whether or not a device is set. Both live in one function-local static, created on first use.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/RecentHistory.h"

namespace spanfall {

namespace {
struct HapticsState {
    Haptics::Device device;
    std::vector<HapticEvent> played;
};
HapticsState& State() {
    static HapticsState s;
    return s;
}
void Play(HapticEvent e) {
    if (State().device)
        State().device(e);
    // Must follow the device call, because the event is moved from here.
    AppendRecent(State().played, std::move(e));
}
} // namespace

void Haptics::Vibrate(int milliseconds) {
    Play({HapticEvent::Kind::DURATION, milliseconds, {}});
}
void Haptics::VibratePattern(std::vector<int> pattern) {
    Play({HapticEvent::Kind::PATTERN, 0, std::move(pattern)});
}
void Haptics::VibrateStandard() {
    Play({HapticEvent::Kind::STANDARD, 0, {}});
}
void Haptics::SetDevice(Device device) {
    State().device = std::move(device);
}
const std::vector<HapticEvent>& Haptics::Played() {
    return State().played;
}
void Haptics::ClearPlayed() {
    State().played.clear();
}

} // namespace spanfall
