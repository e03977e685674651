// Stretched copies and alpha blends of ARGB pixels, one texel column table per draw.
#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {
// Stretches a part of one pixel buffer over a rectangle of another, nearest texel, with an
// optional tint and alpha blend. Stretch cuts the target to the visible part, works out once which
// source column each target column shows, and groups equal neighbours into spans. It then goes
// down the rows, so that tinting and blend preparation are done per span rather than per pixel.
// The scratch tables are thread-local and are refilled by each draw that needs them.
constexpr int kMaxSide = 32767;

// Pitch is in bytes and may include padding, so rows are stepped by byte pointer, not by width.
uint32_t* Row(const PixelBuffer& b, int y) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(b.pixels) +
                                       static_cast<size_t>(y) * b.pitch);
}

// The half step samples near the target pixel's centre. For 4 texels over 8 pixels the step is
// 32768, and i = 0, 1, 2 give 0, 0, 1. The result stays below the source size for each i inside
// the target. The product needs 64 bits because i and step can both be large.
uint32_t Texel(uint32_t step, int i) {
    return static_cast<uint32_t>((static_cast<uint64_t>(i) * step + step / 2) >> 16);
}

// One texel blended over n target pixels: the texel's share is worked out once.
[[gnu::always_inline]] inline void BlendSpan(uint32_t s, uint32_t* out, int n) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        for (int i = 0; i < n; ++i) out[i] = s;
        return;
    }
    // White at alpha 128 over a channel of 100: the share is 255 * 128 / 255 = 128, keep is 127,
    // and 127 * 100 / 255 truncates to 49, so the result is 177.
    const uint32_t keep = 255 - a;
    const uint32_t r = ((s >> 16) & 0xFFu) * a / 255, g = ((s >> 8) & 0xFFu) * a / 255,
                   b = (s & 0xFFu) * a / 255;
    const uint32_t share = (a << 24) | (r << 16) | (g << 8) | b;
    // Two channels a word: keep·c stays below 2^16 in each half, x / 255 is exactly
    // (x + 1 + (x >> 8)) >> 8 there, and no sum carries into the next channel (each ≤ 255).
    constexpr uint32_t kLow = 0x00FF00FFu, kOne = 0x00010001u;
    for (int i = 0; i < n; ++i) {
        const uint32_t d = out[i];
        const uint32_t rb = (d & kLow) * keep, ag = ((d >> 8) & kLow) * keep;
        const uint32_t rb255 = ((rb + kOne + ((rb >> 8) & kLow)) >> 8) & kLow;
        const uint32_t ag255 = ((ag + kOne + ((ag >> 8) & kLow)) >> 8) & kLow;
        out[i] = share + ((ag255 << 8) | rb255);
    }
}

// A texel with each channel scaled by the tint's.
struct Modulate {
    // Held as 32-bit values so the products do not overflow. A tint of 255 leaves a channel as it
    // is; 128 turns 200 into 200 * 128 / 255 = 100.
    uint32_t r, g, b, a;
    uint32_t operator()(uint32_t s) const {
        return ((s >> 24) * a / 255) << 24 | (((s >> 16) & 0xFFu) * r / 255) << 16 |
               (((s >> 8) & 0xFFu) * g / 255) << 8 | ((s & 0xFFu) * b / 255);
    }
};

// A run of target columns showing the same texel column.
struct Span {
    // A column of the whole source buffer, while start counts from the first visible target
    // column, not from the rectangle's left edge.
    uint32_t texel;
    int start;
    int count;
};
}  // namespace

bool SoftwareBlit::Stretch(const PixelBuffer& src, const IntRect& from, PixelBuffer& dst, const IntRect& to,
                           const IntRect& clip, bool blend, Color32 tint) {
    if (from.w < 1 || from.h < 1 || to.w < 1 || to.h < 1 || from.w > kMaxSide || from.h > kMaxSide ||
        to.w > kMaxSide || to.h > kMaxSide)
        return false;
    if (from.x < 0 || from.y < 0 || from.x + from.w > src.width || from.y + from.h > src.height) return false;
    const int x0 = std::max({to.x, clip.x, 0}), x1 = std::min({to.x + to.w, clip.x + clip.w, dst.width});
    const int y0 = std::max({to.y, clip.y, 0}), y1 = std::min({to.y + to.h, clip.y + clip.h, dst.height});
    // Nothing visible still counts as done, so the caller does not draw it again another way.
    if (x0 >= x1 || y0 >= y1) return true;
    // The side limit keeps this shift within 32 bits: 32767 << 16 is 2147418112.
    const uint32_t stepX = (static_cast<uint32_t>(from.w) << 16) / static_cast<uint32_t>(to.w);
    const uint32_t stepY = (static_cast<uint32_t>(from.h) << 16) / static_cast<uint32_t>(to.h);
    static thread_local std::vector<uint32_t> columns;
    static thread_local std::vector<Span> spans;
    columns.resize(static_cast<size_t>(x1 - x0));
    spans.clear();
    for (int x = x0; x < x1; ++x) {
        // Counted from the rectangle's own edge, not the visible one, so clipping hides columns
        // without shifting the texels of the rest.
        const uint32_t t = from.x + Texel(stepX, x - to.x);
        columns[x - x0] = t;
        if (spans.empty() || spans.back().texel != t) {
            spans.push_back({t, x - x0, 1});
        } else {
            ++spans.back().count;
        }
    }
    const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
    const bool tinted = tint != Color32{255, 255, 255, 255};
    const Modulate mod{tint.r, tint.g, tint.b, tint.a};
    // The texel each span shows, tinted, for the current source row.
    static thread_local std::vector<uint32_t> shown;
    if (tinted) shown.resize(spans.size());
    const uint32_t* col = columns.data();
    const int n = x1 - x0;
    // No source row is negative, so the first row is always prepared.
    int lastRow = -1;
    const uint32_t* in = nullptr;
    for (int y = y0; y < y1; ++y) {
        const int sy = from.y + static_cast<int>(Texel(stepY, y - to.y));
        uint32_t* out = Row(dst, y) + x0;
        if (sy != lastRow) {
            lastRow = sy;
            in = Row(src, sy);
            if (tinted) {
                for (size_t k = 0; k < spans.size(); ++k) shown[k] = mod(in[spans[k].texel]);
            }
        } else if (!blend) {
            // The row above shows the same source row and is already finished, so it is copied. A
            // blend cannot do this, as each row has its own background; it reuses only the tinted
            // texels in shown.
            std::memcpy(out, Row(dst, y - 1) + x0, bytes);
            continue;
        }
        if (blend) {
            for (size_t k = 0; k < spans.size(); ++k)
                BlendSpan(tinted ? shown[k] : in[spans[k].texel], out + spans[k].start, spans[k].count);
        } else if (tinted) {
            for (size_t k = 0; k < spans.size(); ++k) {
                const uint32_t v = shown[k];
                uint32_t* o = out + spans[k].start;
                const int count = spans[k].count;
                for (int i = 0; i < count; ++i) o[i] = v;
            }
        } else {
            for (int i = 0; i < n; ++i) out[i] = in[col[i]];
        }
    }
    return true;
}

}  // namespace engine
