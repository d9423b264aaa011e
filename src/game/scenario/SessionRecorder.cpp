/*
 * Records a played session as steps and writes them out as scenario text. AfterFrame must run once
 * after each frame: it takes the frame as a focus change, a key press, touches or quiet, and
 * merely counts the quiet ones. FlushQuiet turns that count into waits before the next step goes
 * in, so the steps keep the order and timing of the session. ScenarioText puts the start values in
 * front and adds the quiet frames still open at the end.
 */
#include "game/scenario/SessionRecorder.h"

#include "engine/input/Input.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Log.h"
#include "game/scenario/ScenarioFile.h"

namespace spanfall {

namespace {
using Json = nlohmann::ordered_json;

/// The longest wait one step may hold, in frames (a step lasts at most an hour).
constexpr int MAX_WAIT_FRAMES = 3600 * 60;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// A phase outside these four gives null, and FrameTouches leaves that finger out; a frame with
// only such fingers has no touches to record.
const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Canceled:
        return "canceled";
    default:
        return nullptr;
    }
}

const char* AdsName(AdsOutcome ads) {
    switch (ads) {
    case AdsOutcome::CLOSE:
        return "close";
    case AdsOutcome::UNAVAILABLE:
        return "unavailable";
    default:
        return "reward";
    }
}

/// The first key pressed in this frame that a scenario can name, with the modifiers held.
std::string PressedKey() {
    // Modifier keys are passed over by their place in the enum, LeftShift to RightAlt, so alone
    // they make no step. When two keys go down in one frame, the first in enum order that has a
    // name is kept.
    for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k) {
        auto key = static_cast<Key>(k);
        if (key >= Key::LeftShift && key <= Key::RightAlt)
            continue;
        if (!Input::GetKeyDown(key))
            continue;
        std::string name = ScenarioFileParser::KeyName(key);
        if (name.empty())
            continue;
        std::string modifiers;
        if (Input::control())
            modifiers += "ctrl+";
        if (Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift))
            modifiers += "shift+";
        if (Input::GetKey(Key::LeftAlt) || Input::GetKey(Key::RightAlt))
            modifiers += "alt+";
        return modifiers + name;
    }
    return "";
}

Json FrameTouches() {
    Json touches = Json::array();
    for (const Touch& t : Input::touches())
        if (const char* phase = PhaseName(t.phase))
            touches.push_back(
                {{"id", t.fingerId}, {"phase", phase}, {"x", t.position.x}, {"y", t.position.y}});
    return touches;
}
} // namespace

SessionRecorder::SessionRecorder(SessionStart sessionStart) : start(std::move(sessionStart)) {}

void SessionRecorder::Focus(bool hasFocus) {
    focusChange = hasFocus;
}

void SessionRecorder::Add(Json step) {
    if (full)
        return;
    // This limit is one below the 10000 steps a file may hold, which leaves room for a closing
    // wait from ScenarioText.
    if (steps.size() >= MAX_STEPS) {
        full = true;
        Log::Error("the recording is full at " + std::to_string(MAX_STEPS) +
                   " steps; what follows is not recorded");
        return;
    }
    steps.push_back(std::move(step));
}

void SessionRecorder::FlushQuiet() {
    // For example, 500000 quiet frames become waits of 216000, 216000 and 68000 frames.
    while (quietFrames > 0) {
        int frames = std::min(quietFrames, MAX_WAIT_FRAMES);
        Add({{"wait", frames * FRAME_SECONDS}});
        quietFrames -= frames;
    }
}

void SessionRecorder::AfterFrame() {
    Json touches = FrameTouches();
    auto dropped = [&](const char* why) {
        if (!touches.empty() && !lossLogged) {
            lossLogged = true;
            Log::Info(std::string("the recording leaves out fingers that moved during ") + why);
        }
    };
    // A key step takes two frames in the replay, so the frame after a press is swallowed here;
    // counting it as quiet would make the replay one frame longer. A focus change that arrives now
    // stays pending until the next frame.
    if (coveredFrames > 0) {
        --coveredFrames;
        dropped("a key press");
        return;
    }
    if (focusChange) {
        FlushQuiet();
        Add({{"focus", *focusChange}});
        focusChange.reset();
        dropped("a focus change");
        return;
    }
    if (std::string key = PressedKey(); !key.empty()) {
        FlushQuiet();
        Add({{"key", key}});
        coveredFrames = 1;
        dropped("a key press");
        return;
    }
    if (!touches.empty()) {
        FlushQuiet();
        Add({{"touch", std::move(touches)}});
        return;
    }
    ++quietFrames;
}

std::string SessionRecorder::ScenarioText(const std::string& cohort) const {
    Json head = Json::object();
    head["seed"] = start.seed;
    head["cohort"] = cohort;
    head["ads"] = AdsName(start.ads);
    head["clock"] = DateTimeText::Format(start.clock);
    if (!start.levelFile.empty())
        head["levelFile"] = start.levelFile;
    Json prefs = Json::object();
    for (const PrefsEntry& e : start.prefs)
        std::visit([&](const auto& v) { prefs[e.key] = v; }, e.value);
    head["prefs"] = prefs;
    // One step a line: a long session stays readable and small.
    std::string out = "{\n";
    // Bytes that are not valid UTF-8 become replacement characters here; the default handler would
    // throw instead.
    for (const auto& [key, value] : head.items())
        out += "  " + Json(key).dump() + ": " + value.dump(-1, ' ', false, Json::error_handler_t::replace) +
               ",\n";
    out += "  \"steps\": [\n";
    // The closing waits go into a copy, so asking for the text in mid-session leaves the recording
    // unchanged.
    std::vector<Json> all = steps;
    int tail = quietFrames;
    for (; tail > 0; tail -= std::min(tail, MAX_WAIT_FRAMES))
        all.push_back({{"wait", std::min(tail, MAX_WAIT_FRAMES) * FRAME_SECONDS}});
    for (size_t i = 0; i < all.size(); ++i)
        out += "    " + all[i].dump() + (i + 1 < all.size() ? ",\n" : "\n");
    out += "  ]\n}\n";
    return out;
}

} // namespace spanfall
