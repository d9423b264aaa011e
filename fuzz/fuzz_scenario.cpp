// Scenario files through the JSON intake and the scenario reader.
#include "game/scenario/ScenarioFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    spanfall::ScenarioFileParser::Parse("fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
