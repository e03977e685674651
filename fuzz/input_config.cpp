// Fuzz target: the action-mapping data reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputConfig.h"

// Parses the raw bytes and ignores both the filled config and the collected errors, so only a
// fault inside the parser can end a run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::InputConfig cfg;
    std::vector<std::string> errors;
    engine::InputConfig::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml", cfg,
                               errors);
    return 0;
}
