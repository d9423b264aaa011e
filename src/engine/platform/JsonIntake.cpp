/*
 * Reads a bounded amount of a file, checks the text for size, emptiness and nesting, and only then
 * gives it to nlohmann's parser with a callback that watches the keys. Load ends in Parse, so both
 * apply the same checks, and a failed step adds a problem and stops. The document is set only by a
 * parse that ran to its end; Root and the fields taken from it point into it.
 */
#include "engine/platform/JsonIntake.h"

#include "engine/platform/Utf8.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unordered_set>

namespace spanfall {

namespace {
using Json = nlohmann::ordered_json;

/// Stops the parse at a key the intake refuses; the parser passes it through untouched.
struct Refusal {
    std::string where, what;
};

std::string LineAndColumn(std::string_view text, size_t byte) {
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

/// The library's message without its "[json.exception.kind.N] " prefix.
std::string LibraryWords(const char* what) {
    std::string_view s(what);
    if (size_t close = s.find("] "); !s.empty() && s[0] == '[' && close != std::string_view::npos)
        s.remove_prefix(close + 2);
    return std::string(s);
}

/// Follows the parse to name where a key is and to refuse duplicate keys and oversized
/// objects, which the library would silently merge or build.
class KeyWatch {
public:
    explicit KeyWatch(size_t maxMembers) : maxMembers(maxMembers) {}

    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            // ChildPath runs before the new frame is pushed, while the parent is still the
            // innermost one; in a list it also takes the next index.
            open.push_back({event == Json::parse_event_t::object_start, ChildPath(), "", 0, {}});
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            if (!open.empty())
                open.pop_back();
            break;
        case Json::parse_event_t::key: {
            Frame& top = open.back();
            top.key = parsed.get<std::string>();
            std::string where = top.path.empty() ? top.key : top.path + "." + top.key;
            if (!top.keys.insert(top.key).second)
                throw Refusal{where, "the key appears twice in one object"};
            if (top.keys.size() > maxMembers)
                throw Refusal{top.path, "has more than " + std::to_string(maxMembers) + " members"};
            break;
        }
        case Json::parse_event_t::value:
            // Plain elements of a list advance the index here; containers did so in ChildPath when
            // they started. In [5, {"a": 1}] the 5 raises the count to 1, so the object's path is
            // "[1]" and its key is "[1].a".
            if (!open.empty() && !open.back().object)
                ++open.back().count;
            break;
        }
        return true;
    }

private:
    struct Frame {
        bool object;
        std::string path, key;
        size_t count;
        std::unordered_set<std::string> keys;
    };

    /// The path of the value that starts now, inside the innermost open container.
    std::string ChildPath() {
        if (open.empty())
            return "";
        Frame& parent = open.back();
        if (parent.object)
            return parent.path.empty() ? parent.key : parent.path + "." + parent.key;
        return parent.path + "[" + std::to_string(parent.count++) + "]";
    }

    size_t maxMembers;
    std::vector<Frame> open;
};
} // namespace

JsonIntake::JsonIntake(std::string file, JsonLimits limits) : file(std::move(file)), limits(limits) {}

// Defined here, where the JSON type is complete: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
JsonIntake::~JsonIntake() = default;

void JsonIntake::Problem(const std::string& where, const std::string& what) {
    problems.push_back(ValidUtf8(file + ": " + (where.empty() ? "" : where + ": ") + what));
}

bool JsonIntake::Load() {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Problem("", "no such file");
        return false;
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        Problem("", "not a regular file");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    // One byte past the limit tells an oversized file from one exactly at it, without
    // reading the rest of it.
    std::string text(limits.maxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets both the fail and the end-of-file bit, which is the
    // normal case, so a failed stream counts as an error only without end of file.
    if (in.bad() || (!in && !in.eof())) {
        Problem("", "cannot be read");
        return false;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    return Parse(text);
}

// Counts brackets outside strings before the parser builds anything. Kinds of bracket are not
// matched, and a surplus closing one leaves the depth at 0; the parser reports such text.
bool JsonIntake::WithinDepth(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits.maxDepth) {
                Problem("", "nested deeper than " + std::to_string(limits.maxDepth) + " levels at " +
                                LineAndColumn(text, i));
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

bool JsonIntake::Parse(std::string_view text) {
    // Dropped first, so that after a failed parse Root gives a missing field and not the previous
    // document. Fields still held from that document dangle from here on.
    document.reset();
    if (text.size() > limits.maxBytes) {
        Problem("", "larger than " + std::to_string(limits.maxBytes) + " bytes");
        return false;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        Problem("", "the file is empty");
        return false;
    }
    if (!WithinDepth(text))
        return false;
    try {
        document = std::make_unique<Json>(Json::parse(text.begin(), text.end(), KeyWatch(limits.maxMembers)));
    } catch (const Refusal& refusal) {
        Problem(refusal.where, refusal.what);
    } catch (const Json::parse_error& e) {
        std::string words = LibraryWords(e.what());
        // Drop the library's "parse error at ..." in favour of our own line and column.
        if (size_t colon = words.find(": "); colon != std::string::npos)
            words = words.substr(colon + 2);
        // The library counts bytes from 1 and LineAndColumn from 0; a byte of 0 stays 0 instead of
        // wrapping.
        Problem("", "not valid JSON at " + LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + words);
    } catch (const Json::exception& e) {
        Problem("", "not valid JSON: " + LibraryWords(e.what()));
    }
    // The pointer is tested, not the value: a file that holds just null has a document too.
    return document != nullptr;
}

JsonField JsonIntake::Root() {
    return JsonField(*this, document.get(), "");
}

} // namespace spanfall
