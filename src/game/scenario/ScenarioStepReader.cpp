/*
 * Turns one step's kind and JSON value into a ScenarioStep, or into none after reporting what is
 * wrong with the value. Read compares the kind with the known names and hands the value to a
 * reader here or to the shared ones of ScenarioValues. Problems go through the JsonField, so a
 * step with several mistakes can report more than one before it is refused. The snapshot names are
 * the one state carried from step to step, and the caller must pass the same set for a whole file.
 * StepKind goes the other way, from a read step to its name.
 */
#include "game/scenario/ScenarioStepReader.h"

#include "game/scenario/Expectation.h"
#include "game/scenario/ScenarioValues.h"

#include <nlohmann/json.hpp>

namespace spanfall {

namespace {
// Finger ids run from 0 to 9, and one touch step lists at most ten fingers.
constexpr int MAX_FINGERS = 10;
/// How far a pinch may close or spread the fingers.
constexpr float MIN_PINCH_SCALE = 0.001f, MAX_PINCH_SCALE = 1000;
/// About thirty years either way: far enough for any calendar test, and the clock's
/// nanoseconds cannot overflow.
constexpr double MAX_CLOCK_ADVANCE_SECONDS = 1e9;

// StepKind looks names up here by the variant's index, so they must stand in the order of
// ScenarioStep's alternatives. A kind added to one needs its name at the same place in the other.
// Read also lists these names when it meets an unknown kind.
const char* const STEP_KINDS[] = {"wait",   "press",    "touch",         "tap", "drag",
                                  "pinch",  "drawBeam", "doubleTapBeam", "key", "focus",
                                  "expect", "snapshot", "advanceClock",  "type"};

// None has two meanings here: with outStationary set, the phase is valid but makes no event;
// without it, the phase is unknown. ReadTouch must look at both before it reports a problem.
std::optional<TouchEvent::Type> TouchPhaseType(const std::string& phase, bool& outStationary) {
    outStationary = phase == "stationary";
    if (phase == "began")
        return TouchEvent::Type::Down;
    if (phase == "moved")
        return TouchEvent::Type::Move;
    if (phase == "ended")
        return TouchEvent::Type::Up;
    if (phase == "canceled" || phase == "cancelled")
        return TouchEvent::Type::Cancel;
    return std::nullopt;
}

/// A name that is a non-empty string, or none with "wants WHAT, not VALUE".
std::optional<std::string> ReadName(const JsonField& v, const char* what) {
    if (v.IsString() && !v.Raw().get<std::string>().empty())
        return v.Raw().get<std::string>();
    v.Problem(std::string("wants ") + what + ", not " + v.Dump());
    return std::nullopt;
}

std::optional<ScenarioStep> ReadTouch(const JsonField& v) {
    if (v.IsList() && v.Size() == 0) {
        v.Problem("wants a list of touches, each {\"id\", \"phase\", \"x\", \"y\"}");
        return std::nullopt;
    }
    if (!v.List(MAX_FINGERS))
        return std::nullopt;
    TouchStep step;
    std::set<int> ids;
    // A bad finger only clears this flag, so that the fingers after it are still checked and can
    // report their own problems.
    bool good = true;
    for (const JsonField& t : v.Elements()) {
        if (!t.Object({"id", "phase", "x", "y"})) {
            good = false;
            continue;
        }
        std::optional<int> id = t["id"].Int(0, MAX_FINGERS - 1);
        if (!id) {
            good = false;
            continue;
        }
        // A repeated id does not skip the entry, so its phase and position are still checked. Ids
        // of stationary fingers count too: id 3 as "moved" and again as "stationary" is refused.
        if (!ids.insert(*id).second) {
            t.Problem("finger " + std::to_string(*id) + " appears twice in one frame");
            good = false;
        }
        bool stationary = false;
        std::optional<TouchEvent::Type> type =
            t["phase"].IsString() ? TouchPhaseType(t["phase"].Raw().get<std::string>(), stationary)
                                  : std::nullopt;
        if (!type && !stationary) {
            t["phase"].Problem("wants began, moved, stationary, ended or canceled, not " + t["phase"].Dump());
            good = false;
        }
        std::optional<float> x = t["x"].Float(-1e6f, 1e6f);
        std::optional<float> y = t["y"].Float(-1e6f, 1e6f);
        if (!x || !y) {
            good = false;
            continue;
        }
        // A stationary finger passes the checks but adds no event, so a step with nothing but
        // stationary fingers is good and has an empty event list.
        if (type)
            step.events.push_back({*id, *type, Vector2{*x, *y}});
    }
    if (!good)
        return std::nullopt;
    return step;
}

std::optional<ScenarioStep> ReadKey(const JsonField& v) {
    std::optional<std::string> text = ReadName(v, "a key name such as \"space\" or \"ctrl+z\"");
    if (!text)
        return std::nullopt;
    KeyStep step;
    step.text = *text;
    std::string rest = step.text;
    // The text is cut at each '+' that has something after it, and the last piece is the key.
    // "ctrl+shift+z" gives two modifiers and "z"; "ctrl++" gives ctrl and the key "+"; "ctrl+" is
    // not cut and is looked up whole.
    for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        std::string modifier = rest.substr(0, plus);
        rest = rest.substr(plus + 1);
        if (modifier == "ctrl" || modifier == "control")
            step.modifiers.push_back(Key::LeftControl);
        else if (modifier == "shift")
            step.modifiers.push_back(Key::LeftShift);
        else if (modifier == "alt")
            step.modifiers.push_back(Key::LeftAlt);
        else {
            v.Problem("unknown modifier \"" + modifier + "\" (ctrl, shift or alt)");
            return std::nullopt;
        }
    }
    step.key = ScenarioFileParser::KeyByName(rest);
    if (step.key == Key::None) {
        v.Problem("unknown key \"" + rest + "\"");
        return std::nullopt;
    }
    return step;
}

std::optional<ScenarioStep> ReadExpect(const JsonField& v) {
    if (!v.IsObject() || v.Size() == 0) {
        v.Problem("wants an object of state fields and their values, not " + v.Dump());
        return std::nullopt;
    }
    bool good = true;
    for (const auto& [field, expected] : v.Members()) {
        if (std::string problem = Expectation::CheckField(field, expected.Raw()); !problem.empty()) {
            v.Problem(problem);
            good = false;
        }
    }
    if (!good)
        return std::nullopt;
    // The step carries the object as written, so the expected values keep their JSON types.
    return ExpectStep{v.Raw()};
}

} // namespace

