#pragma once

#include "engine/audio/AudioClip.h"

#include <string>
#include <vector>

namespace spanfall {

/// The game's sounds, synthesised by our own code the first time any is asked for (a few
/// milliseconds) and shared by every later engine in the process. Names:
///   wood_break, iron_break, go, win, coin, error, beam_removed, button_click,
///   snap_start, snap_end, ambience_wind, ambience_harbour, ambience_night (the general
///   ambience loops), ambience_desert and ambience_alien (the desert island's and the alien
///   landscape's own loops)
class SoundBank {
public:
    /// The clip with that name, or null (with a log line) for an unknown name.
    static ClipRef Get(const std::string& name);
    static std::vector<std::string> Names();
};

} // namespace spanfall
