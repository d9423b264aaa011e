#pragma once

#include "engine/platform/JsonField.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spanfall {

/// What a file may be before it is parsed at all. The defaults are far above any file the
/// game ships or writes and low enough that a hostile file is refused fast, in bounded memory.
struct JsonLimits {
    size_t maxBytes = 1 << 20;
    /// Objects and lists inside each other, the top level counting as 1.
    int maxDepth = 64;
    /// Members of one object (lookups in an object are linear, so this bounds them too).
    size_t maxMembers = 1000;
};

/// One JSON file read with bounds, and the problems found in it, each one line in the form
/// "FILE: FIELD: what is wrong" ("FILE: what is wrong" for the file as a whole), valid UTF-8
/// whatever the file held. The size and nesting limits are checked before parsing; duplicate
/// keys, numbers beyond a double and every other error of the JSON library become a problem
/// line. Nothing here throws. Readers walk the document through JsonField, which adds the
/// type, range and unknown-field problems in the same form; the intake must outlive them.
class JsonIntake {
public:
    explicit JsonIntake(std::string file, JsonLimits limits = {});
    ~JsonIntake();
    JsonIntake(const JsonIntake&) = delete;
    JsonIntake& operator=(const JsonIntake&) = delete;

    /// Reads and parses the file named at construction. False, with one problem, when it is
    /// missing, not a regular file, over the size limit or not acceptable JSON.
    bool Load();
    /// Parses `text`; the file name only names it in messages.
    bool Parse(std::string_view text);

    /// The top-level value; a field that does not exist before a successful parse.
    JsonField Root();

    /// Adds "FILE: WHERE: WHAT" (or "FILE: WHAT" for an empty `where`).
    void Problem(const std::string& where, const std::string& what);
    const std::string& File() const { return file; }
    const std::vector<std::string>& Problems() const { return problems; }
    std::vector<std::string> TakeProblems() { return std::move(problems); }

private:
    bool WithinDepth(std::string_view text);

    std::string file;
    JsonLimits limits;
    std::unique_ptr<nlohmann::ordered_json> document;
    std::vector<std::string> problems;
};

} // namespace spanfall
