#pragma once

#include <string>

namespace spanfall::test {

/// A fresh folder under the system's temp folder, removed with everything in it at the end.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path;
};

} // namespace spanfall::test