std::optional<ScenarioStep> ScenarioStepReader::Read(const std::string& kind, const JsonField& v,
                                                     std::set<std::string>& snapshotNames) {
    if (kind == "wait") {
        if (auto s = ReadSeconds(v))
            return WaitStep{*s};
        return std::nullopt;
    }
    if (kind == "press") {
        if (auto name = ReadName(v, "a widget name"))
            return PressStep{*name};
        return std::nullopt;
    }
    if (kind == "touch")
        return ReadTouch(v);
    if (kind == "tap") {
        if (auto p = ReadPosition(v))
            return TapStep{*p};
        return std::nullopt;
    }
    if (kind == "drag") {
        if (!v.Object({"from", "to", "seconds"}))
            return std::nullopt;
        // The three values are read before any is tested, so that a drag with a bad "from" and a
        // bad "seconds" reports both.
        auto from = ReadPosition(v["from"]);
        auto to = ReadPosition(v["to"]);
        auto seconds = ReadSeconds(v["seconds"]);
        if (from && to && seconds)
            return DragStep{*from, *to, *seconds};
        return std::nullopt;
    }
    if (kind == "pinch") {
        if (!v.Object({"center", "scale", "seconds"}))
            return std::nullopt;
        auto center = ReadPosition(v["center"]);
        auto seconds = ReadSeconds(v["seconds"]);
        auto scale = v["scale"].Float(MIN_PINCH_SCALE, MAX_PINCH_SCALE);
        if (center && seconds && scale)
            return PinchStep{*center, *scale, *seconds};
        return std::nullopt;
    }
    if (kind == "drawBeam" || kind == "doubleTapBeam") {
        if (!v.Object({"from", "to"}))
            return std::nullopt;
        // The indices are only known to be whole numbers from 0 up; whether the level has such a
        // point cannot be told from the step alone.
        auto from = ReadPointIndex(v["from"]);
        auto to = ReadPointIndex(v["to"]);
        if (!from || !to)
            return std::nullopt;
        if (*from == *to) {
            v.Problem("\"from\" and \"to\" are the same point");
            return std::nullopt;
        }
        if (kind == "drawBeam")
            return DrawBeamStep{*from, *to};
        return DoubleTapBeamStep{*from, *to};
    }
    if (kind == "key")
        return ReadKey(v);
    if (kind == "focus") {
        if (v.IsBool())
            return FocusStep{v.Raw().get<bool>()};
        v.Problem("wants true or false, not " + v.Dump());
        return std::nullopt;
    }
    if (kind == "expect")
        return ReadExpect(v);
    if (kind == "snapshot") {
        auto name = ReadName(v, "a name");
        if (!name)
            return std::nullopt;
        // The insert both tests and claims the name, so of two snapshots with the same name the
        // second is refused.
        if (!snapshotNames.insert(*name).second) {
            v.Problem("the name \"" + *name + "\" is taken by an earlier snapshot");
            return std::nullopt;
        }
        return SnapshotStep{*name};
    }
    if (kind == "advanceClock") {
        if (!v.IsNumber()) {
            v.Problem("wants a number of seconds (negative moves the clock back), not " + v.Dump());
            return std::nullopt;
        }
        if (auto seconds = v.Number(-MAX_CLOCK_ADVANCE_SECONDS, MAX_CLOCK_ADVANCE_SECONDS))
            return AdvanceClockStep{*seconds};
        return std::nullopt;
    }
    if (kind == "type") {
        std::optional<std::string> text = ReadName(v, "the text to type");
        if (!text)
            return std::nullopt;
        return TypeStep{*text};
    }
    std::string known;
    for (const char* k : STEP_KINDS)
        known += std::string(known.empty() ? "" : ", ") + k;
    v.Problem("unknown step \"" + kind + "\" (known: " + known + ")");
    return std::nullopt;
}

const char* StepKind(const ScenarioStep& step) {
    return STEP_KINDS[step.index()];
}

} // namespace spanfall
