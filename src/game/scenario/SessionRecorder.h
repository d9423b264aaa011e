#pragma once

#include "engine/platform/PrefsStore.h"
#include "game/services/LocalPublisherKit.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spanfall {

/// What a run must start from to be replayed exactly.
struct SessionStart {
    uint32_t seed = 0;
    AdsOutcome ads = AdsOutcome::REWARD;
    /// The wall clock at the first frame, a whole second.
    std::chrono::system_clock::time_point clock;
    /// The store before the game read it.
    std::vector<PrefsEntry> prefs;
    /// The level file played instead of the level list, as an absolute path; empty for none.
    std::string levelFile;
};

/// Turns a session played in the window into a scenario file that replays it headless,
/// frame for frame: the start (seed, cohort, adverts, clock, the store's values), then the
/// frames' fingers, keys and focus changes as steps, with the quiet frames between them as
/// waits. Each frame is read after it ran (AfterFrame), so the replay injects the same
/// events before the same frame. A key press takes the two frames of a key step, a focus
/// change one frame of its own: fingers that moved in such a frame are not kept (logged).
/// A recording stops adding steps at the scenario limit, with one log line.
class SessionRecorder {
public:
    static constexpr size_t MAX_STEPS = 9999;

    explicit SessionRecorder(SessionStart start);

    /// The focus changed just before the coming frame.
    void Focus(bool hasFocus);
    void AfterFrame();
    /// The scenario file's text; `cohort` is the one the run played in ("" for none).
    std::string ScenarioText(const std::string& cohort) const;
    size_t stepCount() const { return steps.size(); }

private:
    void FlushQuiet();
    void Add(nlohmann::ordered_json step);

    SessionStart start;
    std::vector<nlohmann::ordered_json> steps;
    int quietFrames = 0;
    int coveredFrames = 0;
    std::optional<bool> focusChange;
    bool full = false;
    bool lossLogged = false;
};

} // namespace spanfall
