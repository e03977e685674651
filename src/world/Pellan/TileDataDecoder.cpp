// Tile layer data decoding over zlib.
#include "world/Pellan/TileDataDecoder.h"

#include <zlib.h>

#include <array>

namespace Pellan {
namespace {

// Turns the text of a tile layer into 32-bit tile values, one per cell. CSV text is scanned
// directly into the result, while base64 text goes through Base64, then Inflate if it is
// compressed, and is finally joined four bytes at a time. No state is kept between calls: each
// step returns false with a reason in error, and the caller stops at the first failure. The cell
// count the caller passes in decides how much data is accepted.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Characters outside the alphabet map to -1, so one lookup both decodes and validates. 'A' gives 0
// and '/' gives 63. The index is cast to unsigned char because a plain char may be negative.
constexpr std::array<int8_t, 256> MakeBase64Table() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = -1;
    const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(digits[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr std::array<int8_t, 256> kBase64 = MakeBase64Table();

}  // namespace

// Each pass reads one number and the comma after it. With count 2, "5, 7," gives 5 and 7, and the
// trailing comma ends at the first end-of-text test. "1,,2" fails at character 3, where a digit is
// due. On failure out may hold the numbers read so far.
bool TileDataDecoder::DecodeCsv(std::string_view text, size_t count, std::vector<uint32_t>& out,
                                std::string& error) {
    out.clear();
    out.reserve(count);
    size_t i = 0;
    const size_t n = text.size();
    while (true) {
        while (i < n && IsBlank(text[i])) ++i;
        if (i == n) break;
        if (text[i] < '0' || text[i] > '9') {
            error = "bad CSV tile data: expected a number at character " + std::to_string(i + 1);
            return false;
        }
        uint64_t v = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            v = v * 10 + static_cast<uint64_t>(text[i] - '0');
            // Tested after each digit, so v is at most 4294967295 before the next multiplication
            // and cannot overflow 64 bits, however long the digit run is.
            if (v > 0xFFFFFFFFull) {
                error = "bad CSV tile data: a number above 4294967295";
                return false;
            }
            ++i;
        }
        // Checked before the push, so overlong text stops at its first surplus number and out
        // never grows past count.
        if (out.size() == count) {
            error = "CSV tile data holds more than the layer's " + std::to_string(count) + " cells";
            return false;
        }
        out.push_back(static_cast<uint32_t>(v));
        while (i < n && IsBlank(text[i])) ++i;
        if (i == n) break;
        if (text[i] != ',') {
            error = "bad CSV tile data: expected a comma at character " + std::to_string(i + 1);
            return false;
        }
        ++i;
    }
    if (out.size() != count) {
        error = "CSV tile data holds " + std::to_string(out.size()) + " cells, the layer has " +
                std::to_string(count);
        return false;
    }
    return true;
}

// Collects six bits per character and emits a byte whenever eight are ready. "AQ" gives 0 then 16,
// twelve bits in all: the top eight make the byte 1 and four stay behind. Bits left over at the
// end are dropped, which is why padding may be missing.
bool TileDataDecoder::Base64(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (char c : text) {
        if (IsBlank(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int8_t v = kBase64[static_cast<unsigned char>(c)];
        if (v < 0 || padding) {
            error = padding ? "bad base64 tile data: characters after the padding"
                            : "bad base64 tile data: unexpected character";
            return false;
        }
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return true;
}

bool TileDataDecoder::Inflate(const std::vector<uint8_t>& in, bool gzip, size_t size,
                              std::vector<uint8_t>& out, std::string& error) {
    const char* what = gzip ? "gzip" : "zlib";
    out.assign(size, 0);
    z_stream zs{};
    // 15 window bits for a zlib stream, + 16 for gzip's header and trailer.
    if (inflateInit2(&zs, gzip ? 15 + 16 : 15) != Z_OK) {
        error = std::string("cannot start ") + what + " decompression";
        return false;
    }
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(size);
    int r = inflate(&zs, Z_FINISH);
    // A full buffer does not yet prove that the stream is over. One spare byte is offered: a
    // finished stream leaves it unused and returns Z_STREAM_END, while a longer one writes into
    // it. For 4 cells, the 17th byte lands in extra.
    if ((r == Z_OK || r == Z_BUF_ERROR) && zs.avail_out == 0) {
        // The output is full: the stream must end here and now.
        uint8_t extra = 0;
        zs.next_out = &extra;
        zs.avail_out = 1;
        r = inflate(&zs, Z_FINISH);
        if (r != Z_STREAM_END || zs.avail_out == 0) {
            inflateEnd(&zs);
            error = std::string(what) + " tile data holds more than the layer's " + std::to_string(size / 4) +
                    " cells";
            return false;
        }
    }
    // The byte count and the message are copied before inflateEnd releases the stream's state.
    const size_t produced = zs.total_out;
    const std::string reason =
        zs.msg ? std::string(": ") + zs.msg : std::string(r == Z_BUF_ERROR ? ": cut short" : "");
    inflateEnd(&zs);
    if (r != Z_STREAM_END) {
        error = std::string("corrupt ") + what + " tile data" + reason;
        return false;
    }
    // A stream can end properly and still be short. The rest of out would be the zeros from
    // assign, which would pass for empty cells.
    if (produced != size) {
        error = std::string(what) + " tile data holds " + std::to_string(produced) +
                " bytes, the layer needs " + std::to_string(size);
        return false;
    }
    return true;
}

bool TileDataDecoder::DecodeBase64(std::string_view text, std::string_view compression, size_t count,
                                   std::vector<uint32_t>& out, std::string& error) {
    std::vector<uint8_t> raw;
    if (!Base64(text, raw, error)) return false;
    std::vector<uint8_t> bytes;
    // Both accepted branches leave exactly count * 4 bytes, which the unchecked indexing in the
    // last loop relies on. Until that loop is reached, out keeps its old contents.
    if (compression.empty()) {
        bytes = std::move(raw);
        if (bytes.size() != count * 4) {
            error = "base64 tile data holds " + std::to_string(bytes.size()) + " bytes, the layer needs " +
                    std::to_string(count * 4);
            return false;
        }
    } else if (compression == "zlib" || compression == "gzip") {
        if (!Inflate(raw, compression == "gzip", count * 4, bytes, error)) return false;
    } else {
        error =
            "tile data compression \"" + std::string(compression) + "\" is not supported (use zlib or gzip)";
        return false;
    }
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* b = &bytes[i * 4];
        // Joined byte by byte, so the result does not depend on the host's byte order. Bytes 2, 1,
        // 0, 128 give 2 + 256 + 2147483648 = 2147483906.
        out[i] = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    }
    return true;
}

}  // namespace Pellan
