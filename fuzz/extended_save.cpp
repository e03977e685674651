// Profile reader on random bytes: never crashes, and every profile it accepts writes back and reads
// back to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/Encryption.h"
#include "framework/ExtendedSave.h"

namespace {
[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "extended_save fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

void Check(const pugi::xml_document& doc) {
    std::string text;
    if (!ExtendedSave::ProfileText(doc, text)) Fail("an accepted profile cannot be written", "");
    // What the store writes, it must read again to the same document.
    pugi::xml_document again;
    std::string error;
    if (!ExtendedSave::ParseProfile(Encryption::EncryptData(text), again, error))
        Fail("a written profile does not read back", error + "\n" + text);
    std::string text2;
    if (!ExtendedSave::ProfileText(again, text2) || text2 != text)
        Fail("a written profile reads back differently", text + "\n---\n" + text2);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    // As the bytes of a profile file, and as its unscrambled text.
    pugi::xml_document doc;
    if (ExtendedSave::ParseProfile(std::vector<uint8_t>(data, data + size), doc, error)) Check(doc);
    pugi::xml_document plain;
    if (ExtendedSave::ParseProfileText(std::string_view(reinterpret_cast<const char*>(data), size), plain,
                                       error))
        Check(plain);
    return 0;
}
