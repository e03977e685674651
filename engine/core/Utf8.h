// Strict UTF-8 decoding shared by the text, XML, save-name and input-script readers.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Decodes the UTF-8 sequence at s[i] (i < s.size()) and advances i past it. An invalid, truncated
// or overlong sequence, a surrogate or a value above U+10FFFF gives -1 and advances one byte.
inline long DecodeUtf8(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    const int len = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return -1;
    }
    long cp = b & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr long kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += static_cast<size_t>(len);
    return cp;
}

// Every byte of s belongs to a valid sequence.
inline bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        if (DecodeUtf8(s, i) < 0) return false;
    }
    return true;
}

}  // namespace engine
