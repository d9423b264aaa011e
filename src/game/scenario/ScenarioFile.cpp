#include "game/scenario/ScenarioFile.h"

#include "engine/platform/IO.h"
#include "game/scenario/Expectation.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

namespace spanfall {

namespace {
using Json = nlohmann::ordered_json;

const char* const STEP_KINDS[] = {"wait",     "press",         "touch", "tap",   "drag",   "pinch",
                                  "drawBeam", "doubleTapBeam", "key",   "focus", "expect", "snapshot"};

/// Collects the problems of one file; `where` names the part being read.
class Checker {
public:
    explicit Checker(std::string filePath) : path(std::move(filePath)) {}

    void Problem(const std::string& where, const std::string& what) {
        problems.push_back(path + ": " + where + ": " + what);
    }

    std::optional<double> Seconds(const std::string& where, const Json& v) {
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
            Problem(where, "wants a number of seconds >= 0, not " + v.dump());
            return std::nullopt;
        }
        return v.get<double>();
    }

    std::optional<int> Index(const std::string& where, const Json& v) {
        if (!v.is_number_integer() || v.get<int64_t>() < 0 ||
            v.get<int64_t>() > std::numeric_limits<int>::max()) {
            Problem(where, "wants a build point index (a whole number >= 0), not " + v.dump());
            return std::nullopt;
        }
        return static_cast<int>(v.get<int64_t>());
    }

    std::optional<Vector2> Position(const std::string& where, const Json& v) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>())) {
            Problem(where, "wants a screen position [x, y] in pixels, not " + v.dump());
            return std::nullopt;
        }
        return Vector2{v[0].get<float>(), v[1].get<float>()};
    }

    /// The object's members must be exactly `required` plus any of `optional`.
    bool Members(const std::string& where, const Json& v, std::initializer_list<const char*> required,
                 std::initializer_list<const char*> optional = {}) {
        if (!v.is_object()) {
            Problem(where, "wants an object, not " + v.dump());
            return false;
        }
        bool good = true;
        for (const char* name : required)
            if (!v.contains(name)) {
                Problem(where, "\"" + std::string(name) + "\" is missing");
                good = false;
            }
        for (const auto& [key, value] : v.items()) {
            bool known = false;
            for (auto list : {required, optional})
                for (const char* name : list)
                    known = known || key == name;
            if (!known) {
                Problem(where, "unknown field \"" + key + "\"");
                good = false;
            }
        }
        return good;
    }

    std::string path;
    std::vector<std::string> problems;
};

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

