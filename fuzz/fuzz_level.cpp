// Level and environment files through the JSON intake and the level loader.
#include "game/levels/LevelFileLoader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    spanfall::LevelFileLoader::ParseLevel("fuzz.json", text);
    spanfall::LevelFileLoader::ParseEnvironment("fuzz.json", text);
    return 0;
}
