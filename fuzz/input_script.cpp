// Fuzz target: the input script parser.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/InputScript.h"

// Parses the bytes as one script and drops the errors, so only a fault inside the parser ends a
// run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<engine::SourceError> errors;
    engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), errors);
    return 0;
}
