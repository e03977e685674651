// UTF-8 text measured as UTF-16 code units: lengths, the name hash and conversions for error excerpts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class BasicJSonUtf16 {
public:
    // The code point at text[i], moving i past it. A malformed sequence (its longest valid start, or
    // one stray byte) reads as U+FFFD, so every byte string has one fixed length and hash.
    static char32_t Next(std::string_view text, size_t& i);
    // Number of UTF-16 units of the text (a code point above U+FFFF counts 2).
    static size_t Length(std::string_view text);
    // h = h * 31 + unit over the UTF-16 units, in wrapping signed 32-bit arithmetic; "" hashes to 0.
    static int32_t Hash(std::string_view text);
    static std::u16string ToUtf16(std::string_view text);
    // Lone surrogates (a pair cut by an excerpt) become U+FFFD.
    static std::string ToUtf8(std::u16string_view units);
};
