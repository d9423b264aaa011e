#pragma once

#include "engine/input/Input.h"
#include "engine/math/Vector.h"
#include "engine/platform/PrefsStore.h"
#include "game/services/LocalPublisherKit.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace spanfall {

/// The records of one scenario file (README.md beside this header documents the format).
/// The parser fills them only from a file that passed every check.

struct WaitStep {
    double seconds = 0;
};
struct PressStep {
    std::string widget;
};
/// Raw finger events delivered together in one frame; a stationary finger adds no event.
struct TouchStep {
    std::vector<TouchEvent> events;
};
struct TapStep {
    Vector2 at;
};
struct DragStep {
    Vector2 from, to;
    double seconds = 0;
};
struct PinchStep {
    Vector2 center;
    float scale = 1;
    double seconds = 0;
};
/// A drawing gesture between two build points of the current level (indices in file order).
struct DrawBeamStep {
    int from = 0, to = 0;
};
struct DoubleTapBeamStep {
    int from = 0, to = 0;
};
/// One shortcut: the key, with the modifiers held around it.
struct KeyStep {
    std::string text;
    Key key = Key::None;
    std::vector<Key> modifiers;
};
struct FocusStep {
    bool hasFocus = true;
};
/// Fields of the state, by path, with the values they must have.
struct ExpectStep {
    nlohmann::ordered_json fields;
};
struct SnapshotStep {
    std::string name;
};
/// Moves the wall clock by `seconds` (back when negative) without running a frame.
struct AdvanceClockStep {
    double seconds = 0;
};
/// Text typed into the focused text field as an input method commits it (a Chinese name whole).
struct TypeStep {
    std::string text;
};

using ScenarioStep =
    std::variant<WaitStep, PressStep, TouchStep, TapStep, DragStep, PinchStep, DrawBeamStep,
                 DoubleTapBeamStep, KeyStep, FocusStep, ExpectStep, SnapshotStep, AdvanceClockStep, TypeStep>;

/// The step's key in the file ("wait", "drawBeam", ...).
const char* StepKind(const ScenarioStep& step);

struct ScenarioFile {
    std::string path;
    std::optional<uint32_t> seed;
    std::optional<std::string> cohort;
    std::optional<AdsOutcome> ads;
    /// Where the wall clock starts (as --clock).
    std::optional<std::chrono::system_clock::time_point> clock;
    /// A level file to play instead of the level list (as --level-file), resolved against
    /// the scenario file's folder; empty for none.
    std::string levelFile;
    /// Store values written before the game starts, in file order.
    std::vector<PrefsEntry> prefs;
    std::vector<ScenarioStep> steps;
};

struct ScenarioParse {
    std::optional<ScenarioFile> scenario;
    /// One line per problem, "FILE: step N (KIND): what is wrong" or "FILE: FIELD: ...".
    std::vector<std::string> problems;
};

/// Reads and checks scenario files. Every problem of the file is reported at once; a file
/// with any problem gives no scenario. Never throws.
class ScenarioFileParser {
public:
    static ScenarioParse Load(const std::string& path);
    /// `path` only names the file in messages.
    static ScenarioParse Parse(const std::string& path, const std::string& text);

    /// The key of `name` ("space", "z", "f5", "escape"), or Key::None.
    static Key KeyByName(const std::string& name);
    /// The name KeyByName reads back as `key`; empty for a key scenarios cannot name.
    static std::string KeyName(Key key);
};

} // namespace spanfall
