// The typed-text save reader on random bytes: never crashes, a failed load changes no object, and
// a save that loads writes back text that loads to the same objects.
#include <cstdint>
#include <string>
#include <vector>

#include "SaveFuzzLevel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    savefuzz::Level& level = savefuzz::TheLevel();
    level.Reset();
    std::string error;
    const std::string text = SaveGame::UnscrambleSaveBytes(std::vector<uint8_t>(data, data + size));
    if (!level.save->LoadBasicJSonText(text, error)) {
        if (!level.IsReset()) savefuzz::Level::Fail("a failed load changed an object", text + "\n" + error);
        return 0;
    }
    std::string written;
    if (!level.save->WriteSaveText(SaveGame::SaveType::BasicJSon, written, error))
        return 0;  // e.g. a label holding a brace
    const savetest::CrateData a = level.crates[0]->data;
    const std::vector<std::string> items = level.shelf->items;
    level.Reset();
    if (!level.save->LoadBasicJSonText(written, error))
        savefuzz::Level::Fail("written save does not load", written);
    if (!(level.crates[0]->data == a) && a.weight == a.weight)
        savefuzz::Level::Fail("the crate read back differs", written);
    if (level.shelf->items != items) savefuzz::Level::Fail("the shelf read back differs", written);
    return 0;
}
