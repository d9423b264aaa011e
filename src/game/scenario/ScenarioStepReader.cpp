#include "game/scenario/ScenarioStepReader.h"

#include "game/scenario/Expectation.h"

namespace spanfall {

namespace {
using Json = nlohmann::ordered_json;

const char* const STEP_KINDS[] = {"wait",   "press",    "touch",         "tap", "drag",
                                  "pinch",  "drawBeam", "doubleTapBeam", "key", "focus",
                                  "expect", "snapshot", "advanceClock"};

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

std::optional<ScenarioStep> ReadTouch(ScenarioChecker& c, const std::string& where, const Json& v) {
    if (!v.is_array() || v.empty()) {
        c.Problem(where, "wants a list of touches, each {\"id\", \"phase\", \"x\", \"y\"}");
        return std::nullopt;
    }
    TouchStep step;
    std::set<int> ids;
    bool good = true;
    for (size_t i = 0; i < v.size(); ++i) {
        std::string at = where + ": touch " + std::to_string(i);
        const Json& t = v[i];
        if (!c.Members(at, t, {"id", "phase", "x", "y"})) {
            good = false;
            continue;
        }
        if (!t["id"].is_number_integer() || t["id"].get<int64_t>() < 0 || t["id"].get<int64_t>() > 9) {
            c.Problem(at, "\"id\" wants a finger id 0..9, not " + t["id"].dump());
            good = false;
            continue;
        }
        int id = t["id"].get<int>();
        if (!ids.insert(id).second) {
            c.Problem(at, "finger " + std::to_string(id) + " appears twice in one frame");
            good = false;
        }
        bool stationary = false;
        std::optional<TouchEvent::Type> type =
            t["phase"].is_string() ? TouchPhaseType(t["phase"].get<std::string>(), stationary) : std::nullopt;
        if (!type && !stationary) {
            c.Problem(at, "\"phase\" wants began, moved, stationary, ended or canceled, not " +
                              t["phase"].dump());
            good = false;
        }
        std::optional<Vector2> p = c.Position(at, Json::array({t["x"], t["y"]}));
        if (!p) {
            good = false;
            continue;
        }
        if (type)
            step.events.push_back({id, *type, *p});
    }
    if (!good)
        return std::nullopt;
    return step;
}

std::optional<ScenarioStep> ReadKey(ScenarioChecker& c, const std::string& where, const Json& v) {
    if (!v.is_string() || v.get<std::string>().empty()) {
        c.Problem(where, "wants a key name such as \"space\" or \"ctrl+z\", not " + v.dump());
        return std::nullopt;
    }
    KeyStep step;
    step.text = v.get<std::string>();
    std::string rest = step.text;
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
            c.Problem(where, "unknown modifier \"" + modifier + "\" (ctrl, shift or alt)");
            return std::nullopt;
        }
    }
    step.key = ScenarioFileParser::KeyByName(rest);
    if (step.key == Key::None) {
        c.Problem(where, "unknown key \"" + rest + "\"");
        return std::nullopt;
    }
    return step;
}

std::optional<ScenarioStep> ReadExpect(ScenarioChecker& c, const std::string& where, const Json& v) {
    if (!v.is_object() || v.empty()) {
        c.Problem(where, "wants an object of state fields and their values, not " + v.dump());
        return std::nullopt;
    }
    bool good = true;
    for (const auto& [field, expected] : v.items()) {
        if (std::string problem = Expectation::CheckField(field, expected); !problem.empty()) {
            c.Problem(where, problem);
            good = false;
        }
    }
    if (!good)
        return std::nullopt;
    return ExpectStep{v};
}

} // namespace

std::optional<ScenarioStep> ScenarioStepReader::Read(ScenarioChecker& c, const std::string& where,
                                                     const std::string& kind, const Json& v,
                                                     std::set<std::string>& snapshotNames) {
    if (kind == "wait") {
        if (auto s = c.Seconds(where, v))
            return WaitStep{*s};
        return std::nullopt;
    }
    if (kind == "press") {
        if (v.is_string() && !v.get<std::string>().empty())
            return PressStep{v.get<std::string>()};
        c.Problem(where, "wants a widget name, not " + v.dump());
        return std::nullopt;
    }
    if (kind == "touch")
        return ReadTouch(c, where, v);
    if (kind == "tap") {
        if (auto p = c.Position(where, v))
            return TapStep{*p};
        return std::nullopt;
    }
    if (kind == "drag") {
        if (!c.Members(where, v, {"from", "to", "seconds"}))
            return std::nullopt;
        auto from = c.Position(where + ": from", v["from"]);
        auto to = c.Position(where + ": to", v["to"]);
        auto seconds = c.Seconds(where + ": seconds", v["seconds"]);
        if (from && to && seconds)
            return DragStep{*from, *to, *seconds};
        return std::nullopt;
    }
    if (kind == "pinch") {
        if (!c.Members(where, v, {"center", "scale", "seconds"}))
            return std::nullopt;
        auto center = c.Position(where + ": center", v["center"]);
        auto seconds = c.Seconds(where + ": seconds", v["seconds"]);
        const Json& scale = v["scale"];
        bool scaleGood = scale.is_number() && std::isfinite(scale.get<double>()) && scale.get<double>() > 0;
        if (!scaleGood)
            c.Problem(where + ": scale",
                      "wants a number > 0 (above 1 spreads the fingers), not " + scale.dump());
        if (center && seconds && scaleGood)
            return PinchStep{*center, scale.get<float>(), *seconds};
        return std::nullopt;
    }
    if (kind == "drawBeam" || kind == "doubleTapBeam") {
        if (!c.Members(where, v, {"from", "to"}))
            return std::nullopt;
        auto from = c.Index(where + ": from", v["from"]);
        auto to = c.Index(where + ": to", v["to"]);
        if (!from || !to)
            return std::nullopt;
        if (*from == *to) {
            c.Problem(where, "\"from\" and \"to\" are the same point");
            return std::nullopt;
        }
        if (kind == "drawBeam")
            return DrawBeamStep{*from, *to};
        return DoubleTapBeamStep{*from, *to};
    }
    if (kind == "key")
        return ReadKey(c, where, v);
    if (kind == "focus") {
        if (v.is_boolean())
            return FocusStep{v.get<bool>()};
        c.Problem(where, "wants true or false, not " + v.dump());
        return std::nullopt;
    }
    if (kind == "expect")
        return ReadExpect(c, where, v);
    if (kind == "snapshot") {
        if (!v.is_string() || v.get<std::string>().empty()) {
            c.Problem(where, "wants a name, not " + v.dump());
            return std::nullopt;
        }
        if (!snapshotNames.insert(v.get<std::string>()).second) {
            c.Problem(where, "the name \"" + v.get<std::string>() + "\" is taken by an earlier snapshot");
            return std::nullopt;
        }
        return SnapshotStep{v.get<std::string>()};
    }
    if (kind == "advanceClock") {
        if (v.is_number() && std::isfinite(v.get<double>()))
            return AdvanceClockStep{v.get<double>()};
        c.Problem(where, "wants a number of seconds (negative moves the clock back), not " + v.dump());
        return std::nullopt;
    }
    std::string known;
    for (const char* k : STEP_KINDS)
        known += std::string(known.empty() ? "" : ", ") + k;
    c.Problem(where, "unknown step \"" + kind + "\" (known: " + known + ")");
    return std::nullopt;
}

const char* StepKind(const ScenarioStep& step) {
    return STEP_KINDS[step.index()];
}

} // namespace spanfall