std::optional<ScenarioStep> ReadTouch(Checker& c, const std::string& where, const Json& v) {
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

std::optional<ScenarioStep> ReadKey(Checker& c, const std::string& where, const Json& v) {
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

std::optional<ScenarioStep> ReadExpect(Checker& c, const std::string& where, const Json& v) {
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

std::optional<ScenarioStep> ReadStep(Checker& c, const std::string& where, const std::string& kind,
                                     const Json& v, std::set<std::string>& snapshotNames) {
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
    std::string known;
    for (const char* k : STEP_KINDS)
        known += std::string(known.empty() ? "" : ", ") + k;
    c.Problem(where, "unknown step \"" + kind + "\" (known: " + known + ")");
    return std::nullopt;
}

void ReadPrefs(Checker& c, const Json& prefs, ScenarioFile& out) {
    if (!prefs.is_object()) {
        c.Problem("prefs", "wants an object of store keys and values, not " + prefs.dump());
        return;
    }
    for (const auto& [key, value] : prefs.items()) {
        std::string where = "prefs: \"" + key + "\"";
        if (key.empty())
            c.Problem("prefs", "a key is empty");
        else if (value.is_number_integer()) {
            int64_t n = value.get<int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                c.Problem(where, "the whole number " + value.dump() + " does not fit a 32-bit int");
            else
                out.prefs.push_back({key, static_cast<int>(n)});
        } else if (value.is_number_float()) {
            double f = value.get<double>();
            if (!std::isfinite(f) || std::fabs(f) > std::numeric_limits<float>::max())
                c.Problem(where, "the number " + value.dump() + " does not fit a float");
            else
                out.prefs.push_back({key, static_cast<float>(f)});
        } else if (value.is_string()) {
            out.prefs.push_back({key, value.get<std::string>()});
        } else {
            c.Problem(where,
                      "wants a whole number, a number with a fraction or a string, not " + value.dump());
        }
    }
}

std::string LineAndColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
} // namespace

const char* StepKind(const ScenarioStep& step) {
    return STEP_KINDS[step.index()];
}

Key ScenarioFileParser::KeyByName(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
    if (name.size() >= 2 && name[0] == 'f') {
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9')
                return Key::None;
            n = n * 10 + (name[i] - '0');
        }
        return n >= 1 && n <= 12 ? static_cast<Key>(static_cast<int>(Key::F1) + n - 1) : Key::None;
    }
    static const std::pair<const char*, Key> NAMED[] = {
        {"space", Key::Space},      {"return", Key::Return},  {"enter", Key::Return},
        {"escape", Key::Escape},    {"esc", Key::Escape},     {"backspace", Key::Backspace},
        {"tab", Key::Tab},          {"delete", Key::Delete},  {"home", Key::Home},
        {"end", Key::End},          {"left", Key::LeftArrow}, {"right", Key::RightArrow},
        {"up", Key::UpArrow},       {"down", Key::DownArrow}, {"shift", Key::LeftShift},
        {"ctrl", Key::LeftControl}, {"alt", Key::LeftAlt}};
    for (const auto& [n, key] : NAMED)
        if (name == n)
            return key;
    return Key::None;
}

ScenarioParse ScenarioFileParser::Load(const std::string& path) {
    if (!IO::IsFileExists(path))
        return {std::nullopt, {path + ": no such file"}};
    return Parse(path, IO::ReadFile(path));
}

ScenarioParse ScenarioFileParser::Parse(const std::string& path, const std::string& text) {
    Checker c(path);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        return {std::nullopt,
                {path + ": not JSON: the text breaks off or goes wrong at " +
                 LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0)}};
    }
    ScenarioFile file;
    file.path = path;
    if (!c.Members("the file", root, {"steps"}, {"seed", "cohort", "ads", "prefs", "levelFile"}))
        if (!root.is_object())
            return {std::nullopt, c.problems};
    if (root.contains("seed")) {
        const Json& s = root["seed"];
        if (s.is_number_integer() && s.get<int64_t>() >= 0 &&
            s.get<int64_t>() <= std::numeric_limits<uint32_t>::max())
            file.seed = static_cast<uint32_t>(s.get<int64_t>());
        else
            c.Problem("seed", "wants a whole number 0..4294967295, not " + s.dump());
    }
    if (root.contains("cohort")) {
        if (root["cohort"].is_string())
            file.cohort = root["cohort"].get<std::string>();
        else
            c.Problem("cohort", "wants a cohort name (\"\" for none), not " + root["cohort"].dump());
    }
    if (root.contains("ads")) {
        const Json& a = root["ads"];
        std::string ads = a.is_string() ? a.get<std::string>() : "";
        if (ads == "reward")
            file.ads = AdsOutcome::REWARD;
        else if (ads == "close")
            file.ads = AdsOutcome::CLOSE;
        else if (ads == "unavailable")
            file.ads = AdsOutcome::UNAVAILABLE;
        else
            c.Problem("ads", "wants reward, close or unavailable, not " + a.dump());
    }
    if (root.contains("levelFile")) {
        const Json& l = root["levelFile"];
        if (l.is_string() && !l.get<std::string>().empty()) {
            std::filesystem::path level(l.get<std::string>());
            file.levelFile = level.is_absolute()
                                 ? level.string()
                                 : (std::filesystem::path(path).parent_path() / level).string();
        } else {
            c.Problem("levelFile", "wants the path of a level file, not " + l.dump());
        }
    }
    if (root.contains("prefs"))
        ReadPrefs(c, root["prefs"], file);
    if (root.contains("steps")) {
        const Json& steps = root["steps"];
        if (!steps.is_array()) {
            c.Problem("steps", "wants a list of steps");
        } else {
            std::set<std::string> snapshotNames;
            for (size_t i = 0; i < steps.size(); ++i) {
                std::string where = "step " + std::to_string(i + 1);
                const Json& s = steps[i];
                if (!s.is_object() || s.size() != 1) {
                    c.Problem(where,
                              "wants an object with exactly one key (the step's kind), not " + s.dump());
                    continue;
                }
                const std::string& kind = s.begin().key();
                if (auto step =
                        ReadStep(c, where + " (" + kind + ")", kind, s.begin().value(), snapshotNames))
                    file.steps.push_back(std::move(*step));
            }
        }
    }
    if (!c.problems.empty())
        return {std::nullopt, c.problems};
    return {std::move(file), {}};
}

} // namespace spanfall
