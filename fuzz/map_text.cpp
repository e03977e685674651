// Map-text unscrambling on random text: never crashes; XOR undoes itself on valid UTF-8 and on
// everything it produces; scrambled XML never reads as XML.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "framework/Encryption.h"

namespace {
// Runs the XOR scrambling over each input and checks that it can be undone. The output of XOR must
// survive two more passes whatever the input was, while the input itself has to come back only
// when IsUtf8 accepts it. For such text the plain and the scrambled form must not both pass as
// XML, since IsDataEncrypted is what tells them apart.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "map_text fuzz: %s\n", what);
    std::abort();
}

bool IsUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte calls for. C0, C1 and anything above
        // F4 never start a valid sequence and are refused.
        size_t n = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
        } else {
            return false;
        }
        // With two bytes left and n = 2, i + n equals the size, so the sequence is cut short.
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        const unsigned char c1 = static_cast<unsigned char>(s[i + 1]);
        // The second byte rules out overlong forms (E0, F0), surrogates (ED) and values above
        // U+10FFFF (F4). ED A0 80, for example, would be U+D800.
        if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0) || (c == 0xF0 && c1 < 0x90) ||
            (c == 0xF4 && c1 >= 0x90))
            return false;
        i += n + 1;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The map readers' path: unscramble what does not read as XML, then read it.
    if (Encryption::IsDataEncrypted(text)) {
        const std::string plain = Encryption::XOR(text);
        (void)Encryption::IsDataEncrypted(plain);
    }
    const std::string once = Encryption::XOR(text);
    if (Encryption::XOR(Encryption::XOR(once)) != once) Fail("XOR does not undo itself on its own output");
    if (IsUtf8(text)) {
        if (Encryption::XOR(once) != text) Fail("XOR does not undo itself on UTF-8 text");
        if (!Encryption::IsDataEncrypted(text) && !Encryption::IsDataEncrypted(once))
            Fail("a scrambled XML text still reads as XML");
    }
    return 0;
}
