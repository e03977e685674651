// Turns the <data> text of a tile layer into GIDs: CSV, base64, base64 with zlib or gzip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pellan {

class TileDataDecoder {
public:
    // Exactly `count` GIDs (flip bits kept) or false with a one-line reason. Blanks and line breaks
    // anywhere are ignored; a trailing comma is allowed, an empty entry or a number above 2^32 - 1
    // is not.
    static bool DecodeCsv(std::string_view text, size_t count, std::vector<uint32_t>& out,
                          std::string& error);
    // compression: "" (none), "zlib" or "gzip"; the decoded bytes are little-endian 32-bit GIDs
    // and must hold exactly `count` of them. "zstd" and others are refused by name.
    static bool DecodeBase64(std::string_view text, std::string_view compression, size_t count,
                             std::vector<uint32_t>& out, std::string& error);

    // Standard base64; blanks are skipped, "=" padding is optional. False for other characters.
    static bool Base64(std::string_view text, std::vector<uint8_t>& out, std::string& error);
    // zlib (gzip = false) or gzip stream into exactly `size` bytes: a stream that ends early,
    // holds more, or is corrupt is refused.
    static bool Inflate(const std::vector<uint8_t>& in, bool gzip, size_t size, std::vector<uint8_t>& out,
                        std::string& error);
};

}  // namespace Pellan
