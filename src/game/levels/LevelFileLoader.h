#pragma once

#include "game/levels/LevelFile.h"

#include <optional>
#include <string>
#include <vector>

namespace spanfall {

/// What reading one file gave: the record when the file passed every check, else the
/// problems, one line each, in the form "FILE: FIELD: what is wrong".
template <class T> struct FileLoad {
    std::optional<T> value;
    std::vector<std::string> problems;
};

/// Reads and checks level and environment files. Every field the format requires must be
/// there with a value of the right kind and range; unknown fields are refused too, so a
/// misspelt optional field cannot be silently ignored; so are keys given twice, files over
/// the JSON intake's limits and lists over their maximums. Never throws.
class LevelFileLoader {
public:
    static FileLoad<LevelFile> LoadLevel(const std::string& path);
    /// `path` only names the file in messages.
    static FileLoad<LevelFile> ParseLevel(const std::string& path, const std::string& text);

    static FileLoad<EnvironmentFile> LoadEnvironment(const std::string& path);
    static FileLoad<EnvironmentFile> ParseEnvironment(const std::string& path, const std::string& text);

private:
    /// From `text`, or from the file (a bounded read) when it is null.
    static FileLoad<LevelFile> ReadLevel(const std::string& path, const std::string* text);
    static FileLoad<EnvironmentFile> ReadEnvironment(const std::string& path, const std::string* text);
};

} // namespace spanfall
