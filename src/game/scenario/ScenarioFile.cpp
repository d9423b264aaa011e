/*
 * Turns the JSON text of a scenario into a ScenarioFile, and converts between keys and their
 * names. Load and Parse differ in where the text comes from; both hand the intake to Read, which
 * fills the record field by field while problems gather in the intake. Reading goes on after a
 * problem in a field, and the half-filled record is dropped at the end if there was one.
 */
#include "game/scenario/ScenarioFile.h"

#include "engine/platform/DateTimeText.h"
#include "engine/platform/JsonIntake.h"
#include "game/scenario/ScenarioStepReader.h"
#include "game/scenario/ScenarioValues.h"

#include <filesystem>
#include <limits>
#include <set>

namespace spanfall {

namespace {
void ReadPrefs(const JsonField& prefs, ScenarioFile& out) {
    if (!prefs.IsObject()) {
        prefs.Problem("wants an object of store keys and values, not " + prefs.Dump());
        return;
    }
    for (const auto& [key, value] : prefs.Members()) {
        // Whole numbers are tested before other numbers, so 3 is stored as an int and 2.5 as a
        // float. Booleans, null, lists and objects end in the last branch.
        if (key.empty()) {
            prefs.Problem("a key is empty");
        } else if (value.IsWhole()) {
            if (auto n = value.Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
                out.prefs.push_back({key, *n});
        } else if (value.IsNumber()) {
            if (auto f = value.Float(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()))
                out.prefs.push_back({key, *f});
        } else if (value.IsString()) {
            out.prefs.push_back({key, *value.String()});
        } else {
            value.Problem("wants a whole number, a number with a fraction or a string, not " + value.Dump());
        }
    }
}

void ReadSteps(const JsonField& steps, ScenarioFile& out) {
    if (!steps.List(MAX_STEPS))
        return;
    // One set is passed along for the whole list, so names put in it at one step are there at the
    // next.
    std::set<std::string> snapshotNames;
    for (size_t i = 0; i < steps.Size(); ++i) {
        std::string where = "step " + std::to_string(i + 1);
        JsonField s = steps.At(i).Named(where);
        // Having exactly one member is also what makes Members()[0] below valid. After a bad step
        // the loop goes on, and the step numbers still follow the position in the file.
        if (!s.IsObject() || s.Size() != 1) {
            s.Problem("wants an object with exactly one key (the step's kind), not " + s.Dump());
            continue;
        }
        auto [kind, value] = s.Members()[0];
        if (auto step = ScenarioStepReader::Read(kind, value.Named(where + " (" + kind + ")"), snapshotNames))
            out.steps.push_back(std::move(*step));
    }
}

ScenarioParse Read(JsonIntake& intake) {
    JsonField root = intake.Root();
    ScenarioFile file;
    file.path = intake.File();
    // Missing and unknown fields are problems like any other; only a file that is not an
    // object at all has nothing more to check.
    root.Object({"steps"}, {"seed", "cohort", "ads", "prefs", "levelFile", "clock"});
    if (!root.IsObject())
        return {std::nullopt, intake.TakeProblems()};
    // The upper bound is 4294967295, so the cast to 32 bits loses nothing.
    if (root["seed"].Exists())
        if (auto seed = root["seed"].Int64(0, std::numeric_limits<uint32_t>::max()))
            file.seed = static_cast<uint32_t>(*seed);
    if (root["cohort"].Exists())
        file.cohort = root["cohort"].String();
    if (JsonField a = root["ads"]; a.Exists()) {
        // A value that is not a string becomes "", which matches none of the names and so ends in
        // the same problem.
        std::string ads = a.IsString() ? *a.String() : "";
        if (ads == "reward")
            file.ads = AdsOutcome::REWARD;
        else if (ads == "close")
            file.ads = AdsOutcome::CLOSE;
        else if (ads == "unavailable")
            file.ads = AdsOutcome::UNAVAILABLE;
        else
            a.Problem("wants reward, close or unavailable, not " + a.Dump());
    }
    if (JsonField t = root["clock"]; t.Exists()) {
        file.clock = t.IsString() ? DateTimeText::Parse(*t.String()) : std::nullopt;
        if (!file.clock)
            t.Problem("wants a local date and time \"yyyy-MM-dd HH:mm:ss\", not " + t.Dump());
    }
    if (JsonField l = root["levelFile"]; l.Exists()) {
        if (l.IsString() && !l.String()->empty()) {
            std::filesystem::path level(*l.String());
            // For the scenario "runs/a.json", the relative path "levels/x.json" becomes
            // "runs/levels/x.json"; an absolute one is kept.
            file.levelFile = level.is_absolute()
                                 ? level.string()
                                 : (std::filesystem::path(file.path).parent_path() / level).string();
        } else {
            l.Problem("wants the path of a level file, not " + l.Dump());
        }
    }
    if (root["prefs"].Exists())
        ReadPrefs(root["prefs"], file);
    if (root["steps"].Exists())
        ReadSteps(root["steps"], file);
    // Refused steps and prefs were left out of the record, so it may be handed on only when no
    // problem stands.
    if (!intake.Problems().empty())
        return {std::nullopt, intake.TakeProblems()};
    return {std::move(file), {}};
}
} // namespace

namespace {
// The first name of a key is the one a recording writes.
const std::pair<const char*, Key> NAMED_KEYS[] = {
    {"space", Key::Space},      {"return", Key::Return},  {"enter", Key::Return},
    {"escape", Key::Escape},    {"esc", Key::Escape},     {"backspace", Key::Backspace},
    {"tab", Key::Tab},          {"delete", Key::Delete},  {"home", Key::Home},
    {"end", Key::End},          {"left", Key::LeftArrow}, {"right", Key::RightArrow},
    {"up", Key::UpArrow},       {"down", Key::DownArrow}, {"shift", Key::LeftShift},
    {"ctrl", Key::LeftControl}, {"alt", Key::LeftAlt}};
} // namespace

// Letters, digits and function keys are worked out by offset, which needs their Key values to be
// consecutive: "c" is Key::A + 2. Names are case sensitive, so "C" gives Key::None.
Key ScenarioFileParser::KeyByName(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
    // At most two digits: "f4294967297" must not wrap round to a real key.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        // For "f12", n goes from 1 to 12 and the result is F1 + 11; "f0" and "f13" fall outside
        // the range. A lone "f" was already taken as a letter.
        int n = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9')
                return Key::None;
            n = n * 10 + (name[i] - '0');
        }
        return n >= 1 && n <= 12 ? static_cast<Key>(static_cast<int>(Key::F1) + n - 1) : Key::None;
    }
    for (const auto& [n, key] : NAMED_KEYS)
        if (name == n)
            return key;
    return Key::None;
}

std::string ScenarioFileParser::KeyName(Key key) {
    auto k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z)
        return std::string(1, static_cast<char>('a' + (k - static_cast<int>(Key::A))));
    if (key >= Key::Alpha0 && key <= Key::Alpha9)
        return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Alpha0))));
    if (key >= Key::F1 && key <= Key::F12)
        return "f" + std::to_string(k - static_cast<int>(Key::F1) + 1);
    // Where a key has two names the earlier entry wins, so Key::Return gives "return" and not
    // "enter".
    for (const auto& [n, named] : NAMED_KEYS)
        if (named == key)
            return n;
    return "";
}

ScenarioParse ScenarioFileParser::Load(const std::string& path) {
    JsonIntake intake(path);
    // Without a loaded document there is nothing for Read to walk, so the intake's problems are
    // the whole answer.
    if (!intake.Load())
        return {std::nullopt, intake.TakeProblems()};
    return Read(intake);
}

ScenarioParse ScenarioFileParser::Parse(const std::string& path, const std::string& text) {
    JsonIntake intake(path);
    if (!intake.Parse(text))
        return {std::nullopt, intake.TakeProblems()};
    return Read(intake);
}

} // namespace spanfall
