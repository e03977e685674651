// The XML save reader on random text: never crashes, and a failed load changes no object.
#include <cstdint>
#include <string>

#include "SaveFuzzLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    savefuzz::Level& level = savefuzz::TheLevel();
    level.Reset();
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!level.save->LoadXmlText(text, "fuzz.xml", error) && !level.IsReset())
        savefuzz::Level::Fail("a failed load changed an object", text + "\n" + error);
    return 0;
}
