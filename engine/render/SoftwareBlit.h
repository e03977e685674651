// Our own nearest-texel blits of 32-bit ARGB pixels for the software target: the stretched copy
// and the alpha blend that tile maps draw most, giving exactly the pixels of SDL's software
// renderer for the same draw.
#pragma once

#include <cstdint>

#include "engine/render/RenderDevice.h"

namespace engine {

// 32-bit ARGB pixels in memory; pitch in bytes.
struct PixelBuffer {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

class SoftwareBlit {
public:
    // Stretches `from` (inside src) over `to`, writing only pixels inside `clip` (which must lie
    // inside dst). Column i of `to` takes texel ((i * inc + inc / 2) >> 16) with
    // inc = (from.w << 16) / to.w, 16.16 fixed point: rows likewise. blend false replaces the
    // pixels; true blends straight alpha, per channel c' = s·a/255 (when a < 255) then
    // c' + (255 − a)·d/255, alpha a + (255 − a)·dA/255, all divisions truncating. Sizes must be
    // 1..32767 and `from` inside src (false when not: nothing drawn). A tint other than opaque
    // white first scales each texel's channels, c·t/255 truncating (alpha by the tint's alpha).
    static bool Stretch(const PixelBuffer& src, const IntRect& from, PixelBuffer& dst, const IntRect& to,
                        const IntRect& clip, bool blend, Color32 tint = {255, 255, 255, 255});
};

}  // namespace engine
