#include "game/scenario/ScenarioFile.h"

#include "engine/platform/DateTimeText.h"
#include "engine/platform/IO.h"
#include "game/scenario/ScenarioChecker.h"
#include "game/scenario/ScenarioStepReader.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

namespace spanfall {

namespace {
using Json = nlohmann::ordered_json;

void ReadPrefs(ScenarioChecker& c, const Json& prefs, ScenarioFile& out) {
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
    ScenarioChecker c(path);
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
    // Missing and unknown fields are problems like any other; only a file that is not an
    // object at all has nothing more to check.
    c.Members("the file", root, {"steps"}, {"seed", "cohort", "ads", "prefs", "levelFile", "clock"});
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
    if (root.contains("clock")) {
        const Json& t = root["clock"];
        file.clock = t.is_string() ? DateTimeText::Parse(t.get<std::string>()) : std::nullopt;
        if (!file.clock)
            c.Problem("clock", "wants a local date and time \"yyyy-MM-dd HH:mm:ss\", not " + t.dump());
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
                if (auto step = ScenarioStepReader::Read(c, where + " (" + kind + ")", kind,
                                                         s.begin().value(), snapshotNames))
                    file.steps.push_back(std::move(*step));
            }
        }
    }
    if (!c.problems.empty())
        return {std::nullopt, c.problems};
    return {std::move(file), {}};
}

} // namespace spanfall