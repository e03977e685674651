// Case-folded code-point comparison with an ordinal tie-break.
#include "engine/core/CultureCompare.h"

#include "engine/core/Utf8.h"

namespace engine {
namespace {

// Invalid bytes sort after every character (and among themselves by value).
constexpr char32_t kInvalidBase = 0x110000;

// Decodes the code point at s[i] and advances i; an invalid or overlong sequence or a surrogate
// gives kInvalidBase + its first byte and advances one byte.
char32_t Next(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const long cp = DecodeUtf8(s, i);
    return cp < 0 ? kInvalidBase + b : static_cast<char32_t>(cp);
}

}  // namespace

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (c == 0x178) return 0xFF;
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper) return (c & 1) ? c + 1 : c;
        return (c & 1) ? c : c + 1;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) return (c & 1) ? c : c + 1;
    return c;
}

int CultureCompare(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = FoldCase(Next(a, i));
        const char32_t y = FoldCase(Next(b, j));
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    const int ordinal = a.compare(b);
    return ordinal < 0 ? -1 : (ordinal > 0 ? 1 : 0);
}

}  // namespace engine
